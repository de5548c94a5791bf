// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperLayerGenerator.h"

#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"

#include <cmath>

namespace vimor
{
namespace
{
// Turns an input texture into a mapped output by drawing a tree of items into a UV map and
// applying that map to the input. preload sets up the three renderers; in each update preUpdate
// stores itemsVersion, and getRawTexture then runs computeTexture. That stored version is the
// stamp by which the UV renderer's last drawing is recognised as current, so it has to be
// refreshed before the texture is requested. Depth targets, the debug view and the custom helper
// pass come in only when items or settings call for them.
bool hasDepthTarget (const graphics::FrameBufferParameters& parameters)
{
    for (int i = 0; i < parameters.renderTargets.size(); ++i)
        if (dynamic_cast<const graphics::DepthRenderTargetParameters*> (parameters.renderTargets[i]) != nullptr)
            return true;
    return false;
}
} // namespace

//==============================================================================
bool Mapper::MapperUVRenderer::handlesElement (Element* element)
{
    // The mapper part is reached by a cast at run time because Mapper is a separate base of the
    // layer and the renderer is handed a plain Element. Elements that are not mappers, and mappers
    // that need no depth, are declined.
    auto* mapper = dynamic_cast<Mapper*> (element);
    return mapper != nullptr && mapper->needsDepth();
}

std::int64_t Mapper::MapperUVRenderer::getRenderStamp (Element*, const glm::vec2&, Texture*)
{
    // The arguments are ignored: the stamp covers the items alone, which is why computeTexture
    // compares the size separately.
    return owner.itemsVersion;
}

void Mapper::MapperUVRenderer::renderUV (Element*)
{
    // Without a renderer nothing is drawn and the draw counter stays as it was.
    auto* renderer = getRenderer();
    if (renderer == nullptr)
        return;
    ++numDraws;
    // Items draw in list order, and each starts from the neutral factor 1.0, so only its own
    // opacity and those of its groups count.
    for (int i = 0; i < owner.items.size(); ++i)
        if (auto* item = owner.items[i]; item != nullptr && isMapperItemOn (*item))
        {
            item->beginProfiling();
            item->renderUV (*renderer, &owner.auxiliaryRenderer, 1.0);
            item->endProfiling();
        }
}

//==============================================================================
Mapper::Mapper() = default;

Mapper::~Mapper()
{
    // The debug texture points at textures that the UV and auxiliary renderers own, so these
    // bindings are dropped before the renderers are released.
    debugTexture.uvMapTexture.set (nullptr, false);
    debugTexture.auxTexture.set (nullptr, false);
    debugTexture.auxDepthMap.set (nullptr, false);
    uvRenderer.release();
    auxiliaryRenderer.release();
    helpersRenderer.release();
}

bool Mapper::needsDepth() const
{
    // Activation is not tested here, so switching a top-level item on or off does not by itself
    // change the render targets.
    for (int i = 0; i < items.size(); ++i)
        if (auto* item = items[i]; item != nullptr && item->needsDepth())
            return true;
    return false;
}

void Mapper::refreshItemsVersion (Element& mapperElement)
{
    // Sums the list's change count and a term for each active item. With 2 list changes and one
    // active item at version 5 the result is 2 + 5 + 166451 = 166458. An inactive item adds
    // nothing, so switching it on moves the sum by its whole term.
    auto version = (std::int64_t) items.getNumChanges();
    for (int i = 0; i < items.size(); ++i)
        if (auto* item = items[i]; item != nullptr && isMapperItemOn (*item))
            version += referencedVersion (*item);

    // Items that draw through the projector redraw whenever it moves or its optics change.
    for (int i = 0; i < items.size(); ++i)
        if (auto* item = items[i]; item != nullptr && item->needsDepth())
        {
            if (auto* projector = mapperElement.findParentOfClass<VideoProjector>())
            {
                // The pointer's own count covers replacing the placement, and the term for the
                // held object covers editing it.
                version += (std::int64_t) projector->placement.getNumChanges();
                if (auto* placement = projector->getPlacement())
                    version += referencedVersion (*placement);
                version += referencedVersion (projector->optics);
            }
            // The projector's share is added once, however many items need depth.
            break;
        }
    itemsVersion = version;
}

Texture* Mapper::computeTexture (Element& mapperElement, Texture* input, const glm::vec2& resolution, const RenderingParameters* parameters)
{
    const bool depthNeeded = needsDepth();
    auto& uvParameters = uvRenderer.getParameters();
    // The UV renderer sets its targets up when it has none: dropping them makes it add the depth
    // target exactly when it is needed.
    if (uvParameters.renderTargets.size() > 0 && hasDepthTarget (uvParameters) != depthNeeded)
        while (uvParameters.renderTargets.size() > 0)
            uvParameters.renderTargets.removeAt (uvParameters.renderTargets.size() - 1, false);

    // Whole pixels are needed for the comparison below: a width of 1920.7 becomes 1920, while the
    // fraction could never equal the integer width and would rule out reuse.
    const glm::vec2 size = glm::floor (resolution);
    // True when the last UV map still holds: no drawing is under way, the stamp matches, targets
    // exist and the size is unchanged. Targets dropped just above for a changed depth need make
    // this false. It does not skip applyUVMap; it only picks the bookkeeping that follows.
    const bool reused = ! uvRenderer.isRendering() && uvRenderer.getLastRenderStamp() == itemsVersion && uvParameters.renderTargets.size() > 0 && (float) uvParameters.width.getValue() == size.x && (float) uvParameters.height.getValue() == size.y;
    if (reused)
    {
        // No item draws this time, so the profile must not go on showing the items as rendered.
        for (int i = 0; i < items.size(); ++i)
            if (auto* item = items[i])
                item->frameProfileRendered.setValue (false);
    }
    else if (depthNeeded)
    {
        // The auxiliary buffer is lent to items while they draw, so it must have the output's size
        // before applyUVMap runs.
        auxiliaryRenderer.setResolution ((int) size.x, (int) size.y);
        auxiliaryRenderer.setGamma (graphics::GammaValue (1.0));
    }

    Texture* result = uvRenderer.applyUVMap (&mapperElement, size, input, nullptr, nullptr);
    if (result == nullptr)
        return nullptr;

    // The check for outputs guards the call to front below, which is undefined on an empty
    // container.
    if (debugDisplay.getValue() && ! uvRenderer.getOutputs().empty())
    {
        auto* resources = uvRenderer.getRenderer() != nullptr ? uvRenderer.getRenderer()->getStandardResources() : nullptr;
        debugTexture.renderableVersion.setValue ((double) itemsVersion);
        debugTexture.uvMapTexture.set (uvRenderer.getOutputs().front().get(), true);
        // Falls back in steps: the auxiliary output, then the standard white texture, then null
        // when there is no renderer to supply one.
        Texture* aux = ! auxiliaryRenderer.getOutputs().empty() ? static_cast<Texture*> (auxiliaryRenderer.getOutputs().front().get())
                       : resources != nullptr                   ? static_cast<Texture*> (&resources->getWhiteTexture())
                                                                : nullptr;
        debugTexture.auxTexture.set (aux, true);
        // The published depth map is used only when a frame buffer exists and its parameters
        // include a depth target; otherwise an empty map is bound, so this slot is not left null.
        debugTexture.auxDepthMap.set (auxiliaryRenderer.getFrameBuffer() != nullptr && hasDepthTarget (auxiliaryRenderer.getParameters())
                                          ? static_cast<DepthMap*> (&auxiliaryRenderer.getPublishedDepthMap())
                                          : static_cast<DepthMap*> (&emptyDepthMap),
                                      true);
        result = &debugTexture;
    }

    // Comes after the debug switch so that helpers land on the texture actually passed on. The old
    // ones are cleared first, or they would pile up on a texture that is kept between frames.
    if (Texture::isHelperDisplayOn())
    {
        result->clearHelpers();
        for (int i = 0; i < items.size(); ++i)
            if (auto* item = items[i]; item != nullptr && isMapperItemOn (*item))
                item->collectHelpers (*result);
    }

    bool customHelpers = false;
    for (int i = 0; i < items.size() && ! customHelpers; ++i)
        if (auto* item = items[i]; item != nullptr && isMapperItemOn (*item))
            customHelpers = item->hasCustomHelpers();
    // Without custom helpers the extra render pass is avoided and the mapped texture is returned
    // directly.
    if (! customHelpers)
        return result;

    helpersRenderer.configure (parameters != nullptr ? *parameters : defaultParameters, size, false, false);
    // If the helper buffer cannot be prepared, the picture is still delivered, just without custom
    // helpers.
    if (! helpersRenderer.prepareFrameBuffer())
        return result;
    helpersRenderer.beginRender ({ 0.0f, 0.0f, 0.0f, 1.0f }, false);
    auto* renderer = helpersRenderer.getRenderer();
    renderer->clearHelpers();
    // The mapped picture goes in first, so that the helpers drawn next lie on top of it.
    renderer->renderTexture (result, 1.0f);
    for (int i = 0; i < items.size(); ++i)
        if (auto* item = items[i]; item != nullptr && isMapperItemOn (*item))
            item->renderCustomHelpers (*renderer);
    if (auto* output = helpersRenderer.finishRenderAndGetOutput (itemsVersion))
        return output;
    return result;
}

//==============================================================================
void MapperLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperLayerGenerator::input, "OwnedPointer(LayerGenerator)", "input",
                { { "default", "=> 'TestPatternLayerGenerator void" }, { "displayInElementTree", "True" } });
    // The member pointers are cast because debugDisplay and items are inherited: in C++ the type
    // of such an expression names the base class that declares the member, not the class written
    // in it.
    c.variable (static_cast<qel::Boolean MapperLayerGenerator::*> (&MapperLayerGenerator::debugDisplay), "Boolean", "debugDisplay", { { "advanced", "True" } });
    c.variable (static_cast<qel::OwnedVector<MapperItem> MapperLayerGenerator::*> (&MapperLayerGenerator::items), "OwnedVector(MapperItem)", "items",
                { { "default", "{=> 'FullMapperItem void}" } });
}

