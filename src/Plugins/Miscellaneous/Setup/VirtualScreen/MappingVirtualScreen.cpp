// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/VirtualScreen/MappingVirtualScreen.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureType.h"
#include "Libraries/VimorSDK/Project/Stage/LedScreen.h"
#include "Libraries/VimorSDK/Project/Stage/Surface.h"

namespace vimor
{
namespace
{
/** The adder of referenced elements' content versions. */
constexpr std::int64_t referenceSalt = 166451;

/** A member of the selection part as a member of the screen, for declaring it. */
template <class M>
M MappingVirtualScreen::*selectionMember (M StageDisplaysSelection::*member)
{
    // A pointer to a base member converts implicitly to a pointer to a derived member, so the
    // declarations below see MappingVirtualScreen as the owner of members that belong to
    // StageDisplaysSelection.
    return member;
}
} // namespace

//==============================================================================
MappingVirtualScreen::ContentMapMappingUVRenderer::ContentMapMappingUVRenderer (MappingVirtualScreen& owner, ContentMap& map) : screen (owner), contentMap (&map)
{
}

bool MappingVirtualScreen::ContentMapMappingUVRenderer::handlesElement (Element*)
{
    return false;
}

// Sums the change counters and content versions of what renderUV draws from, so a change in one of
// them moves the stamp and the UV map is redrawn. An input that renderUV starts to read has to be
// added here as well, or its changes would leave the old map in use.
std::int64_t MappingVirtualScreen::ContentMapMappingUVRenderer::getRenderStamp (Element*, const glm::vec2&, Texture*)
{
    auto stamp = (std::int64_t) (screen.mapping.getNumChanges() + screen.uvPixelType.getNumChanges());
    if (auto* target = screen.mapping.get())
    {
        glm::mat4 world (1.0f);
        // The salt counts only when a frustum is found, so gaining or losing one shifts the stamp
        // even at content version 0: the sum then grows by 166451 instead of by nothing.
        if (auto* frustum = getProjectionFrustum (*target, world))
            stamp += frustum->getContentVersion() + referenceSalt;
        if (auto* stageElement = dynamic_cast<StageElement*> (target))
            stamp += (std::int64_t) stageElement->worldMatrix.getNumChanges();
        else if (auto* camera = dynamic_cast<Camera*> (target))
        {
            // A camera's placement is followed through the world matrix of the nearest Renderable
            // above it; the break keeps ancestors farther up out of the sum. The camera's own
            // placement is added after the walk.
            for (auto* o = camera->getParent(); o != nullptr; o = o->getParent())
                if (auto* holder = dynamic_cast<Renderable*> (o))
                {
                    stamp += (std::int64_t) holder->worldMatrix.getNumChanges();
                    break;
                }
            if (auto* placement = camera->placement.get())
                stamp += (std::int64_t) placement->getNumChanges();
        }
    }
    for (int i = 0; i < screen.fixtureTypes.size(); ++i)
        if (auto* type = screen.fixtureTypes.get (i))
            stamp += type->getContentVersion();
    // Only displays that feed this content map count, so moving a display on another map does not
    // redraw this one. feeds has already ruled out a null source area, which the dereference below
    // relies on.
    if (auto* map = contentMap.get())
        for (int i = 0; i < screen.impactedElements.size(); ++i)
            if (auto* display = screen.impactedElements.get (i); display != nullptr && feeds (*display, *map))
                stamp += display->getContentVersion() + (std::int64_t) display->getSourceArea()->placementTransform.getNumChanges();
    return stamp;
}

void MappingVirtualScreen::ContentMapMappingUVRenderer::renderUV (Element*)
{
    // Counted before the early returns, so calls that draw nothing are included.
    ++numRenderUVCalls;
    auto* renderer = getRenderer();
    auto* map = contentMap.get();
    auto* target = screen.mapping.get();
    if (renderer == nullptr || map == nullptr || target == nullptr)
        return;
    // Starts as the identity and receives the placement of the mapping from getProjectionFrustum.
    glm::mat4 world (1.0f);
    auto* frustum = getProjectionFrustum (*target, world);
    if (frustum == nullptr)
        return;
    colorizer.mapping.set (frustum, true);
    // world leads from the mapping's space to the world, while the colorizer needs the opposite
    // way. For a mapping moved to x = 5 without rotation, the inverse takes the world position x =
    // 5 to x = 0.
    colorizer.mappingInverseMatrix.setMatrix (glm::inverse (world));

    renderer->pushDepthState (false, false);
    // The colours written are coordinates, so they must replace each other and not mix: half of u
    // = 0.2 and half of u = 0.8 would give 0.5, a canvas position neither display has. With depth
    // off as well, the order of drawing decides, and an impacted display overwrites a fixture type
    // on the same pixel.
    renderer->pushBlendingMode (BlendingMode::replace);
    for (int i = 0; i < screen.fixtureTypes.size(); ++i)
        if (auto* type = screen.fixtureTypes.get (i))
            type->renderOnContentMap (*renderer, *map, colorizer);
    for (int i = 0; i < screen.impactedElements.size(); ++i)
        if (auto* display = screen.impactedElements.get (i); display != nullptr && feeds (*display, *map))
            display->renderOnContentMap (*renderer, colorizer);
    // Popped in the reverse order of the pushes. The early returns all stand before the first
    // push, which keeps both stacks balanced.
    renderer->popBlendingMode();
    renderer->popDepthState();
}

//==============================================================================
void MappingVirtualScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MappingVirtualScreen::mapping, "WeakPointer(Element)", "mapping", { { "defaultValueWidget", "\"ElementWithMappingWeakPointerDefaultWidget\"" } });
    c.variable (selectionMember (&StageDisplaysSelection::elements), "Selection(StageElement)", "elements");
    // With the default True, elements lists what to leave out, so an empty selection leaves every
    // display impacted.
    c.variable (selectionMember (&StageDisplaysSelection::exclude), "Boolean", "exclude", { { "default", "True" } });
    c.variable (selectionMember (&StageDisplaysSelection::fixtureTypes), "Selection(FixtureType)", "fixtureTypes");
    // Read-only because the list is computed from the stage by refreshImpactedDisplays, not chosen
    // by the user.
    c.readOnlyVariable (selectionMember (&StageDisplaysSelection::impactedElements), "Selection(StageDisplay)", "impactedElements");
    c.variable (&MappingVirtualScreen::uvPixelType, "PixelType", "uvPixelType",
                { { "default", "\"clamped16Bits\"" }, { "advanced", "True" }, { "friendlyName", "\"UV Pixel Type\"" } });
}

