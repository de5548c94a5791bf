// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The direction samplers: how particles start moving. Each kind's shader structure
// (Sampler/<class name>.kglsl) implements sampleDirection of the source DirectionSampler, which
// also gives the free functions sampleRandomDirection and sampleDirectionWithSpread.
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Direction3d.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/** The abstract base of direction samplers: in shaders, sampleDirection (birth position,
    reference normal, seed) gives a unit vector or zero, which the caller scales by the speed. */
class DirectionSampler : public AnnotatedElement
{
    QEL_OBJECT (DirectionSampler, AnnotatedElement)

protected:
    /** Only concrete samplers are made. */
    DirectionSampler() = default;
};

/** Directions uniform over the unit sphere, whatever the position and the normal. */
class RandomDirectionSampler : public DirectionSampler
{
    QEL_OBJECT (RandomDirectionSampler, DirectionSampler)

public:
    /** A sampler without properties. */
    RandomDirectionSampler() = default;
};

/** Directions in a cone of full opening spread around the reference normal. */
class NormalDirectionSampler : public DirectionSampler
{
    /** Declares spread. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NormalDirectionSampler, DirectionSampler);
    /** A spread of 10°. */
    NormalDirectionSampler();

    /** The cone's full opening angle; a full turn gives uniform directions. */
    qel::SingleTurnAngle spread;
};

/** Directions in one cone of full opening spread around direction, for every particle. */
class ParallelDirectionSampler : public DirectionSampler
{
    /** Declares direction and spread. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ParallelDirectionSampler, DirectionSampler);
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
    /** Declares mode, target and spread. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TargetDirectionSampler, DirectionSampler);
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
