// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Renderer/UVRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperDebugTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItem.h"

namespace vimor
{
/**
    What a mapper is besides an element: its items, a UV renderer that lets them draw the UV map
    only when they changed, an auxiliary frame buffer lent to items for off-screen passes, the
    debug view of the map and a frame buffer for the items' custom helpers.
*/
class Mapper
{
public:
    /** Draws a mapper's UV map: the items, in order, with the auxiliary frame buffer as context. */
    class MapperUVRenderer : public UVRenderer
    {
    public:
        /** The renderer of owner's map. */
        explicit MapperUVRenderer (Mapper& owner) : owner (owner) {}
        /** Whether element is a mapper some item of which needs depth. */
        bool handlesElement (Element* element) override;
        /** The mapper's items version. */
        std::int64_t getRenderStamp (Element* element, const glm::vec2& size, Texture* input) override;
        /** Every active item draws itself, profiled, at opacity 1. */
        void renderUV (Element* element) override;

        /** How many times the map has been drawn. */
        int getNumDraws() const noexcept { return numDraws; }

    private:
        Mapper& owner;
        int numDraws = 0;
    };

    /** No items; the owner parents and declares them. */
    Mapper();
    /** Releases the frame buffers. */
    ~Mapper();

    /** Whether some item, active or not, needs a depth buffer. */
    bool needsDepth() const;
    /** Recomputes the items version: the items list's changes plus every active item's version,
        and, when an item needs depth, the enclosing projector's placement and optics. */
    void refreshItemsVersion (Element& mapperElement);
    /** The input read through the UV map at resolution (the debug view instead while
        debugDisplay is on; over it the items' custom helpers); null without UV map. */
    Texture* computeTexture (Element& mapperElement, Texture* input, const glm::vec2& resolution, const RenderingParameters* parameters);

    /** The items version, the UV renderer's render stamp. */
    std::int64_t getItemsVersion() const noexcept { return itemsVersion; }
    /** The UV renderer. */
    MapperUVRenderer& getUVRenderer() noexcept { return uvRenderer; }
    /** The frame buffer lent to items as render context. */
    FrameBufferRenderer& getAuxiliaryRenderer() noexcept { return auxiliaryRenderer; }
    /** The frame buffer of the custom-helpers pass. */
    FrameBufferRenderer& getHelpersRenderer() noexcept { return helpersRenderer; }
    /** The debug view. */
    MapperDebugTexture& getDebugTexture() noexcept { return debugTexture; }

    /** The items, drawn in order. */
    qel::OwnedVector<MapperItem> items;
    /** Shows the UV map instead of the mapped input. */
    qel::Boolean debugDisplay;

protected:
    /** The UV map's renderer. */
    MapperUVRenderer uvRenderer { *this };
    /** Lent to items for off-screen passes. */
    FrameBufferRenderer auxiliaryRenderer;
    /** The custom-helpers pass. */
    FrameBufferRenderer helpersRenderer;
    /** The debug view. */
    MapperDebugTexture debugTexture;
    /** Quality of the helpers pass when the canvas gives none. */
    RenderingParameters defaultParameters;
    /** Depth used by the debug view when the auxiliary pass has none. */
    EmptyDepthMap emptyDepthMap;

private:
    std::int64_t itemsVersion = 0;
};

/**
    Surface mapping inside a processor composition or a 2D virtual screen: every frame the input
    is read through a UV map that the items draw when they change.

    @code
    auto* mapper = qel::findClassByName ("MapperLayerGenerator")->createObject (nullptr);
    @endcode
*/
class MapperLayerGenerator : public ConfigurableResolutionLayerGenerator, public Mapper
{
    /** Declares input, debugDisplay and items. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MapperLayerGenerator, ConfigurableResolutionLayerGenerator);
    /** Members parented; input and items come from the declared defaults. */
    MapperLayerGenerator();
    /** Releases the frame buffers. */
    ~MapperLayerGenerator() override;

    /** Null without input, without input picture or with an empty canvas; else the input read
        through the UV map. */
    Texture* getRawTexture() override;
    /** Refreshes the items version, then the generator's pre-update. */
    void preUpdate (FrameInformation& frame) override;
    /** The element's version, the modifiers', the input's and the items version. */
    std::int64_t computeContentVersion() override;
    /** Declares input and the input's own dependencies, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** "No input" without input; else the element's validity. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** "Mapper " + the input's friendly name when there is an input; else the element's. */
    juce::String getDefaultLabel() const override;
    /** Binds and names the three frame buffers, then the generator's preload. */
    bool preload() override;
    /** Releases the three frame buffers, then the generator's unload. */
    void unload() override;
    /** Inside items while there is an input: the input's canvas; else the default. */
    Canvas* getCanvasOfDescendant (qel::Object* object) override;
    /** False: its answers follow its items' areas. */
    bool announcesCanvasChanges() const override;

    /** The generator whose picture is mapped. */
    qel::OwnedPointer<LayerGenerator> input;
};

} // namespace vimor
