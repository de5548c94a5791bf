// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/ParticleCondition.h"

namespace vimor
{
/**
    Two conditions combined: AND holds when both hold, OR when either does. The second is
    evaluated only when the first leaves the answer open, so with AND a collision condition in
    conditionB casts no ray for particles that conditionA rejects.

    @code
    composite.operation.setValue (LogicalOperator::orOperator, true);
    composite.getProbability(); // pA + pB
    @endcode
*/
class CompositeParticleCondition : public ParticleCondition
{
    /** Declares conditionA, operation and conditionB. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CompositeParticleCondition, ParticleCondition);
    /** AND; the null conditions come with the class's defaults. */
    CompositeParticleCondition();
    /** Destroys both conditions. */
    ~CompositeParticleCondition() override;

    /** Hands what conditionA, then conditionB, uses to host (each when set). */
    void collectUsedElements (HelpersHost& host) override;
    /** pA × pB with AND, pA + pB with OR; an empty side counts 1. */
    double getProbability() override;
    /** "A and B" or "A or B"; a side that is empty or a null condition is left out, and with
        both left out the element's default label. */
    juce::String getDefaultLabel() const override;
    /** The label follows both conditions and the operation. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The condition evaluated first. */
    qel::OwnedPointer<ParticleCondition> conditionA;
    /** How the two combine. */
    LogicalOperator operation;
    /** The condition evaluated when conditionA leaves the answer open. */
    qel::OwnedPointer<ParticleCondition> conditionB;
};

} // namespace vimor
