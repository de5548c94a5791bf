// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Function/NoiseFunction.h"

namespace vimor
{
/** Classic gradient (Perlin) noise: its shader twin alone computes it, 0 at every lattice point. */
class PerlinNoiseFunction : public NoiseFunction
{
    QEL_OBJECT (PerlinNoiseFunction, NoiseFunction)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** No variables. */
    PerlinNoiseFunction() = default;
};

/** Simplex noise in 3D and 4D: its shader twin alone computes it. */
class SimplexNoiseFunction : public NoiseFunction
{
    QEL_OBJECT (SimplexNoiseFunction, NoiseFunction)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** No variables. */
    SimplexNoiseFunction() = default;
};

} // namespace vimor
