// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/MappingStageElement.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
// Projects a texture from the element's place on the stage onto the stage's surfaces. Drawing sets
// up one shader with the projection, the inverse placement and the texture, then collects the
// active surfaces and draws those that pass the filters. The element's own list decides which
// surfaces it maps at all, and the caller's selection narrows that further. In preview mode the
// stage helpers use the same path to paint the source area's content from the rasterizer cache.
void MappingStageElement::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MappingStageElement::mapping, "OwnedPointer(Mapping3d)", "mapping");
    c.variable (&MappingStageElement::elements, "Selection(StageElement)", "elements", { { "advanced", "True" } });
    c.variable (&MappingStageElement::exclude, "Boolean", "exclude", { { "default", "True" }, { "advanced", "True" } });
}

MappingStageElement::MappingStageElement()
{
    qel::parentDeclaredMembers (*this);
}

bool MappingStageElement::renderMappedSurfaces (GraphicsRenderer& renderer, Texture* texture, qel::ObjectSelection& selection, bool excludeSelection,
                                                const glm::mat4& matrix)
{
    auto* projection = mapping.get();
    if (projection == nullptr)
        return false;
    // The shader is shared by all the surfaces drawn below, so these values are set once; only the
    // model matrix changes from surface to surface.
    shader.mapping.set (projection, true);
    // The inverse takes world positions into the element's own space: with the element moved by 2
    // along x, a point at world x 5 lands at 3.
    shader.mappingInverseModelMatrix.setMatrix (glm::inverse (worldMatrix.getMatrix()));
    shader.texture.set (texture, true);
    auto* stage = findStage (this);
    if (stage == nullptr)
        return false;
    std::vector<Surface*> surfaces;
    EnumerateActiveElementsVisitor<Surface> visitor (surfaces);
    stage->accept (visitor);
    for (auto* surface : surfaces)
    {
        // With excludeSelection true, selected surfaces are skipped, so an empty selection lets
        // every mapped surface through. With false, only selected ones are drawn. Surfaces without
        // geometry are left out either way.
        if (! isMapped (*surface) || excludeSelection == selection.contains (surface) || surface->getSurfaceGeometry() == nullptr)
            continue;
        // The caller's matrix applies first, in the surface's own space, and the surface's world
        // matrix after it.
        renderer.pushModelMatrix (surface->worldMatrix.getMatrix() * matrix);
        surface->renderWithShader (renderer, &shader);
        renderer.popModelMatrix();
    }
    // True means that a projection and a stage were there, not that a surface was drawn.
    return true;
}

bool MappingStageElement::isMapped (StageElement& element)
{
    // With exclude on, the default, a listed element gives true != true and is not mapped, while
    // an unlisted one is. With exclude off, only listed elements are mapped.
    return exclude.getValue() != elements.contains (&element);
}

glm::vec2 MappingStageElement::getPhysicalSize()
{
    auto* projection = mapping.get();
    return projection != nullptr ? projection->getPhysicalSize() : glm::vec2 (0.0f);
}

void MappingStageElement::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    StageDisplay::renderStageHelpers (renderer, parameters);
    if (parameters.contentCache != nullptr && parameters.options != nullptr && parameters.options->getMode() == StageRenderingMode::preview)
        paintSourceContent (renderer, *parameters.contentCache);
    if (auto* projection = mapping.get())
    {
        renderer.pushModelMatrix (worldMatrix.getMatrix());
        renderer.helper (projection);
        renderer.popModelMatrix();
    }
}

void MappingStageElement::paintSourceContent (GraphicsRenderer& renderer, VideoRasterizerCache& cache)
{
    auto* area = getSourceArea();
    auto* map = area != nullptr ? area->findContentMap() : nullptr;
    if (map == nullptr)
        return;
    // This is the picture of the whole content map, not just the part the source area covers.
    auto* texture = cache.getRasterizedTexture (&map->rasterizer, false, false);
    if (texture == nullptr)
        return;
    // Shared by every element: nothing is ever selected in it.
    static qel::Selection<StageElement>* const nothingSelected = new qel::Selection<StageElement>();
    renderer.pushBlendingMode (BlendingMode::normal);
    renderMappedSurfaces (renderer, texture, *nothingSelected, true, glm::mat4 (1.0f));
    renderer.popBlendingMode();
}

void MappingStageElement::accept (ElementVisitor& visitor)
{
    visitor.visitMappingStageElement (*this);
}

void MappingStageElement::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The projection is declared ahead of whatever the base class declares.
    declarator.declareDependency (&mapping);
    StageDisplay::declareVariableDependencies (declarator);
}

juce::String MappingStageElement::getDefaultLabel() const
{
    auto label = StageDisplay::getDefaultLabel();
    if (auto* projection = mapping.get())
        label << " " << projection->getFriendlyName();
    return label;
}

void MappingStageElement::renderHelpers (GraphicsRenderer& renderer, bool selected)
{
    if (! selected)
        return;
    auto* placement = getPlacement();
    if (placement != nullptr)
        renderer.pushModelMatrix (placement->getMatrix());
    if (auto* projection = mapping.get())
        projection->renderMappingHelpers (renderer);
    // Tests the same pointer as the push above, so the matrix stack stays balanced when there is
    // no placement.
    if (placement != nullptr)
        renderer.popModelMatrix();
}

} // namespace vimor
