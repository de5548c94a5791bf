// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
class HelpersHost;

/**
    A behaviour of the particles of a particle system: at every simulation step the update pass
    evaluates every rule for every particle (shader interface ParticleRule: evaluate), then runs
    the rules that fired in list order (execute). By default a rule acts on group 1 only, the
    particles born from the emitter: internalGroupFilter mirrors groupFilter for the shader,
    -1 while the filter is disabled.

    @code
    rule.groupFilter.enabled.setValue (false, true); // internalGroupFilter becomes -1: every group
    @endcode
*/
class ParticleRule : public AnnotatedElement
{
    /** Declares extension "3dpr", the presets and the shader source.
        Declares internalGroupFilter and groupFilter. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (ParticleRule, AnnotatedElement);

    //==============================================================================
    // Rule operations, in slot order

    /** The expected number of particles the rule emits per particle and step; 0 here. */
    virtual double getEmissionCount();
    /** Hands the rule to host. */
    virtual void collectUsedElements (HelpersHost& host);

    //==============================================================================
    /** A saved "filterGeneration" loads into groupFilter; the rest as an annotated element. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Keeps internalGroupFilter in step with groupFilter. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** (89, 174, 111). */
    std::uint32_t getDisplayColour() const override;
    /** True: a rule's changes are recorded whole. */
    bool recordsChangesAsWhole() const override;

    /** The group filter as the shader reads it: the group, or -1 for every group. */
    qel::Real internalGroupFilter { 0.0 };
    /** The only group the rule acts on, when enabled. */
    qel::Option<qel::StrictlyPositiveInteger> groupFilter;

protected:
    /** The group filter enabled on group 1. */
    ParticleRule();

private:
    void updateInternalGroupFilter();
};

/** The emission counts of a list of rules or actions (anything with size and get), summed. */
template <class List>
double sumEmissionCounts (List& list)
{
    double total = 0.0;
    for (int i = 0; i < list.size(); ++i)
        if (auto* item = list.get (i))
            total += item->getEmissionCount();
    return total;
}

} // namespace vimor
