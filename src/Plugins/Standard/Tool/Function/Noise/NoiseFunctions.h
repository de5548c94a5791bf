// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"

namespace vimor
{
/** Classic gradient (Perlin) noise: its shader twin alone computes it, 0 at every lattice point. */
class PerlinNoiseFunction : public NoiseFunction
{
    QEL_OBJECT (PerlinNoiseFunction, NoiseFunction)

public:
    /** No variables. */
    PerlinNoiseFunction() = default;
};

/** Simplex noise in 3D and 4D: its shader twin alone computes it. */
class SimplexNoiseFunction : public NoiseFunction
{
    QEL_OBJECT (SimplexNoiseFunction, NoiseFunction)

public:
    /** No variables. */
    SimplexNoiseFunction() = default;
};

/** The search of the cellular noises: 2 × 2 × 2 cells, 3 × 3 × 3 cells, or 3 × 3 × 3 × 3 cells in 4D. */
class VoronoiNoiseQuality : public qel::Enumeration
{
    QEL_OBJECT (VoronoiNoiseQuality, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        noise3DFast,
        noise3DHQ,
        noise4D
    };
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
    /** High quality 3D. */
    VoronoiNoiseQuality() noexcept : Enumeration (staticMetaClass, noise3DHQ) {}
    /** The quality held. */
    Value get() const noexcept { return (Value) getValue(); }
};

/**
    The cellular (Voronoi, Worley) noises: one feature point per lattice cell, displaced by jitter;
    each kind combines the distances to the nearest and second nearest points. In 3D qualities the
    fourth coordinate moves the pattern along animationDirection.
*/
class VoronoiNoiseFunction : public NoiseFunction
{
    /** Declares quality, jitter and animationDirection. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VoronoiNoiseFunction, NoiseFunction);

    /** The animation direction is editable only outside the 4D quality. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The search. */
    VoronoiNoiseQuality quality;
    /** Displacement of the feature points, in cells. */
    qel::Percentage jitter;
    /** Direction the fourth coordinate moves a 3D pattern along. */
    Direction3d animationDirection;

protected:
    /** Quality HQ, jitter 1, direction +Y. */
    VoronoiNoiseFunction();
};

/** Cobblestones: F2 − F1. */
class CobblestoneVoronoiNoiseFunction : public VoronoiNoiseFunction
{
    QEL_OBJECT (CobblestoneVoronoiNoiseFunction, VoronoiNoiseFunction)

public:
    /** The defaults. */
    CobblestoneVoronoiNoiseFunction() = default;
};

/** Chiseled: F1 · F2. */
class ChiseledVoronoiNoiseFunction : public VoronoiNoiseFunction
{
    QEL_OBJECT (ChiseledVoronoiNoiseFunction, VoronoiNoiseFunction)

public:
    /** The defaults. */
    ChiseledVoronoiNoiseFunction() = default;
};

/** Cells: 1 − F1. */
class CellVoronoiNoiseFunction : public VoronoiNoiseFunction
{
    QEL_OBJECT (CellVoronoiNoiseFunction, VoronoiNoiseFunction)

public:
    /** The defaults. */
    CellVoronoiNoiseFunction() = default;
};

/** Fractured cells: 1 − F2. */
class FracturedCellVoronoiNoiseFunction : public VoronoiNoiseFunction
{
    QEL_OBJECT (FracturedCellVoronoiNoiseFunction, VoronoiNoiseFunction)

public:
    /** The defaults. */
    FracturedCellVoronoiNoiseFunction() = default;
};

} // namespace vimor
