// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
namespace
{
// Shape lists are drawn here as quads coloured by a shader. An atomic renderer applies its
// modifiers, measures the resulting list and enumerates it with a callback that fills a colorizer
// and draws a quad for each shape. A group renderer passes the work to its members, either with
// the whole list or with one shape at a time. Opacities multiply on the way down and are clamped
// just before drawing, while placements multiply into the transform. The target size is read from
// the renderer whenever it is needed.
glm::vec2 getTargetSize (GraphicsRenderer& renderer)
{
    const auto size = renderer.getTargetResolution();
    return { (float) size.first, (float) size.second };
}

/** Runs the per-frame profiling of element around a scope. */
struct ProfilingScope
{
    // Pairing the calls in constructor and destructor ends the profiling however the scope is
    // left.
    explicit ProfilingScope (Element& element) : element (element) { element.beginProfiling(); }
    ~ProfilingScope() { element.endProfiling(); }
    Element& element;
};
} // namespace

void ShapeColorizer::declareVariables (qel::DeclarationContext& c)
{
    // Mostly whole: the multiply, a value every pixel reads, then leaves the program.
    c.variable (&ShapeColorizer::opacity, "Percentage", "opacity", { { "inlinedAt", "1.0" } });
    c.variable (&ShapeColorizer::shape, "WeakPointer(Shape)", "shape");
    c.variable (&ShapeColorizer::enableAntiAliasing, "Boolean", "enableAntiAliasing");
    // Read-only numbers are literals: on a software rasteriser a uniform costs every pixel a gather.
    c.readOnlyVariable (&ShapeColorizer::targetWidth, "Real", "targetWidth", { { "internal", "True" } });
    c.readOnlyVariable (&ShapeColorizer::targetHeight, "Real", "targetHeight", { { "internal", "True" } });
}

ShapeColorizer::ShapeColorizer()
{
    qel::parentDeclaredMembers (*this);
    enableAntiAliasing.setValue (true, false);
}

//==============================================================================
void ShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeRenderer::opacity, "Percentage", "opacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&ShapeRenderer::modifiers, "OwnedVector(ShapeModifier)", "modifiers");
    c.variable (&ShapeRenderer::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Fit2dPlacement void" }, { "advanced", "True" } });
}

ShapeRenderer::ShapeRenderer()
{
    qel::parentDeclaredMembers (*this);
}

// The derived renderers call this first, then draw the shapes themselves. The window matrix is
// popped before returning because they build their own matrices, and a leftover one would
// transform their quads a second time. Helpers see transform alone, without this renderer's
// placement.
void ShapeRenderer::render (GraphicsRenderer& renderer, ShapeList&, const glm::mat4& transform, double)
{
    renderer.pushWindowMatrix (transform);
    renderer.helper (this);
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers.get (i); modifier != nullptr && isActivationOn (*modifier))
            modifier->collectHelpers (renderer);
    renderer.popWindowMatrix();
}

glm::mat4 ShapeRenderer::getPlacementMatrix() const
{
    auto* p = placement.get();
    // The identity makes a missing placement neutral in the products formed by the render methods.
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

bool ShapeRenderer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The two variables are recognised by address. They need a ShapeRenderer as parent element as
    // well as Element's own consent; other variables depend on Element alone.
    if (variable == &modifiers || variable == &placement)
        return dynamic_cast<ShapeRenderer*> (getParentElement()) != nullptr && Element::isVariableVisible (variable, declarator);
    return Element::isVariableVisible (variable, declarator);
}

//==============================================================================
void AtomicShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AtomicShapeRenderer::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&AtomicShapeRenderer::enableAntiAliasing, "Boolean", "enableAntiAliasing", { { "default", "True" } });
}

AtomicShapeRenderer::AtomicShapeRenderer()
{
    qel::parentDeclaredMembers (*this);
    blendingMode.setValue (BlendingMode::normal);
    enableAntiAliasing.setValue (true, false);
}

namespace
{
struct AtomicRenderShapeCallback : ShapeList::Callback
{
    AtomicRenderShapeCallback (GraphicsRenderer& renderer, AtomicShapeRenderer& owner, float totalLength, double opacity)
        : renderer (renderer), owner (owner), totalLength (totalLength), opacity (opacity)
    {
    }

