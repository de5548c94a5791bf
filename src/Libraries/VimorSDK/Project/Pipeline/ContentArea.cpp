// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Identity within 1e-9 per element, compared in single precision as the matrix is stored.
bool isIdentityMatrix (const glm::mat4& m)
{
    // Near 1 neighbouring floats lie about 6e-8 or more apart, so a diagonal element passes only
    // when it is exactly 1; the tolerance leaves room only for tiny values off the diagonal.
    constexpr float tolerance = 1e-9f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs (m[c][r] - (c == r ? 1.0f : 0.0f)) > tolerance)
                return false;
    return true;
}

// Every surface and LED screen of the visited tree whose source is the area, in visiting order.
class GetStageElementsConnectedToAreaVisitor : public DefaultElementVisitor
{
public:
    GetStageElementsConnectedToAreaVisitor (ContentArea& area, std::vector<StageDisplay*>& found) : area (area), found (found) {}

    void visitSurface (Element& surface) override
    {
        add (surface);
        // The default visit goes on after the element is recorded, so displays nested below it are
        // found too.
        DefaultElementVisitor::visitSurface (surface);
    }
    void visitLedScreen (Element& screen) override
    {
        add (screen);
        DefaultElementVisitor::visitLedScreen (screen);
    }

private:
    void add (Element& element)
    {
        // The source must be this very area; a display fed by an area nested in it is not listed.
        if (auto* display = dynamic_cast<StageDisplay*> (&element); display != nullptr && display->getSourceArea() == &area)
            found.push_back (display);
    }

    ContentArea& area;
    std::vector<StageDisplay*>& found;
};

// An object lies under itself. A null ancestor gives false, because the walk stops before
// comparing null, so an area without a placement needs no extra test.
bool liesUnder (const qel::Object* object, const qel::Object* ancestor)
{
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (o == ancestor)
            return true;
    return false;
}
} // namespace

void ContentArea::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ContentArea::isDefaultTarget, "Boolean", "isDefaultTarget", { { "advanced", "True" } });
    c.variable (&ContentArea::resolution, "InheritableImageResolution", "resolution", { { "reslim", "\"content\"" } });
    c.variable (&ContentArea::displayHelperWireframe, "Boolean", "displayHelperWireframe", { { "default", "True" } });
    c.variable (&ContentArea::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" } });
    c.readOnlyVariable (&ContentArea::placementTransform, "Homogeneous2dTransform", "placementTransform", { { "advanced", "True" } });
    c.variable (&ContentArea::masks, "OwnedVector(Mask)", "masks");
    c.variable (&ContentArea::areas, "OwnedVector(ContentArea)", "areas");
}

ContentArea::ContentArea()
{
    whiteTexture.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    qel::parentDeclaredMembers (*this);
    // These four are not declared in declareVariables, so they get their parent by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &extractedTexture, &extractionTransform, &clippingModifier, &whiteTexture })
        member->setParent (this);
}

ContentArea::~ContentArea()
{
    if (maskRenderer != nullptr)
        maskRenderer->release();
}

//==============================================================================
ContentArea* ContentArea::getParentArea() const
{
    // A nested area is held by its parent's areas vector, so the direct owner can be that vector;
    // one step further up is the area or, for an outermost one, something else, which gives null.
    auto* owner = getParent();
    if (qel::dynamicCast<qel::ObjectOwnedVector> (owner) != nullptr)
        owner = owner->getParent();
    return dynamic_cast<ContentArea*> (owner);
}

ContentMap* ContentArea::findContentMap() const
{
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* map = dynamic_cast<ContentMap*> (o))
            return map;
    return nullptr;
}

Placement2d* ContentArea::getPlacement() const
{
    return placement.get();
}

Transform2d* ContentArea::getPlacementTransform() const
{
    auto* p = getPlacement();
    return p != nullptr ? p->getTransform2d() : nullptr;
}

// The space in which the placement is expressed: the parent area when nested, else the map's
// rasterizer. getSize and getAspectRatio build on it, level by level.
Canvas* ContentArea::getSourceCanvas() const
{
    if (auto* parent = getParentArea())
        return parent;
    if (auto* map = findContentMap())
        return &map->rasterizer;
    return nullptr;
}

