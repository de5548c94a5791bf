// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
/** Maps a number, a Boolean (1 or 0) or an activation state (1 when active) from [minimum,
    maximum] onto a percentage, limited to [0, 1]; a reversed range maps minimum to 0 as well, and
    an empty one gives 0. */
class ToPercentageLinkModifier : public LinkModifier
{
    /** Declares minimum and maximum (default 1.0). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ToPercentageLinkModifier, LinkModifier);
    ToPercentageLinkModifier();

    /** Numbers, Booleans and activation states. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Percentage. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** The element's label, then " [minimum, maximum]". */
    juce::String getDefaultLabel() const override;
    /** minimum and maximum, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    qel::Real minimum;
    qel::Real maximum;
};

/** Turns a number, or anything that converts to a Real, into a Real. */
class ToRealLinkModifier : public LinkModifier
{
    QEL_OBJECT (ToRealLinkModifier, LinkModifier)

public:
    ToRealLinkModifier() = default;
    /** Numbers, and classes that convert to Real. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** Real. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    /** False when the input neither is a number nor converts to the output. */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
};

} // namespace vimor
