// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/RenderContextGlobalsScope.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Precision.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>

namespace vimor
{
void NodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Generator\"");
    c.attribute ("extension", "\"3dg\"");
}

void NodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NodeGenerator::modifiers, "OwnedVector(NodeModifier)", "modifiers", { { "showAtBottom", "True" } });
    c.variable (&NodeGenerator::placement, "OwnedPointer(Placement3d)", "placement", { { "propagateChildrenChanges", "True" } });
}

NodeGenerator::NodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    placement.setFlag (flagPropagateChildrenChanges);
}

NodeGenerator::~NodeGenerator()
{
    // The renderer reference taken in holdRenderer has to be given back here by hand, because
    // heldRenderer is a plain pointer.
    releaseRenderer();
    decorator.geometry.set (nullptr, false);
}

void NodeGenerator::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    // Empty slots and deactivated modifiers are skipped, so their elements are not registered. The
    // placement follows the same nesting rule as its visibility in isVariableVisible.
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers[i]; modifier != nullptr && isActivationOn (*modifier))
            modifier->collectUsedElements (host);
    if (auto* p = placement.get(); p != nullptr && isNested())
        host.helper (p);
}

bool NodeGenerator::supportsSubdivision()
{
    return false;
}

Precision2d* NodeGenerator::createSubdivision()
{
    return nullptr;
}

void NodeGenerator::subdivide (Precision2d&, std::vector<std::pair<glm::vec3, juce::String>>&)
{
}

glm::mat4 NodeGenerator::getLocalMatrix()
{
    return glm::mat4 (1.0f);
}

Geometry* NodeGenerator::generateGeometry (GraphicsRenderer& renderer)
{
    // The scope object must stay a named local: it lasts until the method returns and so covers
    // both the raw geometry and the modifiers, whereas an unnamed temporary would end on this
    // line.
    ElementUpdateScope profiled (*this);
    auto* raw = getGeometry (renderer);
    // Leaving here keeps the decorator and the output of the previous run. A null result from the
    // modifiers, by contrast, is stored in output below.
    if (raw == nullptr)
        return nullptr;
    decorator.geometry.set (raw, true);
    // The modifiers receive the decorator rather than the raw geometry, so they work on geometry
    // already under placement × local.
    auto* result = applyNodeModifiers (modifiers, renderer, &decorator);
    output.set (result, true);
    return result;
}

Geometry* NodeGenerator::getGeometry()
{
    // Off the rendering thread the held renderer is neither created nor used; the dummy renderer
    // stands in. The decorator is returned even if the raw geometry is null, and output is not
    // updated.
    if (! isRenderingServiceThread())
    {
        decorator.geometry.set (getGeometry (offlineRenderer), true);
        return &decorator;
    }
    // The renderer is made on first need and kept for later calls. It can still be null
    // afterwards, when no graphics context is found.
    if (heldRenderer == nullptr)
        holdRenderer();
    return heldRenderer != nullptr ? generateGeometry (*heldRenderer) : nullptr;
}

void NodeGenerator::updateMatrix()
{
    glm::mat4 m = getLocalMatrix();
    // The local matrix stands on the right and therefore acts first. With a local scale of 2 and a
    // placement moving by 3 along x, a point at x = 0.5 goes to 1 and then to 4; the reverse order
    // would give 7.
    if (auto* p = placement.get())
        m = p->getMatrix() * m;
    decorator.localMatrix.setMatrix (m);
}

bool NodeGenerator::isNested() const
{
    // The walk starts at the parent, so a generator does not count as nested in itself, and
    // objects of other types in between do not stop the search.
    for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
        if (qel::dynamicCast<NodeGenerator> (owner) != nullptr)
            return true;
    return false;
}