MappingVirtualScreen::MappingVirtualScreen() : uvPixelType (graphics::PixelType::clamped16Bits)
{
    qel::parentDeclaredMembers (*this);
    StageDisplaysSelection::setParent (this);

    // The placement class is found by name at run time. If it is not registered or does not make a
    // Placement3d, cameraMatrix stays null and getCamera skips the matrix.
    if (auto* cls = qel::findClassByName ("Matrix3dPlacement"))
        if (auto* placement = dynamic_cast<Placement3d*> (cls->createObject (nullptr)))
        {
            camera.placement.set (placement, true);
            // Points at the matrix variable of the placement set just above, so it has to be
            // looked up again if camera.placement is ever given another object.
            cameraMatrix = dynamic_cast<graphics::Matrix4d*> (placement->findVariable ("matrix"));
        }
}

MappingVirtualScreen::~MappingVirtualScreen()
{
    // Done while the screen's members still exist, since each renderer holds a reference to the
    // screen.
    releaseUVRenderers();
}

//==============================================================================
bool MappingVirtualScreen::feeds (StageDisplay& display, ContentMap& map)
{
    // Other kinds of display are refused even when active: only LED screens and surfaces are drawn
    // into the UV map one by one, while fixtures come in through their fixture types.
    if (! isActivationOn (display) || (dynamic_cast<LedScreen*> (&display) == nullptr && dynamic_cast<Surface*> (&display) == nullptr))
        return false;
    auto* area = display.getSourceArea();
    // Compares identity, so a source area outside any content map, for which the search gives
    // null, never matches.
    return area != nullptr && area->findContentMap() == &map;
}

void MappingVirtualScreen::render (GraphicsRenderer& renderer, Element* element, Texture* texture, double, DepthMap*)
{
    auto* map = dynamic_cast<ContentMap*> (element);
    if (map == nullptr || ! isTargetOf (element))
        return;
    // The UV map gets the resolution of the content map's rasterizer, which gives each pixel of
    // the content map its own canvas position. When applyUVMap returns null, the target is left
    // untouched.
    auto& uv = getUVRenderer (*map);
    if (auto* drawn = uv.applyUVMap (this, map->rasterizer.getResolution(), texture, nullptr, nullptr))
    {
        renderer.pushDepthState (false, false);
        renderer.renderTexture (drawn, 1.0f);
        renderer.popDepthState();
    }
}

