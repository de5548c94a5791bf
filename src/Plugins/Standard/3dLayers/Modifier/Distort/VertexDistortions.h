// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex distortions of the component "Distort": displacement along the normal, noise on
// positions and demultiplication (the input drawn once per instance, each copy with its own
// noise), with the node modifiers hosting them.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
/**
    Moves each vertex along its normal by distance times the weight; the mask's derivatives tilt
    the tangent frame, and the normal rebuilt from it stays on the input normal's side.

    @code
    auto* displace = qel::findClassByName ("DisplaceNodeModifier")->createObject (nullptr);
    @endcode
*/
class DisplaceVertexModifier : public VertexModifier
{
    /** Declares distance. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplaceVertexModifier, VertexModifier);
    /** A distance of 1. */
    DisplaceVertexModifier();

    /** How far vertices move along their normals (negative: inwards). */
    qel::Real distance { 1.0 };
};

/** Moves each vertex by strength times a 3D noise of its position, one noise per axis, drifting
    with the transport; the frame follows the noise's finite differences. */
class PositionNoiseVertexModifier : public VertexModifier
{
    /** Declares noise, transport and strength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PositionNoiseVertexModifier, VertexModifier);
    /** A linked strength of 1. */
    PositionNoiseVertexModifier();

    /** The noise (shader: its compute4D, in [-1, 1]). */
    ProcessedNoiseFunction noise;
    /** Drifts the noise over time (shader: its position). */
    StandalonePlayableCueTransport transport;
    /** The displacement per axis at a noise of 1 (class Size3d(PositiveReal)). */
    Size3d strength;
};

/** The noise of one copy of a demultiplied draw: copy i of n (the draw's instance and instance
    count) is moved by the noise scaled from interval's begin to its end; differentiation gives
    each copy a noise of its own. */
class DemultiplyVertexModifier : public VertexModifier
{
    /** Declares interval, differentiation, computeNormals, noise, transport and strength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DemultiplyVertexModifier, VertexModifier);
    /** The interval from 0 to 1, no differentiation, strength 0.1. */
    DemultiplyVertexModifier();

    /** The noise fractions of the first and of past the last copy (shader: vec2 begin, end). */
    Interval interval;
    /** How different the copies' noises are. */
    qel::Percentage differentiation { 0.0 };
    /** Whether the frame follows the noise (three times the noise samples). */
    qel::Boolean computeNormals;
    /** The noise. */
    ProcessedNoiseFunction noise;
    /** Drifts the noise over time. */
    StandalonePlayableCueTransport transport;
    /** The displacement at a noise of 1. */
    qel::PositiveMeters strength;
};

/**
    The decorated geometry drawn instances times through its DemultiplyVertexModifier (behind its
    mask applier); the counts are instances times the decorated ones. It refuses instanced draws:
    a ComputeIfInstancedGeometry around it bakes the copies first.
*/
class DemultiplyGeometry : public VertexModifiedGeometry
{
    /** Declares instances. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DemultiplyGeometry, VertexModifiedGeometry);
    /** Ten copies, the mask applier (smoothing 0.5) around the demultiply modifier as modifier. */
    DemultiplyGeometry();
    /** Releases the modifiers. */
    ~DemultiplyGeometry() override;

    /** With one instance asked, the decorated geometry drawn instances times through the
        modifier; any other count draws nothing and answers false. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** instances times the decorated counts. */
    std::uint64_t getNumPoints() const override;
    std::uint64_t getNumLines() const override;
    std::uint64_t getNumTriangles() const override;

    /** The applier of the node modifier's mask. */
    ApplyMaskVertexModifier& getMaskApplier() noexcept { return applyMask; }
    /** The copies' noise. */
    DemultiplyVertexModifier& getDemultiplyModifier() noexcept { return demultiply; }

    /** The number of copies. */
    qel::PositiveInteger instances { 10 };

private:
    std::uint64_t times (std::uint64_t count) const;

    DemultiplyVertexModifier demultiply;
    ApplyMaskVertexModifier applyMask;
};

/** Hosts a DisplaceVertexModifier. Before the hosted distance comes normalsSmoothing, the
    smoothing of the mask derivatives that tilt the frame: the very property of the node
    modifier's own mask applier. */
class DisplaceNodeModifier : public ShaderVertexNodeModifier
{
    /** Declares normalsSmoothing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DisplaceNodeModifier, ShaderVertexNodeModifier);
    /** Takes the mask applier's smoothing as its own child. */
    DisplaceNodeModifier();
};

/** Hosts a PositionNoiseVertexModifier; its properties after intensity and masks are the hosted ones. */
class PositionNoiseNodeModifier : public ShaderVertexNodeModifier
{
    QEL_OBJECT (PositionNoiseNodeModifier, ShaderVertexNodeModifier)
};

} // namespace vimor
