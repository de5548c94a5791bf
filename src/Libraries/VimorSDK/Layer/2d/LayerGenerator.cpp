// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"
#include "Libraries/VimorSDK/Layer/Scene.h"

namespace vimor
{
namespace
{
// Produces the image of a 2D source on demand: getTexture preloads if needed, fetches the raw
// texture, runs the modifiers over it and, while helpers are shown, wraps the result. Around that
// path the generator acts as a canvas and canvas provider: canvas changes travel up to the layer
// and the next provider, while gamma, raster quality and inherited resolution are found by walking
// up the parents. ConfigurableResolutionLayerGenerator keeps the parent size that findParentCanvas
// led to, so its size is as recent as the last refresh, which preUpdate runs before the base
// update.
CanvasProvider* findGeneratorProviderAbove (const qel::Object& object)
{
    for (auto* o = object.getParent(); o != nullptr; o = o->getParent())
        if (auto* provider = dynamic_cast<CanvasProvider*> (o))
            return provider;
    return nullptr;
}

// The walk starts at the parent, so object itself is never the result, even when it is a T.
template <class T>
T* findFirstAbove (const qel::Object& object)
{
    for (auto* o = object.getParent(); o != nullptr; o = o->getParent())
        if (auto* found = dynamic_cast<T*> (o))
            return found;
    return nullptr;
}

// An object counts as inside itself. A null object gives false.
bool isInsideOf (const qel::Object* object, const qel::Object* ancestor)
{
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (o == ancestor)
            return true;
    return false;
}

// The nearest composition at or above object, as a generator.
LayerGenerator* findCompoAbove (const qel::Object* object)
{
    // The walk includes object itself, so a caller that wants the enclosing composition passes a
    // parent. It ends at the first composition met.
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (isCompo (o))
            return dynamic_cast<LayerGenerator*> (const_cast<qel::Object*> (o));
    return nullptr;
}
} // namespace

//==============================================================================
void LayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Generator\"");
    c.attribute ("extension", "\"compo\"");
    // The adjacent literals join into one string, so each piece but the last has to end with a
    // comma and a space.
    c.attribute ("presets", "{compo = 'Compo void, sep1 = void, uniform = 'UniformLayerGenerator void, gradient = 'GradientLayerGenerator void, "
                            "nPointsGradient = 'MultiPointGradientLayerGenerator void, linearGradient = 'LinearGradientLayerGenerator void, "
                            "radialGradient = 'RadialGradientLayerGenerator void, checkerBoard = 'CheckerBoardLayerGenerator void, "
                            "dots = 'DotsLayerGenerator void, noise = 'NoiseLayerGenerator #1 void, whiteNoise = 'WhiteNoiseLayerGenerator void, "
                            "text = 'TextLayerGenerator void, sep3 = void, brick = 'BrickLayerGenerator void, wood = 'WoodLayerGenerator void, "
                            "marble = 'MarbleLayerGenerator void, mandelbrot = 'MandelbrotFractalsLayerGenerator void, monjori = 'MonjoriLayerGenerator void, "
                            "lensFlare = 'LensFlareLayerGenerator void, sep4 = void, curveFunction = 'FunctionCurveLayerGenerator void, "
                            "radialFunction = 'RadialFunctionLayerGenerator void, sep5 = void, testPattern = 'TestPatternLayerGenerator void, "
                            "glitch = 'GlitchLayerGenerator void, softEdge = 'SoftEdgeLayerGenerator void, sep6 = void, "
                            "parentInput = 'ParentInputLayerGenerator void, videoInput = 'VideoInputLayerGenerator void, sep7 = void, "
                            "isfGenerator = 'IsfLayerGenerator void, shader = 'ShaderLayerGenerator void}");
}

void LayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerGenerator::modifiers, "OwnedVector(LayerModifier)", "modifiers", { { "showAtBottom", "True" } });
}

LayerGenerator::LayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

LayerGenerator::~LayerGenerator() = default;

bool LayerGenerator::hasDepthMap()
{
    return false;
}

DepthMap* LayerGenerator::getDepthMap()
{
    return nullptr;
}