MappingVirtualScreen::ContentMapMappingUVRenderer& MappingVirtualScreen::getUVRenderer (ContentMap& map)
{
    ContentMapMappingUVRenderer* found = nullptr;
    // One pass both searches and drops renderers whose content map is gone. The loop does not stop
    // at a match, so the dead entries behind it are dropped too, and it advances only when nothing
    // was erased because erase already returns the next position.
    for (auto it = uvRenderers.begin(); it != uvRenderers.end();)
    {
        auto* held = (*it)->getContentMap();
        if (held == nullptr)
        {
            (*it)->release();
            it = uvRenderers.erase (it);
            continue;
        }
        // Keeps the address of the renderer, not the iterator, since a later erase moves the
        // vector's elements but not the objects they own.
        if (held == &map)
            found = it->get();
        ++it;
    }
    if (found != nullptr)
        return *found;

    // The UV renderer base's target, in the chosen format: coverage lives in blue, so the map has
    // no alpha that filtering could divide by.
    auto made = std::make_unique<ContentMapMappingUVRenderer> (*this, map);
    // The pixel type is fixed here, before initialize, which is why childChanged has to discard
    // the renderers when uvPixelType changes.
    made->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::color, uvPixelType.get(), true, true,
                                                graphics::CubeFace::positiveX);
    made->initialize (getGraphicsContext(), this, getFriendlyName() + " - " + map.getFriendlyName(), false);
    uvRenderers.push_back (std::move (made));
    // The reference outlives growth of the vector, but ends with releaseUVRenderers or with the
    // first call made after the content map is deleted.
    return *uvRenderers.back();
}

void MappingVirtualScreen::releaseUVRenderers()
{
    for (auto& renderer : uvRenderers)
        renderer->release();
    uvRenderers.clear();
}

//==============================================================================
glm::vec2 MappingVirtualScreen::getSize() const
{
    // The weak pointer resolves its target lazily, hence the cast.
    auto* target = const_cast<qel::WeakPointer<Element>&> (mapping).get();
    // Casts across from Element to Canvas; a null target also fails the cast and ends at (0, 0).
    if (auto* canvas = dynamic_cast<Canvas*> (target))
        return canvas->getSize();
    return { 0.0f, 0.0f };
}

// Brings the internal camera up to date on each call and returns that same object, so the caller
// sees the mapping as it was at the latest call.
qel::Object* MappingVirtualScreen::getCamera()
{
    auto* target = mapping.get();
    if (target == nullptr)
        return nullptr;
    glm::mat4 world (1.0f);
    auto* frustum = getProjectionFrustum (*target, world);
    if (frustum == nullptr)
        return nullptr;
    if (cameraMatrix != nullptr)
        cameraMatrix->setMatrix (world);
    // A frustum of the same class is overwritten in place, which keeps the object others may hold.
    // A different class needs a clone, and in both cases the target's own frustum stays apart from
    // the camera's.
    auto* own = camera.frustum.get();
    if (own != nullptr && own->getClass() == frustum->getClass())
        frustum->copyTo (*own);
    else
        camera.frustum.set (frustum->clone (nullptr), true);
    return &camera;
}

bool MappingVirtualScreen::isTargetOf (Element* element)
{
    return StageDisplaysSelection::isTargetOf (element);
}

void MappingVirtualScreen::collectTargetedElements (std::set<Element*>& elements)
{
    // A caller may ask before the first preUpdate has filled the list, and the selection would
    // then miss the content maps of the displays.
    if (impactedElements.size() == 0)
        refreshImpactedDisplays();
    StageDisplaysSelection::collectTargetedElements (elements);
}

Canvas* MappingVirtualScreen::getCanvasOf (qel::Object*)
{
    return this;
}

Canvas* MappingVirtualScreen::getCanvasOfDescendant (qel::Object*)
{
    return this;
}

void MappingVirtualScreen::refreshImpactedDisplays()
{
    // Without a stage the list keeps its previous content.
    if (auto* stage = findStage (this))
        refreshImpactedElements (stage);
}

void MappingVirtualScreen::preUpdate (FrameInformation& frame)
{
    VirtualScreen::preUpdate (frame);
    refreshImpactedDisplays();
}

bool MappingVirtualScreen::checkValidity (qel::SuccessStatus& result)
{
    // The first failure ends the check, so an empty selection hides a missing mapping, and the
    // base is asked only when selection and mapping are both usable. The warning returns false
    // just like the errors.
    if (impactedElements.size() == 0)
    {
        result.setWarning ("Not any impacted element");
        return false;
    }
    if (auto* target = mapping.get())
    {
        glm::mat4 world (1.0f);
        if (getProjectionFrustum (*target, world) == nullptr)
        {
            result.setError ("Could not find mapping");
            return false;
        }
    }
    else
    {
        result.setError ("Mapping is not defined");
        return false;
    }
    return VirtualScreen::checkValidity (result);
}

void MappingVirtualScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    // Existing UV maps keep the format they were made with. Once dropped, getUVRenderer makes them
    // again in the new format at the next render.
    if (child == &uvPixelType && isActive())
        releaseUVRenderers();
    VirtualScreen::childChanged (child, origin);
}

void MappingVirtualScreen::deactivate()
{
    // The renderers go before the base deactivates; a later render makes them again on demand.
    releaseUVRenderers();
    VirtualScreen::deactivate();
}

} // namespace vimor
