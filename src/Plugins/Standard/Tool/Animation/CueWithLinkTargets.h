// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A cue that drives link targets over time with values of getValueClass. Its targets are found
    through their ParameterLinkTarget entries; applyValue sends a value to every active link
    target through its modifiers.

    @code
    cue.targets.append (parameterTarget, true);
    cue.applyValue (value);   // what a subclass does from applyAtPosition
    @endcode
*/
class CueWithLinkTargets : public Cue
{
    /** Declares targets (excluded from presets). */
    VIMOR_OBJECT_DECLARING_VARIABLES (CueWithLinkTargets, Cue);
    CueWithLinkTargets();
    /** Releases the link targets. */
    ~CueWithLinkTargets() override;

    /** The element's, then targets and, with exactly one link target, its dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element check, then every active link target against getValueClass: "Target "<name>"
        has no value", the modifiers' error, or "Cannot convert <class> to <class> for target:
        <name>". */
    bool checkValidity (qel::SuccessStatus& status) override;
    /** The variables driven through ParameterLinkTarget entries. */
    void collectTargets (qel::ObjectSelection& selection) override;
    /** Whether a variable driven through a ParameterLinkTarget is object (deep: is or holds it). */
    bool isTarget (qel::Object* object, bool deep, qel::VariableDependenciesDeclarator& declarator) override;

    /** The class of the values the cue produces; null when it has none. */
    virtual qel::Class* getValueClass() = 0;

    /** Gives value to every active link target (modifiers, conversion, setValue). */
    void applyValue (const qel::Object& value);
    /** The friendly name of the only link target, or "Multi-target" when there are none or
        several. */
    juce::String getTargetLabel() const;

    /** Where the values go. */
    qel::OwnedVector<LinkTarget> targets;

protected:
    /** checkValidity with the value class given: for a subclass that has it at hand. */
    bool checkValidityWith (qel::SuccessStatus& status, qel::Class* valueClass);
    /** The variable driven by a ParameterLinkTarget (null for other link targets or when it
        does not resolve). */
    static qel::Object* getDrivenVariable (LinkTarget* linkTarget);
};

} // namespace vimor
