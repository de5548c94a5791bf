// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/Tracker.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/TextHelper.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Gives a tracked object its name, its drawing and its hit shape. preload creates the label helper
// that renderHelpers draws and unload releases it, while drawing and hit testing share the same
// mesh and scale.
void Tracker::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Tracker::identifier, "String", "identifier");
}

Tracker::Tracker()
{
    qel::parentDeclaredMembers (*this);
}

Tracker::Tracker (const juce::String& name) : Tracker()
{
    identifier.setValue (name);
}

void Tracker::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    Placed3dElement::declareVariableDependencies (declarator);
    // getDefaultLabel returns the identifier, so a renamed tracker must count as changed.
    declarator.declareDependency (&identifier);
}

juce::String Tracker::getDefaultLabel() const
{
    const auto& name = identifier.getValue();
    return name.isNotEmpty() ? name : Placed3dElement::getDefaultLabel();
}

bool Tracker::preload()
{
    if (! Placed3dElement::preload())
        return false;
    // Forgets frames of an earlier run. TrackingSystem::postUpdate spares negative values, so a
    // tracker stays until its first event has arrived.
    lastEventFrame = -1;
    createTextHelper (labelHelper, getSpace(), getEngine(), 20);
    return true;
}

void Tracker::unload()
{
    // Undone in the reverse order of preload, before the base class unloads.
    labelHelper.reset();
    Placed3dElement::unload();
}

void Tracker::renderHelpers (GraphicsRenderer& renderer, bool)
{
    renderer.pushModelMatrix (getPlacementMatrix());
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
    {
        // The factor 10 applies to the mesh only; it is popped before the label is drawn.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (10.0f)));
        mesh->renderWithShader (renderer, resources->getUniformColorizer (glm::vec4 (0.8f)), nullptr, GeometryProperty::lines, SurfaceSide::both);
        renderer.popModelMatrix();
    }
    const auto rgb = colorLabel.getRgb();
    // Black stands for no colour chosen here and gives white; another colour is taken over with
    // full opacity.
    const glm::vec4 colour = colorLabel.isBlack() ? glm::vec4 (1.0f) : glm::vec4 (rgb[0], rgb[1], rgb[2], 1.0f);
    renderTextHelper (labelHelper, renderer, glm::vec3 (0.0f), getFriendlyName(), colour);
    renderer.popModelMatrix();
}

Geometry* Tracker::getHitTestGeometry (glm::mat4& matrix)
{
    // The scale must stay equal to the one in renderHelpers, or the area that reacts to a hit
    // would differ from the mesh on screen.
    matrix = getPlacementMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 (10.0f));
    auto* resources = GraphicsStandardResources::getInstance();
    return resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr;
}

} // namespace vimor
