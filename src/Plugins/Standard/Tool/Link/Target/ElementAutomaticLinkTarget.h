// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"

namespace vimor
{
/**
    A target switching an element on and off with a fade: True activates the element at once with
    intensity 0, and the following updates raise the intensity through interpolationShape over
    speed seconds; False fades it out the same way and deactivates it once the intensity has
    reached 0. A change half-way through a fade continues from the mirrored point.
*/
class ElementAutomaticLinkTarget : public ParameterLinkTarget
{
    /** Declares speed (1 s), unloadTargetElement and interpolationShape (a sine shape). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ElementAutomaticLinkTarget, ParameterLinkTarget);

    /** Not requested. */
    ElementAutomaticLinkTarget();
    /** Releases the shape. */
    ~ElementAutomaticLinkTarget() override;

    /** Boolean. */
    qel::Class* getValueClass() override;
    /** Records the requested state; True on an element that is not active activates it with
        intensity 0. Anything but a Boolean, or a target that is not an element, does nothing. */
    void setValue (const qel::Object& value) override;
    /** Advances the fade by the frame's time, then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** Flags the link so that it is evaluated once the target is loaded. */
    bool preload() override;
    /** An emptied interpolationShape becomes a linear ramp; then the base rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The link target's check; "Link target doesn't have a target", "Target is not an element",
        or the warning "Target has no intensity, you can just expose its activation instead". */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The duration of a fade in or out. */
    qel::Seconds speed;
    /** Whether the element is unloaded when it is switched off. */
    qel::Boolean unloadTargetElement;
    /** Maps the fade's progress to the intensity. */
    qel::OwnedPointer<FunctionShape> interpolationShape;

private:
    double shapeAt (double progress);

    bool requested = false;
    bool previousRequested = false;
    double transitionStart = 0.0;
    bool replacingShape = false;
};

} // namespace vimor
