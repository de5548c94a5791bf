// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

#include <utility>

namespace vimor
{
class PlaneGeometry;

/**
    A plane with the physical size of the enclosing composition: its resolution in pixels times
    pitch (millimetres per pixel), in metres along X and Z, with one grid segment every
    pixelsSpacing pixels. Unlike the other mesh generators it shows only its own variables.

    The size follows the composition through the local matrix, recomputed when the renderer's
    target resolution changes; the grid follows only when pixelsSpacing is set. Changes act only
    on the rendering service's thread and while the generator is active.

    @code
    generator->pixelsSpacing.setSize (10.0, 10.0);   // in a 1920 x 1080 composition: 192 x 108 segments
    @endcode
*/
class AutoResolutionPlaneNodeGenerator : public ParametricNodeGenerator
{
    /** Declares pixelsSpacing and pitch. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AutoResolutionPlaneNodeGenerator, ParametricNodeGenerator);
    /** A spacing of 10 by 10 pixels, a pitch of 1 by 1 millimetre, both linked. */
    AutoResolutionPlaneNodeGenerator();
    /** Destroys the variables before the generator. */
    ~AutoResolutionPlaneNodeGenerator() override;

    /** The owned plane geometry, made on first use (null when its class is missing). */
    PlaneGeometry* getPlaneGeometry();
    /** The resolution of the owner when it is a composition, else of the nearest composition
        above; (0, 0) without one. */
    glm::vec2 getCompositionResolution() const;

    /** Scale (pitch.width w / 1000, 1, pitch.height h / 1000) for the composition's (w, h). */
    glm::mat4 getLocalMatrix() override;
    /** The plane; a target resolution other than the last one seen recomputes the matrix first. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
    /**
        On the rendering thread while active: pixelsSpacing or pitch recomputes the matrix, and a
        pixelsSpacing without a zero extent sets the plane's precision to the composition's pixels
        per spacing (at least 1). A precision whose grid would exceed maxGeneratedVertices is not
        set and "Too many vertices: " with the count is reported. Then the generator's handling.
    */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The most vertices the plane's grid is given. */
    static constexpr double maxGeneratedVertices = 16777216.0;

    /** The pixels per grid segment along X and Z. */
    Size2d pixelsSpacing;
    /** The millimetres per pixel along X and Z. */
    Size2d pitch;

private:
    std::pair<int, int> lastTargetResolution { 0, 0 };
};

} // namespace vimor
