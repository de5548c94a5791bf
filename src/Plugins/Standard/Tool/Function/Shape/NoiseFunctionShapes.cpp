// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/NoiseFunctionShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <glm/gtc/noise.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Fills sample buffers with noise for two buffer-based shapes: white noise hashed per sample, and
// simplex or Perlin noise read along a line in 2D. Each writes the whole buffer between a lock and
// its unlock, with values clamped to [0, 1]. When a variable that feeds the samples changes,
// childChanged invalidates them before passing the change on to the base class.
void WhiteNoiseFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&WhiteNoiseFunctionShape::seed, "Seed", "seed");
}

WhiteNoiseFunctionShape::WhiteNoiseFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

void WhiteNoiseFunctionShape::fillBuffer (qel::Float32Buffer& buffer)
{
    auto* data = static_cast<float*> (buffer.lockForWriting());
    const auto n = (int) buffer.getNumElements();
    const auto base = (float) seed.getValue();
    // The hash depends on seed plus index alone, so a seed gives the same samples at every refill.
    // Neighbouring seeds shift the sequence: sample 3 of seed 5 is sample 2 of seed 6.
    for (int i = 0; i < n; ++i)
        data[i] = std::clamp (hashFloatToUnit (base + (float) i), 0.0f, 1.0f);
    buffer.unlockForWriting (data);
}

void WhiteNoiseFunctionShape::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &seed)
        invalidateSamples();
    BufferFunctionShape::childChanged (child, origin);
}

bool WhiteNoiseFunctionShape::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // Hides the inherited convolution variable and leaves the others to the base class.
    return variable != &convolution && BufferFunctionShape::isVariableVisible (variable, declarator);
}

//==============================================================================
void NoiseFunctionShapeType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("simplexNoise", simplexNoise);
    cls.addValue ("perlinNoise", perlinNoise);
}

void NoiseFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NoiseFunctionShape::type, "NoiseFunctionShapeType", "type");
    c.variable (&NoiseFunctionShape::seed, "Seed", "seed");
    c.variable (&NoiseFunctionShape::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    c.variable (&NoiseFunctionShape::frequency, "PositiveReal", "frequency", { { "default", "10.0" } });
    c.variable (&NoiseFunctionShape::contrast, "SignedPercentage", "contrast");
}

NoiseFunctionShape::NoiseFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

void NoiseFunctionShape::fillBuffer (qel::Float32Buffer& buffer)
{
    auto* data = static_cast<float*> (buffer.lockForWriting());
    const auto n = (int) buffer.getNumElements();
    const auto cells = (float) frequency.getValue();
    // The seed moves to another row of the noise, the transport scrolls along it.
    const float row = (float) seed.getValue() * 1664.51f + (float) transport.getPosition();
    // The gain is 1 at contrast 0 and runs from about 0.0067 to 148 over [−1, 1]. High gains push
    // most noise into the clamp below, giving nearly two-level output.
    const float scale = std::exp (5.0f * (float) contrast.getValue());
    const bool perlin = type.get() == NoiseFunctionShapeType::perlinNoise;
    for (int i = 0; i < n; ++i)
    {
        // Dividing by n stops one step short of the end: frequency 10 and four samples read at 0,
        // 2.5, 5 and 7.5. An empty buffer never gets here.
        const glm::vec2 p (cells * ((float) i / (float) n), row);
        const float noise = perlin ? glm::perlin (p) : glm::simplex (p);
        // Maps noise around 0 to values around 0.5: noise 0.2 with gain 2.718 gives about 0.772.
        data[i] = std::clamp ((scale * noise + 1.0f) * 0.5f, 0.0f, 1.0f);
    }
    buffer.unlockForWriting (data);
}

void NoiseFunctionShape::childChanged (qel::Object* child, qel::Object* origin)
{
    // The position sits inside the transport, so it is recognised by origin rather than child.
    // Other changes in the transport leave the samples valid.
    if (child == &type || child == &seed || child == &frequency || child == &contrast || origin == &transport.position)
        invalidateSamples();
    BufferFunctionShape::childChanged (child, origin);
}

bool NoiseFunctionShape::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    return variable != &convolution && BufferFunctionShape::isVariableVisible (variable, declarator);
}

} // namespace vimor