const graphics::GammaValue* LayerGenerator::getGammaValue() const
{
    return nullptr;
}

BoundingBox2d LayerGenerator::getContentBounds() const
{
    return BoundingBox2d (true);
}

Texture* LayerGenerator::getTexture()
{
    // The scope lasts until the method returns, so preloading, modifiers and helpers all run
    // inside it.
    ElementUpdateScope profiled (*this);
    if (! isPreloaded())
        preloadRecursively(); // on failure getTexture goes on; the raw texture is normally null then
    // A negative last frame makes postUpdate run before the raw texture is read. Without frame
    // information the texture is read as it stands.
    if (getLastUpdateFrame() < 0)
        if (auto* frame = getFrameInformation())
            postUpdate (*frame);

    auto* raw = getRawTexture();
    if (raw == nullptr)
        return nullptr;
    auto* depth = hasDepthMap() ? getDepthMap() : nullptr;
    Texture* result = raw;
    // A null from the chain falls back to the raw image, not to the last good step: if the third
    // of three modifiers gives null, the work of the first two is dropped as well.
    if (modifiers.size() > 0)
        if (auto* modified = LayerModifier::apply (modifiers, this, raw, depth))
            result = modified;

    if (Texture::isHelperDisplayOn())
    {
        // Made once and reused by later calls. The generator owns the wrapper, so a caller that
        // receives it must not delete it or keep it beyond the generator's life.
        if (helpersTexture == nullptr)
            helpersTexture = std::make_unique<HelpersTexture>();
        auto& helpers = *helpersTexture;
        helpers.setTexture (result, false);
        helpers.helper (this);
        // The raw texture is registered separately from the result, since a modifier may have
        // replaced it and its helpers would then be out of reach.
        helpers.helper (*raw);
        for (auto* tool : tools.getElements())
            helpers.helper (tool);
        LayerModifier::collectHelpers (modifiers, helpers);
        result = &helpers;
    }
    return result;
}

std::uint32_t LayerGenerator::getDisplayColour() const
{
    return 0xff788cffu;
}

void LayerGenerator::accept (ElementVisitor& visitor)
{
    visitor.visitLayerGenerator (*this);
}

bool LayerGenerator::isFrameProfiled() const
{
    return true;
}

bool LayerGenerator::preload()
{
    // Built on the first call and shared by all generators. Nothing here deletes it, so the
    // pointer handed to the scope below stays valid.
    static UniformTexture* transparent = [] {
        auto* t = new UniformTexture();
        t->color.setRGBA (0.0, 0.0, 0.0, 0.0);
        return t;
    }();
    // Has to stay alive across getTexture: while it does, content that reads its parent input gets
    // the transparent texture and no depth map.
    RenderContextGlobalsScope neutral (getResolution(), transparent, nullptr, 1664);
    getTexture();
    // The result of getTexture is not looked at, so a generator with nothing to show still counts
    // as preloaded.
    return true;
}

bool LayerGenerator::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::variablesType)
    {
        // The position matters because variables are read from this state in its stored order. A
        // missing entry (negative index) or one already last needs no reordering and takes the
        // plain load at the end.
        const int index = state->getVariableIndex ("modifiers");
        if (index >= 0 && index != state->getNumVariables() - 1)
        {
            // The reordering works on a copy, so the importer's own state keeps its order. With
            // modifiers, a, b the index is 0 and the last is 2, and the copy becomes a, b,
            // modifiers.
            auto reordered = std::make_shared<qel::State> (*state);
            // Fetched before the removal, after which the index would point at another variable.
            auto entry = reordered->getVariable (index);
            reordered->removeVariableAt (index);
            reordered->addVariable ("modifiers", entry);
            importer.pushState (reordered);
            // The result is held back so that the pushed state is popped on success and on failure
            // alike.
            const bool ok = AnnotatedElement::load (importer);
            importer.popState();
            return ok;
        }
    }
    return AnnotatedElement::load (importer);
}

bool LayerGenerator::canConvertFrom (const qel::Object& object) const
{
    return dynamic_cast<const LayerGenerator*> (&object) != nullptr;
}

