// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/CompositeParticleCondition.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Plugins/Standard/3dLayers/Particle/Rule/NullParticleCondition.h"

namespace vimor
{
// Joins two owned conditions with a logical operator and answers for the pair what each side
// answers for itself: the elements used, the probability and the label. Each query asks both sides
// and merges the results, so nested composites resolve recursively. Either pointer can be empty,
// and each method allows for that.
void CompositeParticleCondition::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CompositeParticleCondition::conditionA, "OwnedPointer(ParticleCondition)", "conditionA",
                { { "default", "=> 'NullParticleCondition void" }, { "displayInElementTree", "True" } });
    c.variable (&CompositeParticleCondition::operation, "LogicalOperator", "operation", { { "default", "\"AND\"" } });
    c.variable (&CompositeParticleCondition::conditionB, "OwnedPointer(ParticleCondition)", "conditionB",
                { { "default", "=> 'NullParticleCondition void" }, { "displayInElementTree", "True" } });
}

CompositeParticleCondition::CompositeParticleCondition()
{
    qel::parentDeclaredMembers (*this);
}

CompositeParticleCondition::~CompositeParticleCondition()
{
    conditionA.set (nullptr, false);
    conditionB.set (nullptr, false);
}

void CompositeParticleCondition::collectUsedElements (HelpersHost& host)
{
    if (auto* a = conditionA.get())
        a->collectUsedElements (host);
    if (auto* b = conditionB.get())
        b->collectUsedElements (host);
}

double CompositeParticleCondition::getProbability()
{
    // An empty side counts 1, which leaves the other side's value unchanged in the AND product.
    const double a = conditionA.get() != nullptr ? conditionA.get()->getProbability() : 1.0;
    const double b = conditionB.get() != nullptr ? conditionB.get()->getProbability() : 1.0;
    // With 0.25 and 0.5, AND gives 0.125 and OR gives 0.75. The OR sum is not capped: 0.7 and 0.6
    // give 1.3, so a caller cannot take the result to lie within 0..1.
    return operation.getValue() == LogicalOperator::orOperator ? a + b : a * b;
}

juce::String CompositeParticleCondition::getDefaultLabel() const
{
    // A NullParticleCondition, the default of both sides, is treated like an empty pointer, so an
    // unset side never shows up in the label.
    const auto named = [] (const ParticleCondition* c) { return c != nullptr && dynamic_cast<const NullParticleCondition*> (c) == nullptr; };
    const auto* a = conditionA.get();
    const auto* b = conditionB.get();
    if (! named (a) && ! named (b))
        return ParticleCondition::getDefaultLabel();
    // At least one side is named from here on, so the side used in each of the next two returns
    // cannot be null.
    if (! named (a))
        return b->getFriendlyName();
    if (! named (b))
        return a->getFriendlyName();
    return a->getFriendlyName() + (operation.getValue() == LogicalOperator::orOperator ? " or " : " and ") + b->getFriendlyName();
}

void CompositeParticleCondition::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // These three are what getDefaultLabel reads; the base class adds its own dependencies last.
    declarator.declareDependency (&conditionA);
    declarator.declareDependency (&operation);
    declarator.declareDependency (&conditionB);
    ParticleCondition::declareVariableDependencies (declarator);
}

} // namespace vimor