    bool processShape (Shape& shape) override
    {
        // edgeOffset is still the sum of the earlier shapes here. Edge lengths of 10, 20 and 30
        // give offsets 0, 10 and 30.
        if (auto* colorizer = owner.prepareColorizer (shape, edgeOffset, totalLength, getTargetSize (renderer)))
        {
            // Only the final product is clamped, so a caller opacity of 2.0 with an own opacity of
            // 0.25 still gives 0.5.
            colorizer->opacity.setValue (std::clamp (opacity, 0.0, 1.0));
            // The same colorizer may come back for the next shape, so its values are set anew
            // before every draw. Drawing also has to finish within this call, because a decorated
            // shape is valid only until the next decorate.
            colorizer->shape.set (&shape, true);
            colorizer->enableAntiAliasing.setValue (owner.enableAntiAliasing.getValue());
            owner.renderShape (renderer, shape, *colorizer);
        }
        // A skipped shape still counts for the edge positions of the next ones.
        edgeOffset += (float) shape.edgeLength.getValue();
        return true;
    }

    GraphicsRenderer& renderer;
    AtomicShapeRenderer& owner;
    float edgeOffset = 0.0f;
    float totalLength;
    double opacity;
};
} // namespace

void AtomicShapeRenderer::render (GraphicsRenderer& renderer, ShapeList& list, const glm::mat4& transform, double callerOpacity)
{
    ShapeRenderer::render (renderer, list, transform, callerOpacity);
    auto& modified = applyShapeModifiers (list, modifiers);
    const auto resolution = getTargetSize (renderer);
    // The length is taken after the modifiers, so that it belongs to the same list as the offsets
    // summed during enumeration.
    const float total = modified.computeLength (resolution);
    // With glm's column vectors the right factor acts first: transform places the list, then
    // placement moves the result.
    const auto matrix = getPlacementMatrix() * transform;
    AtomicRenderShapeCallback callback (renderer, *this, total, callerOpacity * opacity.getValue());
    modified.enumerateShapes (resolution, matrix, callback);
}

void AtomicShapeRenderer::renderShape (GraphicsRenderer& renderer, Shape& shape, ShapeColorizer& colorizer)
{
    // Push and pop enclose a single draw, so the blending mode does not carry over to helpers or
    // other renderers.
    renderer.pushBlendingMode (blendingMode.get());
    drawShapeQuad (renderer, computeQuadMatrix (shape), colorizer);
    renderer.popBlendingMode();
}

void drawShapeQuad (GraphicsRenderer& renderer, const glm::mat4& quad, ShapeColorizer& colorizer)
{
    const auto resolution = getTargetSize (renderer);
    colorizer.targetWidth.setValue (resolution.x);
    colorizer.targetHeight.setValue (resolution.y);
    // The zero matrix is a marker, compared exactly, and not a transform: no window matrix is
    // pushed for it and the quad covers the target.
    const bool whole = quad == glm::mat4 (0.0f);
    // The quad matrix yields pixels while the window matrix works in normalised space, hence the
    // division by the resolution. On a 1920 by 1080 target, pixel (960, 540) becomes (0.5, 0.5).
    if (! whole)
        renderer.pushWindowMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution.x, 1.0f / resolution.y, 1.0f)) * quad);
    renderer.renderQuadWithShader (&colorizer, nullptr);
    if (! whole)
        renderer.popWindowMatrix();
}

//==============================================================================
ShapeColorizer* ShaderBasedShapeRenderer::getColorizer()
{
    if (auto* held = dynamic_cast<ShapeColorizer*> (hosted.get()))
        return held;
    // The colorizer class comes from the object's class, so each generated class can bring its
    // own. Without a class or attribute the result is null, and the drawing callback skips the
    // shape.
    auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
    auto* created = cls != nullptr ? cls->createObject (this) : nullptr;
    // An object of another type is destroyed, since nothing would hold it. hosted then stays empty
    // and the next request tries again.
    auto* colorizer = dynamic_cast<ShapeColorizer*> (created);
    if (colorizer != nullptr)
        hosted = colorizer;
    else if (created != nullptr)
        created->destroy();
    return colorizer;
}

ShapeColorizer* ShaderBasedShapeRenderer::prepareColorizer (Shape&, float, float, const glm::vec2&)
{
    return getColorizer();
}