// Recurses up to the outermost area, which takes the map's rasterized texture; each level on the
// way back cuts its own part out of the result. An inactive area at one level therefore leaves
// those below it without a texture. The area has a single extractedTexture, so a later call
// changes the one returned before.
Texture* ContentArea::getContentTexture (VideoRasterizerCache& cache, bool pixelized)
{
    if (! isActivationOn (*this))
        return nullptr;
    Texture* source = nullptr;
    if (auto* parent = getParentArea())
        source = parent->getContentTexture (cache, pixelized);
    else if (auto* map = findContentMap())
        source = cache.getRasterizedTexture (&map->rasterizer, pixelized, false);
    if (source == nullptr)
        return nullptr;
    auto* p = getPlacement();
    if (p == nullptr)
        return source;
    // For example, a scale of 0.5 with an offset of 0.25 sends the area's 0 to 0.25 and its 1 to
    // 0.75 of the source, so the middle half is shown. An identity matrix needs no extraction and
    // returns the source itself.
    const glm::mat4 m = p->getMatrix();
    if (isIdentityMatrix (m))
        return source;
    // The placement maps the area's square into its source's, which is the lookup an extraction
    // makes: the forward matrix, not the inverse that places a layer.
    extractionTransform.matrix.setMatrix (matrix4dToHomogeneous2d (m));
    extractedTexture.texture.set (source, true);
    extractedTexture.transform.set (&extractionTransform, true);
    return &extractedTexture;
}

Texture* ContentArea::getMaskTexture()
{
    // Before preload and after unload there is no renderer, and white stands for an area without
    // masks.
    if (maskRenderer == nullptr)
        return &getWhiteTexture();
    LayerModifierInput input;
    input.canvas = this;
    auto* mask = maskRenderer->combineMasks (input, masks, 1.0);
    return mask != nullptr ? mask : &getWhiteTexture();
}

void ContentArea::collectHelpers (HelpersHost& host)
{
    // Registered before the push because renderHelpers pushes the placement itself; under the
    // pushed matrix it would be applied twice. The masks and child areas that follow are expressed
    // inside this area and do need it.
    host.helper (this);
    auto* p = getPlacement();
    if (p != nullptr)
        host.pushWindowMatrix (p->getMatrix());
    for (auto* element : masks.getElements())
        if (auto* mask = dynamic_cast<Mask*> (element); mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
    for (int i = 0; i < areas.size(); ++i)
        if (auto* child = dynamic_cast<ContentArea*> (areas.getElement (i)); child != nullptr && isActivationOn (*child))
            child->collectHelpers (host);
    if (auto* setup = findSetup (this))
        setup->stage.collectDisplayingElements (host, *this);
    // Tests the same local pointer as the push, so the two stay paired.
    if (p != nullptr)
        host.popWindowMatrix();
}

//==============================================================================
void ContentArea::accept (ElementVisitor& visitor)
{
    visitor.visitContentArea (*this);
}

// The frame number differs from frame to frame, so whoever compares versions treats an area as
// changed each frame.
std::int64_t ContentArea::computeContentVersion()
{
    return getFrameNumber();
}

bool ContentArea::preload()
{
    // The renderer is created once and kept, while initialize runs on each call with the current
    // context and display name.
    if (maskRenderer == nullptr)
        maskRenderer = std::make_unique<MaskRenderer>();
    maskRenderer->initialize (getGraphicsContext(), this, getDisplayName (-1) + " Mask", false);
    return true;
}

void ContentArea::unload()
{
    if (maskRenderer == nullptr)
        return;
    maskRenderer->release();
    maskRenderer.reset();
}

bool ContentArea::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // declareVariables has no variable of this name; returning true accepts it in a document being
    // loaded and drops its value.
    if (name == "enable3d")
        return true;
    return Element::loadVariable (importer, name);
}

bool ContentArea::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // An outermost area does not let its resolution be edited; a nested one follows the Element
    // rule.
    if (variable == &resolution && getParentArea() == nullptr)
        return false;
    return Element::isVariableEditable (variable, declarator);
}

bool ContentArea::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // An outermost area hides its placement, which is offered only for an area lying inside
    // another.
    if (variable == &placement)
        return getParentArea() != nullptr;
    return Element::isVariableVisible (variable, declarator);
}

//==============================================================================
glm::vec2 ContentArea::getSize() const
{
    auto* source = getSourceCanvas();
    if (source == nullptr)
        return { 0.0f, 0.0f };
    auto* transform = getPlacementTransform();
    // A source of 4 by 2 with a placement scale of 0.5 and 0.25 gives 2 by 0.5. Without a source
    // the size is zero, without a transform it is the source's own.
    return source->getSize() * (transform != nullptr ? transform->getScale() : glm::vec2 (1.0f));
}

glm::vec2 ContentArea::getResolution() const
{
    return { (float) resolution.width.getValue(), (float) resolution.height.getValue() };
}

float ContentArea::getAspectRatio() const
{
    auto* source = getSourceCanvas();
    if (source == nullptr)
        return 1.0f;
    auto* transform = getPlacementTransform();
    const glm::vec2 scale = transform != nullptr ? transform->getScale() : glm::vec2 (1.0f);
    // Agrees with getSize: a source ratio of 2 with the scale 0.5 and 0.25 gives 2 * 2 = 4, the
    // ratio of 2 by 0.5.
    return source->getAspectRatio() * (scale.x / scale.y);
}

