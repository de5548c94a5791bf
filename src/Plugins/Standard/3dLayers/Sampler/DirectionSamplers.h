// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The direction samplers: how particles start moving. Each kind's shader structure
// (Sampler/<class name>.kglsl) implements sampleDirection of the source DirectionSampler, which
// also gives the free functions sampleRandomDirection and sampleDirectionWithSpread.
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/** The abstract base of direction samplers: in shaders, sampleDirection (birth position,
    reference normal, seed) gives a unit vector or zero, which the caller scales by the speed. */
class DirectionSampler : public AnnotatedElement
{
    QEL_OBJECT (DirectionSampler, AnnotatedElement)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** Only concrete samplers are made. */
    DirectionSampler() = default;
};

/** Directions uniform over the unit sphere, whatever the position and the normal. */
class RandomDirectionSampler : public DirectionSampler
{
    QEL_OBJECT (RandomDirectionSampler, DirectionSampler)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A sampler without properties. */
    RandomDirectionSampler() = default;
};

/** Directions in a cone of full opening spread around the reference normal. */
class NormalDirectionSampler : public DirectionSampler
{
    QEL_OBJECT (NormalDirectionSampler, DirectionSampler)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares spread. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A spread of 10°. */
    NormalDirectionSampler();

    /** The cone's full opening angle; a full turn gives uniform directions. */
    qel::SingleTurnAngle spread;
};

/** Directions in one cone of full opening spread around direction, for every particle. */
class ParallelDirectionSampler : public DirectionSampler
{
    QEL_OBJECT (ParallelDirectionSampler, DirectionSampler)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares direction and spread. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Straight up, a spread of 10°. */
    ParallelDirectionSampler();

    /** The cone's axis (a unit vector in the shader). */
    Direction3d direction;
    /** The cone's full opening angle. */
    qel::SingleTurnAngle spread;
};

/** The enumeration "TargetDirectionSamplerMode": attractor (0), repulsor (1). */
class TargetDirectionSamplerMode : public qel::Enumeration
{
    QEL_OBJECT (TargetDirectionSamplerMode, qel::Enumeration)

public:
    /** Attractor. */
    TargetDirectionSamplerMode() noexcept : Enumeration (staticMetaClass, 0) {}
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
};

/** Directions in a cone around the line to the target (attractor) or from it (repulsor); a
    particle born on the target gets none unless the spread is a full turn. */
class TargetDirectionSampler : public DirectionSampler
{
    QEL_OBJECT (TargetDirectionSampler, DirectionSampler)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mode, target and spread. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An attractor at the origin, a spread of 10°. */
    TargetDirectionSampler();

    /** Towards (attractor) or away from (repulsor) the target. */
    TargetDirectionSamplerMode mode;
    /** The point the cone aims at or away from. */
    Position3d target;
    /** The cone's full opening angle. */
    qel::SingleTurnAngle spread;
};

} // namespace vimor
