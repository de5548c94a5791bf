// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmissionParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

#include <limits>

namespace vimor
{
// Binds the emission settings to the names, value types and attributes they are declared with, and
// answers whether a setting can be edited. The default attributes repeat the member initialisers
// in the class, so a changed default has to be changed in both places. An endless lifetime is
// stored as the largest double; hasInfiniteLifeTime recognises it and isVariableEditable uses that
// answer to lock lifeTimeRandom.
void ParticlesEmissionParameters::declareVariables (qel::DeclarationContext& c)
{
    using P = ParticlesEmissionParameters;
    c.variable (&P::seed, "Seed", "seed", { { "advanced", "True" } });
    c.variable (&P::particlesCount, "PositiveInteger", "particlesCount", { { "advanced", "True" }, { "readOnly", "True" } });
    c.variable (&P::reset, "Trigger", "reset", { { "advanced", "True" } });
    c.variable (&P::initialCount, "Percentage", "initialCount");
    c.variable (&P::preSimulationQuality, "Percentage", "preSimulationQuality");
    c.variable (&P::rate, "PositiveReal", "rate", { { "default", "100.0" }, { "oftenAnimated", "True" } });
    c.variable (&P::speed, "Real", "speed", { { "default", "0.1" }, { "oftenAnimated", "True" } });
    c.variable (&P::speedRandom, "Real", "speedRandom", { { "advanced", "True" } });
    c.variable (&P::interpolateBetweenFrames, "Boolean", "interpolateBetweenFrames", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&P::lifeTime, "Seconds", "lifeTime", { { "default", "10.0" }, { "oftenAnimated", "True" } });
    c.variable (&P::lifeTimeRandom, "Seconds", "lifeTimeRandom", { { "advanced", "True" } });
    c.variable (&P::manualEmit, "ParticlesManualEmitter", "manualEmit");
    // The maximum is the same number as largestMaximumCount, written out a second time: the two
    // have to change together.
    c.variable (&P::maximumCount, "PositiveInteger", "maximumCount", { { "default", "1000000" }, { "advanced", "True" }, { "maximum", "10000000" } });
}

ParticlesEmissionParameters::ParticlesEmissionParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ParticlesEmissionParameters::~ParticlesEmissionParameters() = default;

bool ParticlesEmissionParameters::hasInfiniteLifeTime() const noexcept
{
    // With >= a true infinity counts as endless too, while NaN compares false and counts as
    // finite.
    return lifeTime.getValue() >= std::numeric_limits<double>::max();
}

bool ParticlesEmissionParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &lifeTimeRandom)
    {
        // The answer below reads lifeTime, so it is declared as a dependency. The cast only
        // removes the const that this const method adds to its own member.
        declarator.declareDependency (const_cast<qel::Seconds*> (&lifeTime));
        // The base is asked first, so it receives the declarator whatever the lifetime is.
        return Object::isVariableEditable (variable, declarator) && ! hasInfiniteLifeTime();
    }
    return Object::isVariableEditable (variable, declarator);
}

} // namespace vimor
