// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/AutoResolutionPlaneNodeGenerator.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace vimor
{
// Sizes a plane to the enclosing composition's resolution times pitch, and divides it into
// segments according to pixelsSpacing. The size is carried by the local matrix, while the segment
// counts are written into the plane's precision. getGeometry refreshes the matrix when the render
// target's resolution has changed; childChanged refreshes it when either variable is edited, and
// recomputes the segments for an edit of pixelsSpacing.
void AutoResolutionPlaneNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AutoResolutionPlaneNodeGenerator::pixelsSpacing, "Size2d(Pixels)", "pixelsSpacing", { { "default", "{width=10.0, height=10.0, linked=True}" } });
    c.variable (&AutoResolutionPlaneNodeGenerator::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=1.0, height=1.0, linked=True}" } });
}

AutoResolutionPlaneNodeGenerator::AutoResolutionPlaneNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("Size2d(Pixels)"))
        pixelsSpacing.setClass (cls);
    if (auto* cls = qel::findClassByName ("Size2d(PositiveMillimeters)"))
        pitch.setClass (cls);
    // Both sizes get the values declared as their defaults: 1 by 1 for pitch, 10 by 10 for
    // pixelsSpacing.
    for (auto* size : { &pixelsSpacing, &pitch })
    {
        size->setSize (size == &pitch ? 1.0 : 10.0, size == &pitch ? 1.0 : 10.0, false);
        size->linked.setValue (true, false);
    }
}

AutoResolutionPlaneNodeGenerator::~AutoResolutionPlaneNodeGenerator() = default;

PlaneGeometry* AutoResolutionPlaneNodeGenerator::getPlaneGeometry()
{
    // The result is null when the geometry object is not a plane, so callers have to allow for
    // that.
    return qel::dynamicCast<PlaneGeometry> (getGeometryObject());
}

glm::vec2 AutoResolutionPlaneNodeGenerator::getCompositionResolution() const
{
    auto* compo = Compo::findEnclosingCompo (*this);
    // Outside a composition the resolution is zero, which gives the local matrix zero width and
    // depth and the segment computation one segment per side.
    return compo != nullptr ? compo->getResolution() : glm::vec2 (0.0f);
}

glm::mat4 AutoResolutionPlaneNodeGenerator::getLocalMatrix()
{
    const auto resolution = getCompositionResolution();
    const float width = (float) pitch.getWidth() * resolution.x * 0.001f, depth = (float) pitch.getHeight() * resolution.y * 0.001f;
    // The plane lies in X and Z, so the pitch's height scales Z and Y is left at 1. A 1920 by 1080
    // composition at 1 millimetre gives factors of 1.92 and 1.08.
    return glm::scale (glm::mat4 (1.0f), glm::vec3 (width, 1.0f, depth));
}

Geometry* AutoResolutionPlaneNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    // The target's resolution serves as the trigger here; getLocalMatrix takes its numbers from
    // the composition.
    if (const auto resolution = renderer.getTargetResolution(); resolution != lastTargetResolution)
    {
        updateMatrix();
        lastTargetResolution = resolution;
    }
    return getPlaneGeometry();
}

void AutoResolutionPlaneNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // On another thread, or while the generator is inactive, the edit goes straight to the base
    // class.
    if ((child == &pixelsSpacing || child == &pitch) && isRenderingServiceThread() && isActivationOn (*this))
    {
        updateMatrix();
        const float spacingX = (float) pixelsSpacing.getWidth(), spacingY = (float) pixelsSpacing.getHeight();
        // A change of pitch needs the new matrix alone. A zero spacing is skipped because it is a
        // divisor below, and the plane keeps its segments.
        if (child == &pixelsSpacing && spacingX != 0.0f && spacingY != 0.0f)
        {
            const auto resolution = getCompositionResolution();
            const float px = resolution.x / spacingX, py = resolution.y / spacingY;
            // Negative or not-a-number ratios give one segment, as any ratio below 1 does.
            const double x = px >= 1.0f ? std::trunc ((double) px) : 1.0, y = py >= 1.0f ? std::trunc ((double) py) : 1.0;
            // A side with n segments has n + 1 vertices: 1920 by 1080 at a spacing of 10 gives 192
            // by 108 segments and 193 * 109 = 21037 vertices. The product is taken in double, and
            // the casts to int come after this test, so a huge ratio is refused before it could
            // overflow.
            if ((x + 1.0) * (y + 1.0) > maxGeneratedVertices)
            {
                char text[64];
                std::snprintf (text, sizeof (text), "%.0f", (x + 1.0) * (y + 1.0));
                // The plane's precision is left as it was when the count is refused.
                qel::getExecutionContext()->error ("Too many vertices: " + juce::String (text));
            }
            else if (auto* plane = getPlaneGeometry())
                plane->precision.setPrecision ((int) x, (int) y, false);
        }
    }
    ParametricNodeGenerator::childChanged (child, origin);
}

} // namespace vimor
