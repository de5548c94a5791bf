// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seed.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

#include <cstdint>
#include <cstring>

namespace vimor
{
/** One iteration of Bob Jenkins' one-at-a-time hash on the bits of v, as a float in [0, 1); the
    shader include's random (v) gives the same value. */
inline float hashFloatToUnit (float v) noexcept
{
    std::uint32_t u;
    std::memcpy (&u, &v, sizeof (u));
    u += u << 10;
    u ^= u >> 6;
    u += u << 3;
    u ^= u >> 11;
    u += u << 15;
    const std::uint32_t bits = (u & 0x007FFFFFu) | 0x3F800000u;
    float f;
    std::memcpy (&f, &bits, sizeof (f));
    return f - 1.0f;
}

/** Hashed white noise: sample i is hashFloatToUnit (seed + i), in single precision. */
class WhiteNoiseFunctionShape : public BufferFunctionShape
{
    /** Declares seed. */
    VIMOR_OBJECT_DECLARING_VARIABLES (WhiteNoiseFunctionShape, BufferFunctionShape);

    /** Seed 0. */
    WhiteNoiseFunctionShape();

    /** Writes the hashed samples. */
    void fillBuffer (qel::Float32Buffer& samples) override;
    /** Refills the samples when the seed changes, then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The convolution is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Selects the noise. */
    qel::Seed seed;
};

/** The noise a NoiseFunctionShape samples. */
class NoiseFunctionShapeType : public qel::Enumeration
{
    QEL_OBJECT (NoiseFunctionShapeType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        simplexNoise = 0,
        perlinNoise = 1
    };
    /** Adds simplexNoise and perlinNoise, without labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** simplexNoise. */
    NoiseFunctionShapeType() noexcept : Enumeration (staticMetaClass, simplexNoise) {}
    /** The value held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** A row of two-dimensional simplex or Perlin noise with frequency cells over [0, 1], scrolled by
    its transport's position and moved to another row by its seed; the noise n is stored as
    (exp(5 · contrast) · n + 1) / 2, clamped to [0, 1]. */
class NoiseFunctionShape : public BufferFunctionShape
{
    /** Declares type, seed, transport, frequency and contrast. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NoiseFunctionShape, BufferFunctionShape);

    /** Simplex noise, seed 0, frequency 0. */
    NoiseFunctionShape();

    /** Writes the noise samples, in single precision. */
    void fillBuffer (qel::Float32Buffer& samples) override;
    /** Refills the samples when the type, seed, frequency, contrast or the transport's position
        changes, then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The convolution is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Simplex or Perlin. */
    NoiseFunctionShapeType type;
    /** Selects the row of the noise. */
    qel::Seed seed;
    /** Its position, in seconds, scrolls the noise. */
    StandalonePlayableCueTransport transport;
    /** The number of noise cells over [0, 1]. */
    qel::PositiveReal frequency;
    /** Scales the noise by exp(5 · contrast) before it is mapped to [0, 1]. */
    qel::SignedPercentage contrast;
};

} // namespace vimor