// Builds the path from the outside in. In a map called "Main", the outermost area yields just
// "Main", without its own name, and an area "Left" nested in it yields "Main -> Left". The text
// replaces what out held, and the returned reference is out itself.
juce::String& ContentArea::getTargetName (juce::String& out)
{
    auto* parent = getParentArea();
    if (parent == nullptr)
        parent = findParentOfClass<ContentArea>();
    if (parent != nullptr)
    {
        parent->getTargetName (out);
        out << " -> " << getFriendlyName();
    }
    else if (auto* map = findContentMap())
        out = map->getFriendlyName();
    else
        out = getFriendlyName();
    return out;
}

// Returns a reference, either to the map's own value, which lives as long as the map, or to the
// static fallback.
const graphics::GammaValue& ContentArea::getRenderingGamma()
{
    if (auto* map = findContentMap())
        return map->rasterizer.quality.gammaValue;
    static const graphics::GammaValue standard (2.2);
    return standard;
}

bool ContentArea::isTargetOf (Element* element)
{
    return element == findContentMap();
}

void ContentArea::collectTargetedElements (std::set<Element*>& elements)
{
    if (auto* map = findContentMap())
        elements.insert (map);
}

// Returns false without drawing when element is not the area's map. Otherwise the layer is drawn
// with the area's matrix as window matrix and clipped by the area's square and masks.
bool ContentArea::renderInto (GraphicsRenderer& renderer, Element* element, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap*)
{
    if (element != findContentMap())
        return false;
    const glm::mat4 h = homogeneous2dToMatrix4d (placementTransform.matrix.getMatrix());
    renderer.pushWindowMatrix (h);
    // Window positions (the unit square, y down, in normalised device coordinates) back to the
    // area's unit square.
    const glm::mat4 toDevice (glm::vec4 (2, 0, 0, 0), glm::vec4 (0, -2, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (-1, 1, 0, 1));
    // With h as identity, the area's corner (0, 0) goes to device (-1, 1) and (1, 1) to (1, -1);
    // the inverse brings the device centre (0, 0) back to (0.5, 0.5). The modifier is filled in
    // before it is pushed.
    clippingModifier.inverseWindowMatrix.setMatrix (glm::inverse (toDevice * h));
    clippingModifier.maskTexture.set (getMaskTexture(), true);
    renderer.pushFragmentModifier (&clippingModifier);
    layerRenderer.draw (renderer, texture, opacity);
    // Popped in the reverse order of the pushes, so the renderer is left as it was found.
    renderer.popFragmentModifier();
    renderer.popWindowMatrix();
    return true;
}

Canvas* ContentArea::getCanvasOf (qel::Object* object)
{
    // The placement positions the area within its source, so it belongs to the canvas outside. The
    // nearest provider above is asked about this area, not about object: a parent area then
    // answers with itself. Everything else lies on this area's own canvas.
    if (object != nullptr && (object == &placement || liesUnder (object, placement.get())))
    {
        for (auto* o = getParent(); o != nullptr; o = o->getParent())
            if (auto* provider = dynamic_cast<CanvasProvider*> (o))
                return provider->getCanvasOf (this);
        return nullptr;
    }
    return this;
}

Canvas* ContentArea::getCanvasOfDescendant (qel::Object* object)
{
    return getCanvasOf (object);
}

bool ContentArea::announcesCanvasChanges() const
{
    return true;
}

//==============================================================================
void ContentArea::moveBy (glm::vec2 delta)
{
    auto* p = getPlacement();
    if (p == nullptr)
        return;
    // The position is found by name, so a placement without a Canvas2dPosition called "position"
    // is left where it is.
    if (auto* position = dynamic_cast<Canvas2dPosition*> (p->findVariable ("position")))
        position->setVector (position->getVector() + delta, true);
}

// Takes both ends of the ray into the area's own space and meets the plane z = 0 there. outPoint
// is in that space and is not limited to the unit square.
bool ContentArea::hitTestRay (const Ray3d& ray, glm::vec3& outPoint)
{
    glm::vec3 a = ray.origin, b = ray.target;
    if (auto* p = getPlacement())
    {
        const glm::mat4 inverse = glm::inverse (p->getMatrix());
        const auto map = [&inverse] (const glm::vec3& v) {
            const glm::vec4 h = inverse * glm::vec4 (v, 1.0f);
            // The division by w is needed for placements with perspective, where w is not 1.
            return glm::vec3 (h) / h.w;
        };
        a = map (a);
        b = map (b);
    }
    const glm::vec3 direction = glm::normalize (b - a);
    // A ray almost parallel to the plane has no usable meeting point, and the division below would
    // blow up.
    if (std::abs (direction.z) < 1e-4f)
        return false;
    // For a ray from (0.2, 0.3, 1) to (0.2, 0.3, -1) the direction is (0, 0, -1), so t is 1 and
    // the point is (0.2, 0.3, 0).
    const float t = -a.z / direction.z;
    outPoint = glm::vec3 (a.x + t * direction.x, a.y + t * direction.y, 0.0f);
    return true;
}

BoundingBox3d ContentArea::getBoundingBox()
{
    // The unit cube rather than a flat square, carried through the placement when there is one.
    BoundingBox3d box ({ 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 1.0f });
    if (auto* p = getPlacement())
        box.transform (p->getMatrix());
    return box;
}

void ContentArea::renderHelpers (GraphicsRenderer& renderer, bool selected)
{
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushWindowMatrix (p->getMatrix());
    const auto label = colorLabel.getRgb();
    // Exact black is replaced by white, so the lines do not vanish on a dark background.
    const bool black = label[0] == 0.0f && label[1] == 0.0f && label[2] == 0.0f;
    const glm::vec4 colour = black ? glm::vec4 (1.0f) : glm::vec4 (label[0], label[1], label[2], 1.0f);
    const auto line = [&renderer] (float x0, float y0, float x1, float y1) { renderer.renderLine ({ x0, y0, 0.0f }, { x1, y1, 0.0f }); };
    // The two diagonals mark a selected area. endFragmentColorShader is called only where the
    // shader was set.
    if (selected && renderer.setUniformColorShader (colour, nullptr))
    {
        line (1, 1, 0, 0);
        line (1, 0, 0, 1);
        renderer.endFragmentColorShader();
    }
    if (selected || displayHelperWireframe.getValue())
    {
        std::vector<StageDisplay*> connected;
        if (auto* setup = findSetup (this))
        {
            GetStageElementsConnectedToAreaVisitor visitor (*this, connected);
            // The whole set-up is visited each time, so a changed source shows at the next drawing
            // without a stored list to maintain.
            setup->accept (visitor);
        }
        // Connected displays show their layouts in place of the plain outline of the unit square.
        if (! connected.empty())
            renderConnectedLayouts (renderer, connected);
        else if (renderer.setUniformColorShader (colour, nullptr))
        {
            line (1, 0, 0, 0);
            line (1, 1, 1, 0);
            line (0, 1, 1, 1);
            line (0, 0, 0, 1);
            renderer.endFragmentColorShader();
        }
    }
    if (p != nullptr)
        renderer.popWindowMatrix();
}

void ContentArea::renderConnectedLayouts (GraphicsRenderer& renderer, const std::vector<StageDisplay*>& connected)
{
    auto* resources = renderer.getStandardResources();
    if (resources == nullptr)
        return;
    // Vertices go to their texture coordinates: the elements' UV layouts over the area.
    renderer.pushVertexModifier (&resources->getRenderToUVVertexModifier());
    renderer.pushBlendingMode (BlendingMode::normal);
    renderer.pushDepthState (false, false);
    std::vector<std::pair<StageDisplay*, Geometry*>> drawn;
    // First pass: prepares each geometry and keeps those to draw, before the colour shader is set.
    // Displays without geometry are left out.
    for (auto* display : connected)
        if (auto* geometry = display->getDisplayGeometry())
        {
            const auto property = geometry->hasProperty (GeometryProperty::lines) ? GeometryProperty::lines : GeometryProperty::points;
            juce::String message;
            geometry->prepareRender (renderer, property, false, message);
            drawn.emplace_back (display, geometry);
        }
    if (renderer.setUniformColorShader ({ 0.5f, 0.5f, 0.5f, 0.5f }, nullptr))
    {
        auto* context = renderer.getGraphicsContext();
        if (context != nullptr)
            context->setPointSize (5.0);
        for (auto& [display, geometry] : drawn)
        {
            // Must be chosen as in the first pass, lines before points, because the geometry was
            // prepared for that property.
            const auto property = geometry->hasProperty (GeometryProperty::lines) ? GeometryProperty::lines : GeometryProperty::points;
            renderer.pushModelMatrix (display->worldMatrix.getMatrix());
            geometry->render (renderer, property, 1);
            renderer.popModelMatrix();
        }
        renderer.endFragmentColorShader();
        // Back to 1, so that the larger points stay confined to these layouts.
        if (context != nullptr)
            context->setPointSize (1.0);
    }
    renderer.popDepthState();
    renderer.popBlendingMode();
    renderer.popVertexModifier();
}

} // namespace vimor
