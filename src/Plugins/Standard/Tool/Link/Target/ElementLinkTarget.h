// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A target driving a whole element from a percentage a: its intensity rises from 0 at
    intensityThreshold to 1 at 1, it is loaded from preloadThreshold on and active from
    activationThreshold on. The thresholds keep preload ≤ activation ≤ intensity; a change of one
    applies the last value again. Writes are volatile.
*/
class ElementLinkTarget : public LinkTarget
{
    /** Declares target, the three thresholds (advanced) and lastSetValue (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ElementLinkTarget, LinkTarget);

    /** No target, thresholds 0.03, 0.02 and 0.01. */
    ElementLinkTarget();
    /** Releases the last value. */
    ~ElementLinkTarget() override;

    /** Percentage. */
    qel::Class* getValueClass() override;
    /** The last value received, else the target's intensity, else null. */
    qel::Object* getValue() override;
    /** Applies a percentage to the target, then keeps a copy of it; anything else, or no target,
        does nothing. */
    void setValue (const qel::Object& value) override;
    /** Keeps the thresholds in order and applies the last value again; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The link target's check, then "Link target doesn't have a target". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The target's friendly name, else "<Disconnected>". */
    juce::String getDefaultLabel() const override;
    /** The target's dependencies, target, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** True: threshold edits are recorded together. */
    bool recordsChangesAsWhole() const override { return true; }

    /** The element driven. */
    qel::WeakPointer<Element> target;
    /** The value at which the intensity starts to rise above 0. */
    qel::Percentage intensityThreshold;
    /** The value from which the element is active. */
    qel::Percentage activationThreshold;
    /** The value from which the element is loaded. */
    qel::Percentage preloadThreshold;
    /** A copy of the last value received. Not saved. */
    qel::ObjectOwnedPointer lastSetValue;

private:
    void applyValue (double value);
    void applyLastValue();

    bool adjusting = false;
};

} // namespace vimor
