// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"
#include "Libraries/VimorSDK/Project/Stage/Surface3dMappingFragmentColorShader.h"

namespace vimor
{
/**
    Projects the picture of its source area onto the stage's surfaces through a 3D mapping placed
    on the stage. In the stage preview it paints its content map's picture on every surface it
    selects (every surface but those in elements, or only those with exclude off), and it draws
    its mapping's shape as a helper.

    @code
    // Paint a texture of one's own on every surface but the selected ones:
    element.renderMappedSurfaces (renderer, texture, selected, true, glm::mat4 (1.0f));
    @endcode
*/
class MappingStageElement : public StageDisplay
{
    QEL_OBJECT (MappingStageElement, StageDisplay)

public:
    /** Declares mapping, elements and exclude. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No mapping, nothing selected, excluding the selection. */
    MappingStageElement();

    /** Paints texture through the mapping onto the active surfaces of the set-up's stage that
        isMapped accepts and whose membership in selection differs from excludeSelection, each
        under its world matrix times matrix. False without mapping or set-up. */
    bool renderMappedSurfaces (GraphicsRenderer& renderer, Texture* texture, qel::ObjectSelection& selection, bool excludeSelection, const glm::mat4& matrix);
    /** Whether element passes the element's own filter: exclude differs from whether element is
        selected in elements. */
    bool isMapped (StageElement& element);
    /** The mapping's physical size; (0, 0) without mapping. */
    glm::vec2 getPhysicalSize();
    /** The stage element's helpers, then the mapping's shape as a helper under the world
        matrix. The stage preview paints the content with paintSourceContent. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** The stage preview's painting: the source's content map, rasterized by cache, painted on
        the mapped surfaces with normal blending; nothing without source, map or picture. */
    void paintSourceContent (GraphicsRenderer& renderer, VideoRasterizerCache& cache);

    /** The visitor's visitMappingStageElement. */
    void accept (ElementVisitor& visitor) override;
    /** mapping (the label names it), then the element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The element's label, followed by the mapping's name when one is set. */
    juce::String getDefaultLabel() const override;
    /** When selected: the mapping's shape under the placement. */
    void renderHelpers (GraphicsRenderer& renderer, bool selected) override;

    /** The projection onto the stage. */
    qel::OwnedPointer<Mapping3d> mapping;
    /** The stage elements chosen. */
    qel::Selection<StageElement> elements;
    /** Whether the chosen elements are the ones not painted. */
    qel::Boolean exclude { true };

private:
    Surface3dMappingFragmentColorShader shader;
};

} // namespace vimor
