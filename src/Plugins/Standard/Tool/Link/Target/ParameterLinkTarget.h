// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A target writing any property of any element. Writes are volatile: a link never enters the
    undo history.

    @code
    target->target.set (&layer->opacity, false);
    link->targets.append (target, true);
    @endcode
*/
class ParameterLinkTarget : public LinkTarget
{
    /** Declares target. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParameterLinkTarget, LinkTarget);

    /** No target. */
    ParameterLinkTarget();

    /** The class of the written object; null without one. */
    qel::Class* getValueClass() override;
    /** The written object itself; null without one. */
    qel::Object* getValue() override;
    /** In a volatile transaction: a value equal to the target only notifies its change; any other
        is copied into it. Nothing without a target. */
    void setValue (const qel::Object& value) override;
    /** The link target's check, then "Link target doesn't have a target". */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The display name of the written object, else "<Disconnected>". */
    juce::String getDefaultLabel() const override;
    /** The dependencies of the element owning the target, target, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The written object. */
    qel::ObjectWeakPointer target;
};

} // namespace vimor