void NodeGenerator::holdRenderer()
{
    // Dropping the old renderer first makes repeated calls balanced: one held renderer, one
    // reference.
    releaseRenderer();
    // The element's own context takes precedence over the current one. With neither, heldRenderer
    // stays null, which callers must check.
    auto* context = getGraphicsContext();
    if (context == nullptr)
        context = getCurrentGraphicsContext();
    if (context == nullptr)
        return;
    heldRenderer = ConcreteGraphicsRenderer::create (context);
    if (heldRenderer != nullptr)
        heldRenderer->addReference();
}

void NodeGenerator::releaseRenderer()
{
    // The field is cleared before the reference is released, so a second call, such as the
    // destructor's after unload, does nothing.
    if (heldRenderer != nullptr)
        std::exchange (heldRenderer, nullptr)->releaseReference();
}

bool NodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "localPlacement")
        return importer.importObject (placement);
    return AnnotatedElement::loadVariable (importer, name);
}

void NodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // There is no target until a geometry has been set on the decorator, hence the check.
    if (auto* target = decorator.getTarget())
        target->childChanged (child, origin);
    // The comparison is with the owning pointer member, not with the Placement3d it holds. A
    // change made while inactive is picked up when preload recomputes the matrix.
    if (child == &placement && isActive())
        updateMatrix();
    AnnotatedElement::childChanged (child, origin);
}

bool NodeGenerator::canConvertFrom (const qel::Object& object) const
{
    return qel::dynamicCast<NodeGenerator> (&object) != nullptr;
}

void NodeGenerator::convertFrom (const qel::Object& object)
{
    if (auto* source = qel::dynamicCast<NodeGenerator> (&object); source != nullptr && source != this)
        modifiers.assign (source->modifiers.getElements(), true);
}

bool NodeGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &placement)
        return isNested();
    return AnnotatedElement::isVariableVisible (variable, declarator);
}

std::uint32_t NodeGenerator::getDisplayColour() const
{
    // After the leading ff, the bytes f1, c3 and 55 are 241, 195 and 85.
    return 0xfff1c355u;
}

void NodeGenerator::accept (ElementVisitor& visitor)
{
    visitor.visitNodeGenerator (*this);
}

bool NodeGenerator::isFrameProfiled() const
{
    return true;
}

namespace nodeGenerator
{
/** The placeholder parent input of preloads, made once per process. */
Texture* getPreloadInput()
{
    // A function-local static is initialised once even if several threads arrive together. Its
    // extra reference is never given back, so the texture outlives every scope that uses it.
    static UniformTexture* const input = [] {
        auto* texture = new UniformTexture();
        texture->addReference();
        return texture;
    }();
    return input;
}
} // namespace nodeGenerator

bool NodeGenerator::preload()
{
    // The renderer and the matrix must be ready before the geometry is generated, since the
    // decorator passes its matrix on to the modifiers. Without a renderer the build is skipped and
    // the preload still counts as successful.
    holdRenderer();
    updateMatrix();
    if (heldRenderer != nullptr)
    {
        // The scope restores the enclosing values on every way out.
        RenderContextGlobalsScope scope ({ 1024.0f, 1024.0f }, nodeGenerator::getPreloadInput(), nullptr, 1664);
        if (auto* g = generateGeometry (*heldRenderer))
            if (auto* context = getGraphicsContext())
                g->updateBounds (*context);
    }
    return true;
}

void NodeGenerator::unload()
{
    // GPU resources can only be released through a context, while the renderer reference is
    // dropped in either case. A later getGeometry on the rendering thread makes a new renderer.
    if (auto* context = getGraphicsContext())
        decorator.releaseGpuResources (*context);
    releaseRenderer();
}

Geometry* NodeGenerator::getHitTestGeometry (glm::mat4& matrix)
{
    // The output already includes the decorator's transform, so returning placement × local here
    // would apply it twice. Before the first generateGeometry the returned geometry is null.
    matrix = glm::mat4 (1.0f);
    return output.get();
}

//==============================================================================
void OwnedNodeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Imported Mesh\"");
    c.attribute ("creatableInteractively", "False");
}

void OwnedNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OwnedNodeGenerator::geometry, "OwnedBufferArrayGeometry", "geometry");
}

OwnedNodeGenerator::OwnedNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

Geometry* OwnedNodeGenerator::getGeometry (GraphicsRenderer&)
{
    // The pointer refers to a member, so it is valid only as long as this generator lives. It is
    // never null, even for an empty mesh.
    return &geometry;
}

//==============================================================================
ParametricNodeGenerator::~ParametricNodeGenerator()
{
    if (geometryObject != nullptr)
        std::exchange (geometryObject, nullptr)->releaseReference();
}

qel::Object* ParametricNodeGenerator::getGeometryObject()
{
    if (geometryObject == nullptr)
    {
        // The class to instantiate comes from the generator's meta-class, so one C++ type can
        // serve several geometries. If creation fails the field stays null and the next call tries
        // again.
        auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("geometry", nullptr) : nullptr;
        geometryObject = cls != nullptr ? cls->createObject (nullptr) : nullptr;
        // The object is created without a parent, so this reference is what keeps it alive until
        // the destructor releases it.
        if (geometryObject != nullptr)
            geometryObject->addReference();
    }
    return geometryObject;
}

Geometry* ParametricNodeGenerator::getGeometry (GraphicsRenderer&)
{
    // An object that is not a Geometry yields null here, although getGeometryObject still returns
    // it.
    return qel::dynamicCast<Geometry> (getGeometryObject());
}

//==============================================================================
void PlaneNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    // PlaneNodeGeneratorClass::getVariable relies on exactly these two variables coming first.
    // Adding or removing one means changing its offset of 2.
    c.variable (&PlaneNodeGenerator::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&PlaneNodeGenerator::size, "Size2d(PositiveMeters)", "size", { { "default", "{width=1.0, height=1.0, linked=True}" }, { "oftenAnimated", "True" } });
}

PlaneNodeGenerator::PlaneNodeGenerator()
{
    qel::parentDeclaredMembers (*this);
    anchor.setVector ({ 0.5f, 0.5f }, false);
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        size.setClass (sizeClass);
}

PlaneNodeGenerator::~PlaneNodeGenerator() = default;

bool PlaneNodeGenerator::supportsSubdivision()
{
    return true;
}

Precision2d* PlaneNodeGenerator::createSubdivision()
{
    auto* precision = new Precision2d (1, 1);
    precision->uniform.setValue (true, false);
    return precision;
}

void PlaneNodeGenerator::subdivide (Precision2d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points)
{
    // A subdivision counts cells, and n cells need n + 1 points. Widening to 64 bits before adding
    // 1 avoids overflow at the largest value.
    const auto nx = (std::int64_t) subdivision.x.getValue() + 1;
    const auto nz = (std::int64_t) subdivision.y.getValue() + 1;
    // At least two points per axis are needed, otherwise the step computation below would divide
    // by zero.
    if (nx <= 1 || nz <= 1)
        return;
    const double w = size.getWidth(), h = size.getHeight();
    // With a width of 2 and 2 cells along x there are 3 points and a step of 1, giving x = -1, 0
    // and 1.
    const double stepX = w / (double) (nx - 1), stepZ = h / (double) (nz - 1);
    // Letters suffice for up to 26 points: a 5 by 5 grid runs from A to Y, while 6 by 5 points use
    // index pairs such as "Point 0, 0".
    const bool numbered = nx * nz > 26;
    int n = 0;
    for (std::int64_t i = 0; i < nx; ++i)
        for (std::int64_t j = 0; j < nz; ++j, ++n)
        {
            const glm::vec3 position ((float) ((double) i * stepX - w / 2.0), 0.0f, (float) ((double) j * stepZ - h / 2.0));
            // Code 65 is the letter A. Since j is the inner loop, consecutive letters advance
            // along z first.
            const auto name = numbered ? "Point " + juce::String (i) + ", " + juce::String (j) : "Point " + juce::String::charToString ((juce::juce_wchar) (65 + n));
            points.emplace_back (position, name);
        }
}

