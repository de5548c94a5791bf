// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

#include <glm/vec2.hpp>

#include <vector>

namespace vimor
{
/** The signed distance to a polygon whose points reach the shader in pixels through a buffer
    texture: 1 inside, fading over featherInPixel towards the border. */
class PolygonalMaskTexture : public MaskTexture
{
    /** Declares featherInPixel, normalizedToPixelMatrix, closed and points. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PolygonalMaskTexture, MaskTexture);
    /** No points. */
    PolygonalMaskTexture();

    /** The number of points + 0.9. */
    double getLookupCost() override;

    /** The fade width in pixels. */
    qel::PositivePixels featherInPixel;
    /** Canvas fractions to pixels. */
    graphics::Matrix4d normalizedToPixelMatrix;
    /** Whether outside is 0 (else 0.5). */
    qel::Boolean closed;
    /** The points in pixels. */
    graphics::Vector2Buffer points;
};

/**
    A polygon drawn on the canvas: 1 inside, falling to 0 at the border over feather pixels. The
    points reach the texture's buffer element by element, and the buffer is uploaded again only
    when one of them changed.
*/
class PolygonalMask : public Mask
{
    /** Declares points, closed and feather. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PolygonalMask, Mask);
    /** No points, open, no feather. */
    PolygonalMask();

    /** The texture with the points in pixels of the mask's canvas. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The element's version plus the change counts of the points. */
    std::int64_t computeContentVersion() override;
    /** Warnings for a feather on a canvas without resolution, no points and an open path. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** An older "path" holding the polygon's variables loads them into the mask. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** When active: the path in the mask's colour label, a line from each point to the next (and
        back to the first when closed), each point a dot (the first twice as large). */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** The even-odd rule on the closed polygon at the ray's origin; hit is that point at z 0. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;

    /** Whether point lies in the closed polygon of points by the even-odd rule. */
    static bool containsPoint (const std::vector<glm::vec2>& points, glm::vec2 point);

    /** The polygon (Canvas2dPosition objects). */
    qel::ObjectOwnedVector points;
    /** Whether the path is closed. */
    qel::Boolean closed;
    /** The fade width in pixels. */
    qel::PositivePixels feather;
    /** The texture. */
    PolygonalMaskTexture texture;

private:
    std::vector<glm::vec2> getPointPositions() const;
};

} // namespace vimor
