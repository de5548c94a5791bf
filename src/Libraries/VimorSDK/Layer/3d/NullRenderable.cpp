// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Shows a placed object that adds nothing to the image itself: render only registers it with the
// renderer as a helper, and renderHelpers does the drawing. The label generator made by preload is
// what renderHelpers uses for the name, and unload releases it. Sphere and hit testing both use
// the standard geometry found under the object's class, so either goes without a mesh when the
// resources are missing.
void NullRenderableDisplay::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("none", none);
    cls.addValue ("sphere", sphere);
    cls.addValue ("sphereAndText", sphereAndText);
}

void NullRenderable::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"placement\"");
}

void NullRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NullRenderable::display, "NullRenderableDisplay", "display", { { "default", "\"sphere\"" } });
    c.variable (&NullRenderable::radius, "PositiveMeters", "radius", { { "default", "0.1" } });
}

NullRenderable::NullRenderable()
{
    qel::parentDeclaredMembers (*this);
}

bool NullRenderable::preload()
{
    // The base goes first; if it fails, no label generator is created.
    if (! Placed3dRenderable::preload())
        return false;
    createTextHelper (textHelper, getSpace(), getEngine(), 20);
    return true;
}

void NullRenderable::unload()
{
    textHelper.reset();
    Placed3dRenderable::unload();
}

void NullRenderable::render (GraphicsRenderer& renderer, const LayerInterpreter&)
{
    renderer.enterCamera();
    renderer.helper (this);
    renderer.exitCamera();
}

void NullRenderable::renderHelpers (GraphicsRenderer& renderer, bool)
{
    const int shown = (int) display.getValue();
    // Leaves before any matrix is pushed, so the renderer's matrix stack stays balanced.
    if (shown == NullRenderableDisplay::none)
        return;
    renderer.pushModelMatrix (getPlacementMatrix());
    // The sphere mesh comes from the standard resources; without one only the label shows.
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
    {
        // Nested inside the placement and popped before the label, so the radius does not scale
        // the text. The default radius 0.1 gives a factor of 100 × 0.1 = 10.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (100.0f * (float) radius.getValue())));
        mesh->renderWithShader (renderer, resources->getUniformColorizer (glm::vec4 (0.8f)), nullptr, GeometryProperty::lines, SurfaceSide::both);
        renderer.popModelMatrix();
    }
    if (shown == NullRenderableDisplay::sphereAndText)
    {
        const auto rgb = colorLabel.getRgb();
        // A black label colour is replaced by opaque white; other colours are used with alpha 1.
        const glm::vec4 colour = colorLabel.isBlack() ? glm::vec4 (1.0f) : glm::vec4 (rgb[0], rgb[1], rgb[2], 1.0f);
        renderTextHelper (textHelper, renderer, glm::vec3 (0.0f), getFriendlyName(), colour);
    }
    renderer.popModelMatrix();
}

Geometry* NullRenderable::getHitTestGeometry (glm::mat4& matrix)
{
    // The right-hand factor applies first: the mesh is scaled, then placed. The matrix is written
    // even when null is returned.
    matrix = getPlacementMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 (10.0f));
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr;
}

} // namespace vimor
