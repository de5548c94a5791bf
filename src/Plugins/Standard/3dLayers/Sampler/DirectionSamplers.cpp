// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

#include <glm/glm.hpp>

#include <initializer_list>

namespace vimor
{
namespace
{
/** The declared spread: its quotes are part of the text. */
constexpr const char* spreadDefault = "\"10 deg\"";
} // namespace

//==============================================================================
void NormalDirectionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NormalDirectionSampler::spread, "SingleTurnAngle", "spread", { { "default", spreadDefault }, { "oftenAnimated", "True" } });
}

// The starting spread is 10 degrees in radians, about 0.1745, the same angle as the declared text
// "10 deg". The two are written separately, so a new default must be changed in both places, here
// and in the other two samplers.
NormalDirectionSampler::NormalDirectionSampler() : spread (glm::radians (10.0))
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ParallelDirectionSampler::declareVariables (qel::DeclarationContext& c)
{
    // Unlike spread, direction has no declared default and the constructor sets none, so it starts
    // with whatever Direction3d itself begins with.
    c.variable (&ParallelDirectionSampler::direction, "Direction3d", "direction", { { "oftenAnimated", "True" } });
    c.variable (&ParallelDirectionSampler::spread, "SingleTurnAngle", "spread", { { "default", spreadDefault }, { "oftenAnimated", "True" } });
}

ParallelDirectionSampler::ParallelDirectionSampler() : spread (glm::radians (10.0))
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void TargetDirectionSamplerMode::addValues (qel::EnumerationClass& cls)
{
    // The numbers are the stored values: the sampler's constructor selects attractor by passing 0,
    // so renumbering these entries would change its starting mode.
    cls.addValue ("attractor", 0);
    cls.addValue ("repulsor", 1);
}

void TargetDirectionSampler::declareVariables (qel::DeclarationContext& c)
{
    // No default is declared for the mode; the constructor supplies it.
    c.variable (&TargetDirectionSampler::mode, "TargetDirectionSamplerMode", "mode");
    c.variable (&TargetDirectionSampler::target, "Position3d", "target", { { "default", "{x=0.0, y=0.0, z=0.0}" }, { "oftenAnimated", "True" } });
    c.variable (&TargetDirectionSampler::spread, "SingleTurnAngle", "spread", { { "default", spreadDefault }, { "oftenAnimated", "True" } });
}

TargetDirectionSampler::TargetDirectionSampler() : spread (glm::radians (10.0))
{
    // Value 0 is attractor in addValues.
    mode.setValue (0);
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