void LayerGenerator::convertFrom (const qel::Object& object)
{
    // The const is cast away because this is a move: the source loses its modifiers.
    auto* other = const_cast<LayerGenerator*> (dynamic_cast<const LayerGenerator*> (&object));
    if (other == nullptr)
        return AnnotatedElement::convertFrom (object);
    // Nothing is to be moved when the source is this generator or the list already holds its
    // modifiers.
    if (other == this || modifiers.hasElements (other->modifiers.getElements()))
        return;
    // A copy of the element list, needed because the source's list is cleared before this one is
    // filled.
    const auto moved = other->modifiers.getElements();
    // The extra reference keeps each modifier alive between clear and assign, when neither list
    // holds it. The loop after assign gives it back, so the counts balance.
    for (auto* m : moved)
        m->addReference();
    other->modifiers.clear (true);
    modifiers.assign (moved, true);
    for (auto* m : moved)
        m->releaseReference();
}

float LayerGenerator::getAspectRatio() const
{
    return Canvas::getAspectRatio();
}

BoundingBox2d LayerGenerator::getBounds() const
{
    // The class is matched by name, so this code needs no header for it. Each thread builds its
    // own matcher once.
    thread_local NamedClass maskModifier { "MaskLayerModifier" };
    auto bounds = getContentBounds();
    for (auto* element : modifiers.getElements())
        if (auto* modifier = dynamic_cast<LayerModifier*> (element); modifier != nullptr && isActivationOn (*modifier) && maskModifier.isInstance (modifier))
        {
            // Starts afresh for each modifier. The masks of one modifier are measured together,
            // while separate modifiers intersect: content from 0 to 10 with mask bounds 2 to 8 and
            // then 5 to 12 leaves 5 to 8.
            BoundingBox2d masked;
            computeMasksBounds (masked, modifier->masks);
            bounds.intersect (masked);
        }
    return bounds;
}

RenderingParameters* LayerGenerator::getRenderingParameters() const
{
    // Starts at this, so a composition answers with its own quality. The pointer leads into that
    // composition's rasterizer and is valid only as long as it.
    for (auto* o = static_cast<const qel::Object*> (this); o != nullptr; o = o->getParent())
        if (auto* compo = dynamic_cast<const Compo*> (o))
            return &const_cast<Compo*> (compo)->getRasterizer().quality;
    return nullptr;
}

Canvas* LayerGenerator::getCanvasOf (qel::Object* child)
{
    // The null test comes first, so a null child never matches a missing anchor variable. The
    // anchor lies outside modifiers, so it gets null unless a subclass overrides
    // getCanvasOfDescendant.
    if (child != nullptr && child->getParent() == this && child == findVariable ("anchor"))
        return getCanvasOfDescendant (child);
    return this;
}

Canvas* LayerGenerator::getCanvasOfDescendant (qel::Object* child)
{
    // The modifiers list itself also passes, since isInsideOf includes its starting object.
    return isInsideOf (child, &modifiers) ? this : nullptr;
}

bool LayerGenerator::announcesCanvasChanges() const
{
    return true;
}

void LayerGenerator::notifyCanvasChanged()
{
    CanvasProvider::notifyCanvasChanged();
    if (auto* layer = findFirstAbove<Layer> (*this))
        layer->notifyCanvasChanged();
    // When the nearest provider is a Layer, it is the one already told above; the cast keeps it
    // from being notified twice.
    if (auto* provider = findGeneratorProviderAbove (*this))
        if (dynamic_cast<Layer*> (provider) == nullptr)
            provider->notifyCanvasChanged();
}

// Comparing origin with child limits the notification to a change of the slot itself; an edit
// deeper inside the rasterizer does not trigger it here. The base rule runs in both cases.
void LayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Checked in this order: most changes come from deeper inside.
    if (origin == child && child != nullptr && qel::dynamicCast<qel::ObjectOwnedPointer> (child) != nullptr && child == findVariable ("rasterizer"))
        notifyCanvasChanged();
    AnnotatedElement::childChanged (child, origin);
}

