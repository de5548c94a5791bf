// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Rule/EmitParticleAction.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"

#include <cmath>

namespace vimor
{
// Holds the settings for emitted children, keeps a direction sampler in place and warns about
// excessive emission. When directions becomes empty, childChanged has keepSampler create a
// replacement, with keepingSampler blocking re-entry. The warning compares two numbers stored by
// setEmissionLimit and does not recount the actions, so the caller has to pass new ones whenever
// the rules change.
void EmitParticleAction::declareVariables (qel::DeclarationContext& c)
{
    using E = EmitParticleAction;
    c.variable (&E::speed, "Real", "speed", { { "default", "0.1" } });
    c.variable (&E::speedRandom, "Real", "speedRandom", { { "default", "0" }, { "advanced", "True" } });
    c.variable (&E::inheritParticleSpeed, "UnboundedPercentage", "inheritParticleSpeed", { { "default", "0" }, { "advanced", "True" } });
    c.variable (&E::lifetime, "Seconds", "lifetime", { { "default", "1" } });
    c.variable (&E::lifetimeRandom, "Seconds", "lifetimeRandom", { { "default", "0" }, { "advanced", "True" } });
    c.variable (&E::directions, "OwnedPointer(DirectionSampler)", "directions", { { "default", "=> 'RandomDirectionSampler void" }, { "displayInElementTree", "True" } });
}

EmitParticleAction::EmitParticleAction()
{
    qel::parentDeclaredMembers (*this);
}

EmitParticleAction::~EmitParticleAction()
{
    // Raised before the pointer is cleared and never lowered, so that a change notification during
    // destruction cannot create a new sampler.
    keepingSampler = true;
    directions.set (nullptr, false);
}

void EmitParticleAction::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only an emptied directions is acted on; swapping one sampler for another passes straight to
    // the base class.
    if (child == &directions && directions.get() == nullptr && ! keepingSampler)
        keepSampler();
    EmittingParticleAction::childChanged (child, origin);
}

void EmitParticleAction::keepSampler()
{
    // The sampler is created by its registered name. If the class is not found, or its object is
    // no DirectionSampler, directions stays empty.
    auto* cls = qel::findClassByName ("RandomDirectionSampler");
    auto* created = cls != nullptr ? qel::dynamicCast<DirectionSampler> (cls->createObject (nullptr)) : nullptr;
    if (created == nullptr)
        return;
    // Covers the set below, whose own change notification could otherwise lead back into this
    // method.
    keepingSampler = true;
    {
        // The inner block limits the transaction to this one assignment and ends it while the flag
        // is still up.
        qel::VolatileTransactionBuilder unrecorded (directions);
        directions.set (created, true);
    }
    keepingSampler = false;
}

juce::String EmitParticleAction::getTooManyParticlesMessage (double emitted, int limit)
{
    // Rounding up keeps the reported number above the limit when the excess is a fraction: 7.5
    // against 7 reads as 8, at most 7.
    return "Too many particles emitted per particle: " + juce::String ((juce::int64) std::ceil (emitted)) + " (at most " + juce::String (limit) + ")";
}

void EmitParticleAction::setEmissionLimit (double requested, int limit)
{
    requestedEmission = requested;
    emissionLimit = limit;
}

bool EmitParticleAction::checkValidity (qel::SuccessStatus& status)
{
    // A failure found by the base class is reported first, and the emission warning is then not
    // tried.
    if (! EmittingParticleAction::checkValidity (status))
        return false;
    // The limit starts at -1, which means none has been set and keeps the warning off. A limit of
    // 0 counts as a real one: any positive request exceeds it.
    if (emissionLimit >= 0 && requestedEmission > (double) emissionLimit)
    {
        status.setWarning (getTooManyParticlesMessage (requestedEmission, emissionLimit));
        return false;
    }
    return true;
}

} // namespace vimor
