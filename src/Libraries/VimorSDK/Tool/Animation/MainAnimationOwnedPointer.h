// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"

namespace qel
{
class Rational;
}

namespace vimor
{
/**
    The pointer holding the main animation of a composition, scene or group (normally its
    timeline). The animation is shown under its element, without a choice of class.
*/
class MainAnimationOwnedPointer : public qel::OwnedPointer<Animation>
{
    QEL_OBJECT (MainAnimationOwnedPointer, qel::OwnedPointer<Animation>)

public:
    /** Declares displayInElementTree "True" and displayTypeSelector "False". */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Empty. */
    MainAnimationOwnedPointer() = default;
    /** "MainAnimationOwnedPointer", also while the class is not registered (the pointer base
        would ask its class for its name, and the class lookup asks the name). */
    juce::String getClassName() const override { return "MainAnimationOwnedPointer"; }
};

/** The variable "mainAnimation" of object when it exists and is visible in object; else null. */
qel::ObjectOwnedPointer* findMainAnimationPointer (const qel::Object& object);

/** The target of the main-animation pointer of an element; null for other objects. */
Animation* getMainAnimation (const qel::Object& object);

/** The aliases of an element with a main animation: "transport" is the main cue's transport,
    "timeline" the main animation when it is a timeline cue; null otherwise. */
qel::Object* findMainAnimationAlias (const qel::Object& object, const juce::String& name);

/** The value of the timeBase of the main cue's transport; null when the main animation is no cue. */
qel::Rational* getMainAnimationTimeBase (const qel::Object& object);

} // namespace vimor
