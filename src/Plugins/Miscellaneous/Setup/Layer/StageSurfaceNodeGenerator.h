// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/HomogeneousTransformGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
class Surface;

/**
    The geometry of a stage surface inside content, placed where the surface stands, so that a
    scene can hold the venue's surfaces. Without stageSurface it shows the surface it lies in
    (already placed by that surface, so under the identity).

    @code
    generator->stageSurface.set (wall, true);
    auto* g = generator->generateGeometry (renderer);   // the wall's geometry under its world matrix
    @endcode
*/
class StageSurfaceNodeGenerator : public NodeGenerator
{
    /** Declares stageSurface. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageSurfaceNodeGenerator, NodeGenerator);
    /** No surface; the decorator under the identity. */
    StageSurfaceNodeGenerator();

    /** Once preloaded, the warning "Stage Surface is null" without stageSurface (false); else
        the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The resolved surface's generator's answer; false without one. */
    bool supportsSubdivision() override;
    /** The resolved surface's generator's answer; null without one. */
    Precision2d* createSubdivision() override;
    /** The resolved surface's generator's points; nothing without one. */
    void subdivide (Precision2d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points) override;
    /** The resolved surface's generated geometry seen through the surface's world matrix (the
        identity for the enclosing surface); null without surface, generator or geometry, and
        while the geometry is already being built through this generator (a surface that holds
        it, or itself). */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /** Remembers that the generator has been preloaded; the generator's preload. */
    bool preload() override;

    /** stageSurface when set; else the nearest enclosing stage element when it is a surface;
        else null. */
    Surface* resolveSurface() const;
    /** The generator of the resolved surface's geometry, or null. */
    NodeGenerator* resolveGenerator() const;

    /** The surface shown; empty: the surface the generator lies in. */
    qel::WeakPointer<Surface> stageSurface;

private:
    HomogeneousTransformGeometry placed;
    bool preloadedOnce = false;
    bool building = false;
};

} // namespace vimor
