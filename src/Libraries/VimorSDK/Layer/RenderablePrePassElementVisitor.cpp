// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"

#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/LightList.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <cstring>
#include <utility>

namespace vimor
{
namespace
{
// Walks an element tree before it is drawn, leaving a world matrix in each renderable it visits
// and a fresh list of lights in each container that has one. The placement stack of the base class
// carries the current matrix down, while currentLights and insideLight carry the light state; both
// are saved on entry and restored on exit, so siblings do not affect each other. The matrix
// helpers convert between glm and the stack's own type.
PlacementMatrix toPlacementMatrix (const glm::mat4& m)
{
    PlacementMatrix result;
    // The bytes are copied in glm's column-major order with no transposition, and toGlm reverses
    // exactly this.
    std::memcpy (result.data(), &m[0][0], sizeof (result));
    return result;
}

glm::mat4 toGlm (const PlacementMatrix& m)
{
    glm::mat4 result;
    std::memcpy (&result[0][0], m.data(), sizeof (m));
    return result;
}

// Makes a container's light list current for the walk below it: the lights found are gathered
// aside and replace the list's entries once the walk is done, so that the list stays whole while
// the lights found ask for their shaders (a depth map's stamp reads the composition's lights).
class CurrentLightsScope
{
public:
    CurrentLightsScope (LightList*& current, Element& container) : slot (current), saved (current), list (findLightList (&container))
    {
        // The slot is set even when the container has no list. Lights below it are then dropped
        // instead of landing in the list of an outer container.
        slot = list;
        if (list != nullptr)
            list->startRefill();
    }
    ~CurrentLightsScope()
    {
        if (list != nullptr)
            list->finishRefill();
        slot = saved;
    }
    CurrentLightsScope (const CurrentLightsScope&) = delete;
    CurrentLightsScope& operator= (const CurrentLightsScope&) = delete;

private:
    LightList*& slot;
    LightList* saved;
    LightList* list;
};
} // namespace

RenderablePrePassElementVisitor::RenderablePrePassElementVisitor (const glm::mat4& initial) : PlacementAwareElementVisitor (toPlacementMatrix (initial)) {}

void RenderablePrePassElementVisitor::writeWorldMatrix (Element& element)
{
    if (auto* renderable = dynamic_cast<Renderable*> (&element))
        renderable->worldMatrix.setMatrix (toGlm (getWorldMatrix()));
}

void RenderablePrePassElementVisitor::writePlacedWorldMatrix (Element& element)
{
    // The placement is pushed just long enough to write the element's own matrix. It is off the
    // stack again before the callers hand over to the base visit, so it cannot be applied twice to
    // the content.
    pushPlacement (element);
    writeWorldMatrix (element);
    popPlacement();
}

void RenderablePrePassElementVisitor::visitRenderable (Element& renderable)
{
    writePlacedWorldMatrix (renderable);
    PlacementAwareElementVisitor::visitRenderable (renderable);
}

void RenderablePrePassElementVisitor::visitNode (Element& node)
{
    writePlacedWorldMatrix (node);
    PlacementAwareElementVisitor::visitNode (node);
}

void RenderablePrePassElementVisitor::visitGroup3d (Element& group)
{
    writePlacedWorldMatrix (group);
    PlacementAwareElementVisitor::visitGroup3d (group);
}

void RenderablePrePassElementVisitor::visitLayer (Element& layer)
{
    writeWorldMatrix (layer);
    PlacementAwareElementVisitor::visitLayer (layer);
}

void RenderablePrePassElementVisitor::visitLight (Element& light)
{
    // The previous value is kept because group lights nest. For a group with two members, the
    // group sees false and each member sees true, so the members get their matrices but only the
    // group reaches the list.
    const bool wasInsideLight = std::exchange (insideLight, true);
    pushPlacement (light);
    writeWorldMatrix (light);
    visitVector (light, "lights");
    popPlacement();
    insideLight = wasInsideLight;
    if (wasInsideLight || currentLights == nullptr)
        return;
    if (auto* l = dynamic_cast<Light*> (&light))
        if (auto* shader = l->getLightShader())
            currentLights->appendPending (*l, *shader);
}

void RenderablePrePassElementVisitor::visitScene (Element& scene)
{
    // Declared first so that it is destroyed last: the refill finishes after the whole sub-tree
    // has been walked.
    CurrentLightsScope lights (currentLights, scene);
    writeWorldMatrix (scene);
    PlacementAwareElementVisitor::visitScene (scene);
}

void RenderablePrePassElementVisitor::visitCompo (Element& compo)
{
    CurrentLightsScope lights (currentLights, compo);
    PlacementAwareElementVisitor::visitCompo (compo);
}

void runRenderablePrePass (Element& element, const glm::mat4& initial)
{
    RenderablePrePassElementVisitor visitor (initial);
    element.accept (visitor);
}

} // namespace vimor