const graphics::GammaValue& LayerGenerator::getRenderingGamma() const
{
    auto* parent = getParentElement();
    // Just a direct parent layer is asked for scene targets. Without targets the search goes on
    // with the compositions and content maps above.
    if (auto* layer = dynamic_cast<Layer*> (parent))
    {
        SceneTargetSet targets;
        layer->collectSceneTargets (targets, true);
        if (! targets.empty())
            return getCommonRenderingGamma (targets, layer->getParent());
    }
    if (parent != nullptr)
    {
        // A composition whose getGammaValue is null does not end the search; the content map is
        // tried next.
        if (auto* compo = findCompoAbove (parent))
            if (compo != this)
                if (auto* g = compo->getGammaValue())
                    return *g;
        if (auto* g = getContentMapGamma (findContentMap (parent)))
            return *g;
    }
    if (auto* own = getGammaValue())
        return *own;
    // The last resort is a member, so the returned reference lives as long as the generator.
    return gamma;
}

qel::Object* LayerGenerator::getShaderObject()
{
    // Each call runs the whole getTexture path, and its null is passed on.
    return getTexture();
}

qel::Class* LayerGenerator::getDefaultShaderClass() const
{
    // Looked up by name on each call, so a rename of that class has to be repeated in this string.
    return qel::findClassByName ("UniformLayerGenerator");
}

//==============================================================================
void ConfigurableResolutionLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConfigurableResolutionLayerGenerator::resolution, "InheritableImageResolution", "resolution", { { "excludeFromPresets", "True" } });
}

ConfigurableResolutionLayerGenerator::ConfigurableResolutionLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec2 ConfigurableResolutionLayerGenerator::getSize() const
{
    // Stays (0, 0) until the first refresh, and returns to that after a refresh that finds no
    // canvas.
    return parentSize;
}

glm::vec2 ConfigurableResolutionLayerGenerator::getResolution() const
{
    const auto size = resolution.getSize();
    return { (float) size.x, (float) size.y };
}

void ConfigurableResolutionLayerGenerator::refreshInheritedResolution()
{
    juce::String label;
    auto* canvas = findParentCanvas (*this, label);
    // The label is filled by findParentCanvas just before, so the order matters: "Parent Compo"
    // becomes "Parent Compo Resolution". A null canvas is passed on as it is.
    resolution.inheritFromCanvas (label + " Resolution", canvas);
    // Resetting to zero keeps the size of a former parent from lingering once there is none.
    parentSize = canvas != nullptr ? canvas->getSize() : glm::vec2 (0.0f);
}

void ConfigurableResolutionLayerGenerator::preUpdate (FrameInformation& frame)
{
    // Done first, so that the base pre-update already meets this frame's parent size and
    // resolution.
    refreshInheritedResolution();
    LayerGenerator::preUpdate (frame);
}

void ConfigurableResolutionLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only the width and height count as a canvas change; changes from other parts of the
    // resolution variable just follow the base rule.
    if (child == &resolution && (origin == &resolution.width || origin == &resolution.height))
        notifyCanvasChanged();
    LayerGenerator::childChanged (child, origin);
}

//==============================================================================
namespace
{
// Step from an element that only holds content to the element the content belongs to: a shared
// element to its holder, a shape renderer to its renderable, a surface component to its node
// renderer. Null when that holder is missing.
Element* findCanvasHolder (Element* p)
{
    // p must not be null, which the caller checks beforehand. An element of none of these kinds is
    // returned unchanged.
    thread_local NamedClass shapeRenderer { "ShapeRenderer" };
    thread_local NamedClass surfaceComponent { "SurfaceComponent" };
    thread_local NamedClass nodeRenderer { "NodeRenderer" };
    if (isSharedElement (p))
        return findFirstAbove<AnnotatedElement> (*p);
    if (shapeRenderer.isInstance (p))
        return findFirstAbove<Renderable> (*p);
    // The search starts above p, and the node renderer has to be an Element as well, otherwise the
    // result is null.
    if (surfaceComponent.isInstance (p))
        return dynamic_cast<Element*> (findAtOrAbove (p->getParent(), nodeRenderer));
    return p;
}
} // namespace

Canvas* findResolutionSource (Element& element, juce::String& label)
{
    return findParentCanvas (element, label);
}