namespace
{
// The generated class serves as a base for concrete renderers, so it reports itself abstract and
// createInstance has nothing to create.
class ShaderBasedShapeRendererClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return qel::classOf<ShaderBasedShapeRenderer>(); }
    bool isAbstract() const override { return true; }
    qel::Object* createInstance() const override { return nullptr; }
};
} // namespace

qel::TemplateGeneratedClass* ShaderBasedShapeRendererClassGenerator::createGeneratedClass()
{
    return new ShaderBasedShapeRendererClass();
}

void ShaderBasedShapeRendererClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name has to match the attribute that getColorizer looks up.
    declareParameter ("shader", "Object");
}

//==============================================================================
void GroupShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupShapeRenderer::interleaveRenderers, "Boolean", "interleaveRenderers", { { "default", "False" } });
    c.variable (&GroupShapeRenderer::renderers, "OwnedVector(ShapeRenderer)", "renderers");
}

GroupShapeRenderer::GroupShapeRenderer()
{
    qel::parentDeclaredMembers (*this);
}

namespace
{
struct GroupRenderShapeCallback : ShapeList::Callback
{
    GroupRenderShapeCallback (GraphicsRenderer& renderer, qel::OwnedVector<ShapeRenderer>& members, double opacity)
        : renderer (renderer), members (members), opacity (opacity)
    {
    }

    bool processShape (Shape& shape) override
    {
        const auto resolution = getTargetSize (renderer);
        // Enumerating the one-shape list again places the shape exactly where it is.
        SingleShapeList single;
        // The shape's placement is in pixels, whereas a list expects normalised space. On a 1920
        // pixel wide target a shift of 960 becomes 0.5, and enumeration scales it back to 960.
        single.placement.setMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution.x, 1.0f / resolution.y, 1.0f)) * shape.placement.getMatrix());
        single.shape.set (&shape, false);
        for (int i = 0; i < members.size(); ++i)
            if (auto* member = members.get (i); member != nullptr && isActivationOn (*member))
            {
                ProfilingScope profiling (*member);
                // The identity is passed because single already carries the full placement. Each
                // call starts a new enumeration, so an atomic member sees every shape at edge
                // offset 0; drawing whole lists, it would see the second of two shapes of length
                // 10 at offset 10.
                member->render (renderer, single, glm::mat4 (1.0f), opacity);
            }
        return true;
    }

    GraphicsRenderer& renderer;
    qel::OwnedVector<ShapeRenderer>& members;
    double opacity;
};
} // namespace

void GroupShapeRenderer::render (GraphicsRenderer& renderer, ShapeList& list, const glm::mat4& transform, double callerOpacity)
{
    ShapeRenderer::render (renderer, list, transform, callerOpacity);
    auto& modified = applyShapeModifiers (list, modifiers);
    // The product is handed on unclamped and members multiply their own opacity into it: caller
    // 0.8 and group 0.5 give them 0.4.
    const double a = callerOpacity * opacity.getValue();
    const auto matrix = getPlacementMatrix() * transform;
    // For members A and B and shapes 1 and 2, this branch draws A1, A2, B1, B2. The callback below
    // draws A1, B1, A2, B2, which changes what covers what when shapes overlap.
    if (interleaveRenderers.getValue())
    {
        for (int i = 0; i < renderers.size(); ++i)
            if (auto* member = renderers.get (i); member != nullptr && isActivationOn (*member))
                member->render (renderer, modified, matrix, a);
        return;
    }
    GroupRenderShapeCallback callback (renderer, renderers, a);
    modified.enumerateShapes (getTargetSize (renderer), matrix, callback);
}

bool GroupShapeRenderer::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const AtomicShapeRenderer*> (&source) != nullptr;
}

void GroupShapeRenderer::convertFrom (const qel::Object& source)
{
    auto* atomic = dynamic_cast<const AtomicShapeRenderer*> (&source);
    if (atomic == nullptr)
        return ShapeRenderer::convertFrom (source);
    // Creating the copy from the source's own class keeps its concrete type, and also makes the
    // static_cast below valid. The source itself is left unchanged.
    auto* copy = atomic->getClass()->createObject (nullptr);
    atomic->copyTo (*copy);
    renderers.append (static_cast<ShapeRenderer*> (copy), true);
}

} // namespace vimor
