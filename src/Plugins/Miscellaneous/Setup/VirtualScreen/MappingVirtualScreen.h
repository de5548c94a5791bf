// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/StageDisplaysSelection.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"
#include "Plugins/Miscellaneous/Setup/VirtualScreen/Mapping3dToUVFragmentColorShader.h"

#include <memory>
#include <vector>

namespace graphics
{
class Matrix4d;
}

namespace vimor
{
class ContentMap;

/**
    "3D Virtual Screen": a canvas seen through a 3D mapping (a camera, a video projector, a
    mapping stage element). Every pixel of a content map that feeds an impacted LED screen or
    surface, or a selected fixture type, takes the colour of the canvas where the mapping sees
    that pixel's world position. Per content map the screen keeps a UV map (the canvas position
    of each content-map pixel), redrawn only when what it shows changed, and draws its input
    through it.

    @code
    screen->mapping.set (projector, true);
    setup.virtualScreens.append (screen, true);   // a layer targeting the screen now reaches the LEDs
    @endcode
*/
class MappingVirtualScreen : public VirtualScreen, public CanvasProvider, public StageDisplaysSelection
{
    QEL_OBJECT (MappingVirtualScreen, VirtualScreen)

public:
    /** Draws the UV map of one content map: for each of its pixels covered by a display or a
        fixture type, the canvas coordinates at which the screen's mapping sees it. */
    class ContentMapMappingUVRenderer : public UVRenderer
    {
    public:
        /** A renderer of screen's UV map for map. */
        ContentMapMappingUVRenderer (MappingVirtualScreen& screen, ContentMap& map);

        /** False: no depth buffer. */
        bool handlesElement (Element* element) override;
        /** Changes whenever the mapping, its placement, the selected fixture types, an impacted
            display feeding the content map or its source area's placement changes. */
        std::int64_t getRenderStamp (Element* element, const glm::vec2& size, Texture* input) override;
        /** Draws the fixture types, then the impacted displays of the content map, in (u, v, 1, 1);
            nothing without renderer, content map, mapping or frustum. */
        void renderUV (Element* element) override;

        /** The content map, or null once it is gone. */
        ContentMap* getContentMap() { return contentMap.get(); }
        /** The number of renderUV calls. */
        int getNumRenderUVCalls() const noexcept { return numRenderUVCalls; }

    private:
        MappingVirtualScreen& screen;
        qel::WeakPointer<ContentMap> contentMap;
        Mapping3dToUVFragmentColorShader colorizer;
        int numRenderUVCalls = 0;
    };

    /** Declares mapping, elements, exclude, fixtureTypes, impactedElements (read-only) and
        uvPixelType. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No mapping, every display impacted, 16-bit UV maps; the internal camera with its matrix
        placement. */
    MappingVirtualScreen();
    /** Releases the UV renderers. */
    ~MappingVirtualScreen() override;

    //==============================================================================
    /** When the screen targets element (a content map): the input drawn through the map's UV
        map over the whole target, without depth test or write. */
    void render (GraphicsRenderer& renderer, Element* element, Texture* texture, double opacity, DepthMap* depthMap) override;
    /** The size of the mapping's target when it is a canvas; else (0, 0). */
    glm::vec2 getSize() const override;
    /** The internal camera, following the mapping's frustum and placement; null without mapping
        or when the mapping has no frustum. */
    qel::Object* getCamera() override;
    /** The selection's answer: a content map fed by a selected fixture type or an impacted
        display. */
    bool isTargetOf (Element* element) override;
    /** The selection's content maps, the impacted displays being computed first when empty. */
    void collectTargetedElements (std::set<Element*>& elements) override;
    /** The screen's own canvas, whatever the child. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The screen's own canvas, whatever the child. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** The element's pre-update, then the impacted displays from the set-up's stage. */
    void preUpdate (FrameInformation& frame) override;
    /** A warning "Not any impacted element", else the error "Could not find mapping" or
        "Mapping is not defined", else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** A new uvPixelType on an activated screen drops the UV renderers. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Drops the UV renderers. */
    void deactivate() override;

    /** The renderer of map's UV map, made on first use; renderers of deleted content maps are
        dropped on the way. */
    ContentMapMappingUVRenderer& getUVRenderer (ContentMap& map);
    /** The UV renderers, in creation order. */
    const std::vector<std::unique_ptr<ContentMapMappingUVRenderer>>& getUVRenderers() const noexcept { return uvRenderers; }

    /** The element seen through: it gives the projection frustum and the placement. */
    qel::WeakPointer<Element> mapping;
    /** The pixel format of the UV maps. */
    graphics::PixelType uvPixelType;

private:
    void refreshImpactedDisplays();
    void releaseUVRenderers();
    /** Whether display is an active LED screen or surface whose source area lies in map. */
    static bool feeds (StageDisplay& display, ContentMap& map);

    AffineCamera camera;
    graphics::Matrix4d* cameraMatrix = nullptr;
    std::vector<std::unique_ptr<ContentMapMappingUVRenderer>> uvRenderers;
};

} // namespace vimor