bool isInsideScene (const Element& element)
{
    // The nearest of the two decides: for a layer in a composition that itself sits in a scene,
    // the composition is met first and the answer is false.
    for (auto* object = static_cast<const qel::Object*> (&element); object != nullptr; object = object->getParent())
    {
        if (qel::dynamicCast<Compo> (object) != nullptr)
            return false;
        if (qel::dynamicCast<Scene> (object) != nullptr)
            return true;
    }
    return false;
}

Canvas* findParentCanvas (Element& element, juce::String& label)
{
    // The kind of the nearest parent element selects the source, tested in this order: modifier,
    // content map, canvas, layer. A label may be set although the result is null, and stays
    // untouched when no case applies, so callers have to test the pointer and not the label.
    Element* p = element.getParentElement();
    if (p == nullptr)
    {
        // With no parent element, an output device higher in the object tree is the only possible
        // source, and only if it is also a Canvas.
        if (auto* device = findFirstAbove<VideoOutputDevice> (element))
        {
            label = "Device";
            return dynamic_cast<Canvas*> (device);
        }
        return nullptr;
    }
    p = findCanvasHolder (p);
    if (p == nullptr)
        return nullptr;
    if (auto* modifier = dynamic_cast<LayerModifier*> (p))
    {
        // Climbs out of nested modifiers to what holds the outermost one: an element in modifier
        // B, itself inside modifier A of generator G, inherits from G. A chain that ends without a
        // holder leaves q null.
        Element* q = modifier;
        while (dynamic_cast<LayerModifier*> (q) != nullptr)
            q = q->getParentElement();
        if (auto* generator = dynamic_cast<LayerGenerator*> (q))
        {
            label = "Parent";
            return generator;
        }
        if (isContentMap (q))
        {
            label = "Content Map";
            return getContentMapCanvas (q);
        }
        if (auto* renderer = dynamic_cast<LayerRenderer*> (q))
        {
            label = "Layer Generator";
            // The direct parent is tried first, then any layer further up. The canvas is that
            // layer's generator, not the layer.
            auto* layer = dynamic_cast<Layer*> (renderer->getParentElement());
            if (layer == nullptr)
                layer = findFirstAbove<Layer> (*renderer);
            return layer != nullptr ? layer->getGenerator() : nullptr;
        }
        return nullptr;
    }
    if (isContentMap (p))
    {
        label = "Content Map";
        return getContentMapCanvas (p);
    }
    if (auto* canvas = dynamic_cast<Canvas*> (p))
    {
        label = "Parent";
        return canvas;
    }
    if (auto* layer = dynamic_cast<Layer*> (p))
    {
        // An enclosing composition takes precedence, so scene targets matter only for layers
        // outside compositions.
        if (auto* compo = findCompoAbove (layer))
        {
            label = "Parent Compo";
            return compo;
        }
        SceneTargetSet targets;
        layer->collectSceneTargets (targets, false);
        // Only a single target gives a definite canvas. With none, or with two or more, the result
        // is null.
        if (targets.size() == 1)
        {
            label = "Scene Target";
            return *targets.begin();
        }
    }
    return nullptr;
}

LayerGenerator* findLayerGenerator (qel::Object* object)
{
    if (auto* generator = dynamic_cast<LayerGenerator*> (object))
        return generator;
    if (object == nullptr)
        return nullptr;
    auto* elementClass = qel::findClassByName ("Element");
    auto* generatorClass = qel::classOf<LayerGenerator>();
    // Skips the variables declared by Element: if it declares 5, the scan starts at index 5. When
    // the class is not registered the scan starts at 0.
    const int first = elementClass != nullptr ? elementClass->getNumVariableSignatures() : 0;
    // The target class has to be equal, so a pointer declared for a subclass is passed over. The
    // first match ends the search even when it is empty, in which case the result is null.
    for (int i = first; i < object->getNumVariables(); ++i)
        if (auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (object->getVariable (i)))
            if (pointer->getTargetClass() == generatorClass)
                return dynamic_cast<LayerGenerator*> (pointer->get());
    return nullptr;
}

} // namespace vimor