glm::mat4 PlaneNodeGenerator::getLocalMatrix()
{
    const auto a = anchor.getVector();
    const glm::mat4 s = glm::scale (glm::mat4 (1.0f), { (float) size.getWidth(), 1.0f, (float) size.getHeight() });
    // glm::translate multiplies on the right, so the shift happens before the scaling and the
    // anchor stays a fraction of any size. With width 4 and anchor x = 0, a point at x = -0.5
    // moves to 0, and one at 0.5 moves to 1 and scales to 4.
    return glm::translate (s, { 0.5f - a.x, 0.0f, 0.5f - a.y });
}

bool PlaneNodeGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "anchor" && loadingVersion < 1)
    {
        // Older planes stored a 3D anchor, of which only x and z remain.
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
            return AnnotatedElement::loadVariable (importer, name);
        Position3d old;
        if (! importer.importObject (old))
            return false;
        const auto v = old.getVector();
        // The old anchor was measured from the centre, the new one from the edge: 0 becomes 0.5
        // and -0.5 becomes 0.
        anchor.setVector ({ v.x + 0.5f, v.z + 0.5f }, true);
        // The y part has no counterpart in the 2D anchor and is dropped; the warning appears only
        // if it was noticeably different from zero.
        if (std::abs (v.y) > 1e-4f)
            importer.sendWarning (getFriendlyName() + " -> anchor", "anchor 3d is no more supported with plane (use anchor of placement 3d instead)");
        return true;
    }
    return ParametricNodeGenerator::loadVariable (importer, name);
}

bool PlaneNodeGenerator::load (qel::ObjectImporter& importer)
{
    const auto* state = importer.getCurrentState();
    // Without a state the current format is assumed, so the anchor is not converted.
    loadingVersion = state != nullptr ? state->getVersion() : 1;
    const bool result = ParametricNodeGenerator::load (importer);
    // Resetting the version keeps a later loadVariable call outside a load from treating its
    // anchor as an old one.
    loadingVersion = 1;
    return result;
}

void PlaneNodeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Unlike the base's handling of placement, this does not depend on activation. The matrix is
    // renewed before the change is passed on.
    if (child == &size || child == &anchor)
        updateMatrix();
    ParametricNodeGenerator::childChanged (child, origin);
}

} // namespace vimor

namespace vimor
{
namespace planeNodeGenerator
{
/** PlaneNodeGenerator's meta-class: version 1, its description, and the variables of the plane
    geometry after anchor and size, reached on the generator's geometry object. */
class PlaneNodeGeneratorClass : public qel::TypedClass<PlaneNodeGenerator>
{
public:
    PlaneNodeGeneratorClass() : TypedClass ("ParametricNodeGenerator(PlaneGeometry)", { .version = 1, .description = "Generates a simple mesh plane." }) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        // The base call must come first so that anchor and size take own indices 0 and 1, ahead of
        // the plane geometry's variables.
        TypedClass::declareVariables (context);
        declareVariablesOf ("PlaneGeometry", 0, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Own index 3, for example, is variable 1 of the geometry object, which is created on
        // demand. Inherited variables give a negative number and go to the base together with
        // anchor and size.
        const int own = index - getFirstOwnVariable();
        if (own >= 2)
        {
            auto* generator = dynamic_cast<PlaneNodeGenerator*> (object);
            auto* geometry = generator != nullptr ? generator->getGeometryObject() : nullptr;
            return geometry != nullptr ? geometry->getVariable (own - 2) : nullptr;
        }
        return TypedClass::getVariable (object, index);
    }
};
} // namespace planeNodeGenerator

qel::Class* createPlaneNodeGeneratorClass()
{
    return new planeNodeGenerator::PlaneNodeGeneratorClass();
}

} // namespace vimor