MapperLayerGenerator::MapperLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // These two members come from the Mapper base and get the layer as their parent here. Items
    // depend on that chain to find their enclosing mapper, and so does the walk in
    // getCanvasOfDescendant.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &debugDisplay, &items })
        member->setParent (this);
}

MapperLayerGenerator::~MapperLayerGenerator() = default;

Texture* MapperLayerGenerator::getRawTexture()
{
    auto* source = input.get();
    if (source == nullptr)
        return nullptr;
    auto* texture = source->getTexture();
    // Sizes are cut to whole pixels before the test, so a width of 0.9 counts as 0 and yields no
    // texture.
    const glm::vec2 size = glm::floor (getResolution());
    if (texture == nullptr || size.x <= 0.0f || size.y <= 0.0f)
        return nullptr;
    return computeTexture (*this, texture, size, getRenderingParameters());
}

void MapperLayerGenerator::preUpdate (FrameInformation& frame)
{
    // Must come before the texture is requested: computeTexture uses the stored itemsVersion and
    // does not recompute it, so without this call item edits would leave the old UV map in place.
    refreshItemsVersion (*this);
    ConfigurableResolutionLayerGenerator::preUpdate (frame);
}

std::int64_t MapperLayerGenerator::computeContentVersion()
{
    auto version = ConfigurableResolutionLayerGenerator::computeContentVersion();
    // The list's count covers adding and removing modifiers, while the loop covers edits to the
    // active ones. Edits to an inactive modifier leave the version alone.
    version += (std::int64_t) modifiers.getNumChanges();
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers[i]; modifier != nullptr && modifier->activation.getValue() != qel::ActivationState::inactive)
            version += referencedVersion (*modifier);
    // Counted in two parts, so that both swapping the input and a change within it alter the
    // version.
    version += (std::int64_t) input.getNumChanges();
    if (auto* source = input.get())
        version += referencedVersion (*source);
    return version + getItemsVersion();
}

void MapperLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The pointer is declared as well as the source's own dependencies, so replacing the input is
    // noticed and not only edits to it.
    declarator.declareDependency (&input);
    if (auto* source = input.get())
        source->declareVariableDependencies (declarator);
    ConfigurableResolutionLayerGenerator::declareVariableDependencies (declarator);
}

bool MapperLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    // A missing input is reported before the inherited checks, which are then not run.
    if (input.get() == nullptr)
    {
        result.setError ("No input");
        return false;
    }
    return ConfigurableResolutionLayerGenerator::checkValidity (result);
}

juce::String MapperLayerGenerator::getDefaultLabel() const
{
    // An input labelled Clip gives "Mapper Clip"; without an input the inherited label is used.
    if (auto* source = input.get())
        return "Mapper " + source->getFriendlyName();
    return ConfigurableResolutionLayerGenerator::getDefaultLabel();
}

bool MapperLayerGenerator::preload()
{
    const auto name = getDisplayName (256);
    uvRenderer.initialize (getGraphicsContext(), this, name + " Mapper", false);
    auxiliaryRenderer.initialize (getGraphicsContext(), this, name + " Mapper Aux", false);
    helpersRenderer.initialize (getGraphicsContext(), this, name + " Custom Helpers", false);
    auto& helperTargets = helpersRenderer.getParameters();
    // The colour target is added only when the list is empty, so a repeated preload does not
    // append a second one.
    if (helperTargets.renderTargets.size() == 0)
        helperTargets.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, graphics::PixelType::clamped8Bits, true, true,
                                            graphics::CubeFace::positiveX);
    return ConfigurableResolutionLayerGenerator::preload();
}

void MapperLayerGenerator::unload()
{
    // Mirrors preload: there the renderers are set up before the base class loads, and here they
    // are released after it has unloaded.
    ConfigurableResolutionLayerGenerator::unload();
    uvRenderer.release();
    auxiliaryRenderer.release();
    helpersRenderer.release();
}

Canvas* MapperLayerGenerator::getCanvasOfDescendant (qel::Object* object)
{
    // Whatever lies in the item list is measured on the input's canvas. The climb from object
    // stops at the list itself; objects elsewhere in the layer, or a layer without an input, get
    // the inherited answer.
    if (auto* source = input.get(); source != nullptr)
        for (const qel::Object* o = object; o != nullptr; o = o->getParent())
            if (o == &items)
                return source;
    return ConfigurableResolutionLayerGenerator::getCanvasOfDescendant (object);
}

bool MapperLayerGenerator::announcesCanvasChanges() const
{
    return false;
}

} // namespace vimor
