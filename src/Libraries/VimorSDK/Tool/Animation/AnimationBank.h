// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"
#include "Libraries/VimorSDK/Element/Bank.h"

namespace vimor
{
/**
    The "Animations" tool of an element: the animations it owns, in order. They react to the
    intensity of the element that carries the bank.
*/
class AnimationBank : public Bank
{
    QEL_OBJECT (AnimationBank, Bank)

public:
    /** Declares friendlyName "Animations". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares animations. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty bank. */
    AnimationBank();
    /** Deletes the animations. */
    ~AnimationBank() override;

    /** animations. */
    qel::ObjectOwnedVector& getItems() override;
    /** False. */
    bool canHavePresets() const override;
    /** Opaque RGB 255, 154, 124, the colour of animations. */
    std::uint32_t getDisplayColour() const override;
    /** The intensity variable of the nearest element at or above the bank's parent. */
    qel::Percentage* getIntensityVariable() const override;
    /** When animations are added, removed or moved, frozen timelines among them thaw; then the
        element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Saved standalone players among "animations" move to the standalone player of the
        annotated element carrying the bank (a warning when it has no free one); the rest load as
        the animations. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The animations, owned, in order. */
    qel::OwnedVector<Animation> animations;
};

} // namespace vimor
