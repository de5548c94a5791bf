// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Calibration/Locators.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
namespace
{
// Gives a stage point its position in space, its drawn helper and its pick shape. The stored
// position is used in two ways: drawing and hit testing apply it under the locator's own placement
// matrix, while getWorldPosition applies only the parent stage element's matrix. translationScale
// serves both the drawn mesh and the hit-test matrix, so the shape a user picks stays the one on
// screen. The label helper lives from preload to unload and is used by renderHelpers in between.
glm::mat4 translationScale (const glm::vec3& position)
{
    // glm multiplies on the right, so the scale acts first and the translation stays unscaled:
    // with position (1, 2, 0.5), mesh vertex (1, 0, 0) lands at (11, 2, 0.5).
    return glm::scale (glm::translate (glm::mat4 (1.0f), position), glm::vec3 (10.0f));
}
} // namespace

void PointLocator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointLocator::position, "Position3d", "position");
}

PointLocator::PointLocator()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec3 PointLocator::getWorldPosition() const
{
    glm::mat4 world (1.0f);
    if (auto* parent = findParentStageElement())
        world = parent->worldMatrix.getMatrix();
    // A w of 1 lets the matrix's translation act on the point.
    const auto p = world * glm::vec4 (position.getVector(), 1.0f);
    return glm::vec3 (p) / p.w;
}

bool PointLocator::preload()
{
    // The base loads first; if it fails, no label helper is created.
    if (! Locator::preload())
        return false;
    createTextHelper (labelHelper, getSpace(), getEngine(), 16);
    return true;
}

void PointLocator::unload()
{
    labelHelper.reset();
    Locator::unload();
}

bool PointLocator::activate()
{
    position.changed();
    return true;
}

bool PointLocator::recordsChangesAsWhole() const
{
    return true;
}

void PointLocator::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderer.pushModelMatrix (getPlacementMatrix());
    if (active)
    {
        const auto at = position.getVector();
        const auto rgb = colorLabel.getRgb();
        // A black label colour is replaced by white, for the point and the name alike.
        const glm::vec4 colour = colorLabel.isBlack() ? glm::vec4 (1.0f) : glm::vec4 (rgb[0], rgb[1], rgb[2], 1.0f);
        if (renderer.setUniformColorShader (colour, nullptr))
        {
            renderer.renderPoint (at, 7.0f);
            renderer.endFragmentColorShader();
        }
        auto* resources = renderer.getStandardResources();
        if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
        {
            renderer.pushModelMatrix (translationScale (at));
            mesh->renderWithShader (renderer, resources->getUniformColorizer (glm::vec4 (0.8f)), nullptr, GeometryProperty::lines, SurfaceSide::both);
            renderer.popModelMatrix();
        }
        renderTextHelper (labelHelper, renderer, at, getFriendlyName(), colour);
    }
    // Matches the push made before the active test, so it must run for inactive locators too.
    renderer.popModelMatrix();
}

void PointLocator::collectDisplayingElements (HelpersHost&, ContentArea&) {}

Geometry* PointLocator::getHitTestGeometry (glm::mat4& matrix)
{
    matrix = getPlacementMatrix() * translationScale (position.getVector());
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr;
}

std::vector<PatternPoint> PatternLocator::getPatternPoints() const
{
    return {};
}

} // namespace vimor
