// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRendererGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
// Builds, each frame, the list of shapes that a generator hands to its caller. generateShapes
// takes the list from getShapeList, runs it through the modifiers, measures it and may wrap it for
// rasterising; mergeShapes does the same and then combines the result with the list of earlier
// siblings. A group drives its children this way, while an atomic generator supplies one shape
// through getUpdatedShape. Lists refer to member objects of the generators, so the generators must
// outlive any use of the result. Placement stays apart from local geometry and is applied by
// lists, boxes and helper matrices.
void ShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeGenerator::modifiers, "OwnedVector(ShapeModifier)", "modifiers", { { "showAtBottom", "True" } });
    c.variable (&ShapeGenerator::placement, "OwnedPointer(Placement2d)", "placement", { { "default", "=> 'Parametric2dPlacement void" }, { "showAtBottom", "True" } });
    c.readOnlyVariable (&ShapeGenerator::edgeLength, "PositivePixels", "edgeLength");
    c.variable (&ShapeGenerator::merger, "SdfMerger", "merger");
    c.variable (&ShapeGenerator::mergeOpacity, "Percentage", "mergeOpacity", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&ShapeGenerator::rasterizeMergedShape, "Boolean", "rasterizeMergedShape", { { "default", "True" }, { "advanced", "True" } });
}

ShapeGenerator::ShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the "True" default given in declareVariables; the two have to be changed together.
    rasterizeMergedShape.setValue (true, false);
}

ShapeGenerator::~ShapeGenerator()
{
    mergeRenderer.release();
    listRenderer.release();
}

void ShapeGenerator::collectHelpers (HelpersHost& host)
{
    // The generator itself is recorded outside its placement: its ray test undoes the placement.
    host.helper (this);
    // Read once and used for both the push and the pop, so the matrix stack stays balanced
    // whatever the modifiers do in between.
    const bool placed = placement.get() != nullptr;
    if (placed)
        host.pushWindowMatrix (getPlacementMatrix());
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers.get (i); modifier != nullptr && isActivationOn (*modifier))
            modifier->collectHelpers (host);
    if (placed)
        host.popWindowMatrix();
}

void ShapeGenerator::appendToGeometry (BufferArrayGeometry&) {}

BufferArrayGeometry& ShapeGenerator::getOutlineGeometry()
{
    // Rebuilds only on demand: many parameter changes in a row cost one rebuild, at the next
    // request.
    if (outlineDirty)
    {
        // appendToGeometry adds to what is already there, so without this each rebuild would pile
        // up on the old polyline.
        outlineGeometry.clear();
        appendToGeometry (outlineGeometry);
        outlineDirty = false;
    }
    return outlineGeometry;
}

// Marks the outline by comparing the variable's index with the number of signatures the base class
// has. With a count of 6, say, index 5 leaves the outline alone and index 6 marks it. An unknown
// or null child gives -1 and marks it too, which costs a rebuild at worst. edgeLength, written by
// each generateShapes, is a base variable and so forces no rebuild.
void ShapeGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Settings the base declares (placement, modifiers, merge...) leave the outline as it is.
    const int index = child != nullptr ? getVariableIndex (child) : -1;
    auto* base = qel::classOf<ShapeGenerator>();
    if (index < 0 || base == nullptr || index >= base->getNumVariableSignatures())
        outlineDirty = true;
    // Passed on after the flag is set, so a reaction that asks for the outline gets a rebuilt one.
    Element::childChanged (child, origin);
}

//==============================================================================
glm::vec2 ShapeGenerator::getPlacementScale() const
{
    // Without a placement, or with one that has no 2D transform, the scale is 1 and the products
    // below are unchanged.
    auto* p = placement.get();
    auto* transform = p != nullptr ? p->getTransform2d() : nullptr;
    return transform != nullptr ? transform->getScale() : glm::vec2 (1.0f);
}

Canvas* ShapeGenerator::getCanvasOf (qel::Object* child)
{
    // Answering with this generator would measure placement in a canvas that depends on
    // placement's own scale.
    if (child == &placement)
        return findCanvas (this);
    return this;
}

Canvas* ShapeGenerator::getCanvasOfDescendant (qel::Object* child)
{
    if (child == &placement)
        return &internalCanvas;
    Canvas* descendant = nullptr;
    // The canvas wanted is the one written through the second argument, not the return value; it
    // stays null when none is written.
    findCanvas (this, &descendant);
    return descendant;
}

glm::vec2 ShapeGenerator::getSize() const
{
    return findCanvas (const_cast<ShapeGenerator*> (this))->getSize() * getPlacementScale();
}

// A 1920 by 1080 holding canvas under a placement scale of (0.5, 0.25) gives (960, 270).
glm::vec2 ShapeGenerator::getResolution() const
{
    return findCanvas (const_cast<ShapeGenerator*> (this))->getResolution() * getPlacementScale();
}

float ShapeGenerator::getAspectRatio() const
{
    // Keeps the ratio in step with getResolution: 16:9 under (0.5, 0.25) gives 1.778 × 2 = 3.556,
    // which is 960 / 270.
    const auto k = getPlacementScale();
    return findCanvas (const_cast<ShapeGenerator*> (this))->getAspectRatio() * (k.x / k.y);
}

// Leaves out the placement scale that the owner's own getSize applies, since this canvas serves
// what defines that scale.
glm::vec2 ShapeGenerator::ShapeInternalCanvas::getSize() const
{
    return findCanvas (&owner)->getSize();
}

glm::vec2 ShapeGenerator::ShapeInternalCanvas::getResolution() const
{
    return findCanvas (&owner)->getResolution();
}

BoundingBox2d ShapeGenerator::ShapeInternalCanvas::getBounds() const
{
    return owner.getLocalBoundingBox();
}

// Uses the ray's origin only, not its direction, and ignores depth in the box test.
bool ShapeGenerator::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    auto origin = ray.origin;
    if (placement.get() != nullptr)
    {
        const auto m = getPlacementMatrix();
        // A placement that flattens the shape, such as a scale of 0 in x, has no inverse; it
        // counts as a miss and leaves hit untouched.
        if (glm::determinant (m) == 0.0f)
            return false;
        const auto local = glm::inverse (m) * glm::vec4 (origin, 1.0f);
        origin = glm::vec3 (local) / local.w;
    }
    // Written before the box test and in local space, so a miss outside the box also sets it.
    hit = glm::vec3 (origin.x, origin.y, 0.0f);
    const auto box = getLocalBoundingBox();
    return box.min.x <= origin.x && origin.x <= box.max.x && box.min.y <= origin.y && origin.y <= box.max.y;
}

bool ShapeGenerator::hasBoundingBox()
{
    return true;
}

BoundingBox3d ShapeGenerator::getBoundingBox()
{
    BoundingBox2d box;
    box.extendWithTransformedBox (getPlacementMatrix(), getLocalBoundingBox());
    // The margin tops up what the box lacks, half on each side. At 1000 pixels across, the least
    // width is 5 / 1000 = 0.005; a box 0.001 wide gets 0.002 on each side. A wider box gives a
    // negative number, which max turns into 0.
    const auto res = findCanvas (this)->getResolution();
    // Thin shapes stay pickable: at least 5 pixels of the holding canvas each way.
    const glm::vec2 margin (std::max (0.0f, (5.0f / res.x - (box.max.x - box.min.x)) * 0.5f), std::max (0.0f, (5.0f / res.y - (box.max.y - box.min.y)) * 0.5f));
    box.min -= margin;
    box.max += margin;
    return BoundingBox3d (glm::vec3 (box.min, 0.0f), glm::vec3 (box.max, 0.0f));
}

bool ShapeGenerator::hasBoundingSphere()
{
    return false;
}

glm::mat4 ShapeGenerator::getPlacementMatrix() const
{
    auto* p = placement.get();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

GroupShapeGenerator* ShapeGenerator::findGroupAncestor() const
{
    // Starts at the parent, so a group never finds itself: its own merger counts only when it is
    // nested in another group.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* group = dynamic_cast<GroupShapeGenerator*> (o))
            return group;
    return nullptr;
}

ShapeList& ShapeGenerator::generateShapes (const glm::vec2& resolution, bool rasterize)
{
    // The lists and shapes handed out are members, rewritten here.
    jassert (! generating);
    // Covers the building of the list only; it is already false again while the caller enumerates
    // the result.
    generating = true;
    beginProfiling();
    // For a group, getShapeList runs generateShapes or mergeShapes on the children, so their
    // modifiers have been applied before the group's own.
    ShapeList* list = &applyShapeModifiers (getShapeList (resolution), modifiers);
    // Measured before the rasterising wrapper is put around the list, so the length comes from the
    // modified shapes themselves.
    edgeLength.setValue (list->computeLength (resolution));
    if (rasterize)
    {
        rasterizingList.setSource (list);
        rasterizingList.setFrameBufferRenderer (&listRenderer);
        list = &rasterizingList;
    }
    endProfiling();
    generating = false;
    return *list;
}

namespace
{
/** Whether list yields a shape, a group's last sub-lists first: a chain of pass-through merges
    nests the list so far first and the newest shape last, so the answer comes without a walk. */
bool hasShapes (ShapeList& list)
{
    if (auto* group = dynamic_cast<GroupShapeList*> (&list))
    {
        // Three pass-through merges of A, B and C nest as {{A, B}, C}, so C is asked first. Null
        // entries are skipped.
        for (int i = group->subLists.size(); --i >= 0;)
            if (auto* sub = static_cast<ShapeList*> (group->subLists.get (i)); sub != nullptr && hasShapes (*sub))
                return true;
        return false;
    }
    return list.getNumShapes() != 0;
}
} // namespace

ShapeList& ShapeGenerator::mergeShapes (ShapeList& previous, const ShapeJoinerOptions& joiner, const glm::vec2& resolution, bool rasterize)
{
    // Returns before generateShapes, so at strength 0 the generator does no work and its
    // edgeLength keeps the last value.
    if (mergeOpacity.getValue() == 0.0)
        return previous;
    auto& own = generateShapes (resolution, rasterize);
    beginProfiling();
    ShapeList* result = nullptr;
    // Empty sides are settled before the merger is looked at. Over an empty previous list the own
    // shapes come through whole, even at opacity 0.5; an empty own list leaves previous standing,
    // even under replace.
    if (! hasShapes (previous))
        result = &own;
    else if (! hasShapes (own))
        result = &previous;
    else if (merger.get() == SdfMerger::passThrough)
    {
        // Both sub-lists already carry their placements, so the joining list adds none.
        passThroughResult.placement.setMatrix (glm::mat4 (1.0f));
        // Previous goes first to keep the group's order, which the backward search in hasShapes
        // also counts on. The opacity plays no part here, apart from the early return at 0.
        passThroughResult.subLists.set ({ &previous, &own }, true);
        result = &passThroughResult;
    }
    else if (merger.get() == SdfMerger::replace && mergeOpacity.getValue() == 1.0)
        result = &own;
    else
    {
        // MergedShape takes exactly two shapes, so each side is reduced to one: a lone shape is
        // used directly, several go through a union. The two unions are separate members because
        // both can be in use at once.
        auto* existing = previousUnion.getShapeOfList (previous, resolution);
        auto* added = ownUnion.getShapeOfList (own, resolution);
        const bool enabled = joiner.enabled.getValue();
        // Set before placeShape, which derives the box margin from half the joiner radius: 2.5 for
        // a radius of 5, and 0 when the joiner is disabled.
        mergedShape.options.set (merger.get(), mergeOpacity.getValue(), enabled ? &joiner : nullptr, enabled ? joiner.radius.getValue() : 0.0);
        if (existing != nullptr && added != nullptr)
            mergedShape.setShapes (*existing, *added, resolution);
        Shape* merged = &mergedShape;
        if (rasterizeMergedShape.getValue())
        {
            // Maps the unit square onto the target, so (0.5, 0.5) lands on (960, 540) at 1920 by
            // 1080. It comes before the bake so that margin and edge length belong to this
            // resolution. The bake has its own renderer because the own shapes may already be
            // using listRenderer.
            mergedShape.placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
            // A failed bake hands out the merged shape itself: exact, only slower.
            if (renderedMergedShape.rasterize (mergedShape, mergeRenderer))
                merged = &renderedMergedShape;
        }
        // setShapes has brought both placements back to normalised space, so any other matrix here
        // would move the result a second time.
        mergeResult.placement.setMatrix (glm::mat4 (1.0f));
        mergeResult.shape.set (merged, true);
        result = &mergeResult;
    }
    endProfiling();
    return *result;
}

void ShapeGenerator::copyGeneratorSettingsTo (ShapeGenerator& other) const
{
    if (&other == this)
        return;
    // rasterizeMergedShape is not copied and keeps the target's value; edgeLength is left out
    // because generateShapes computes it.
    merger.copyTo (other.merger);
    mergeOpacity.copyTo (other.mergeOpacity);
    placement.copyTo (other.placement);
    modifiers.copyTo (other.modifiers);
}

bool ShapeGenerator::preload()
{
    auto* context = getGraphicsContext();
    listRenderer.initialize (context, this, {}, false);
    mergeRenderer.initialize (context, this, {}, false);
    // Forces the outline to be built now, whatever its state, instead of at the first helper
    // drawing.
    outlineDirty = true;
    getOutlineGeometry();
    return true;
}

void ShapeGenerator::unload()
{
    mergeRenderer.release();
    listRenderer.release();
}

bool ShapeGenerator::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! Element::isVariableVisible (variable, declarator))
        return false;
    // Only a group calls mergeShapes on its children, so outside one these two settings have no
    // effect.
    if (variable == &merger || variable == &mergeOpacity)
        return findGroupAncestor() != nullptr;
    return true;
}

bool ShapeGenerator::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! Element::isVariableEditable (variable, declarator))
        return false;
    if (variable == &merger)
    {
        if (auto* group = findGroupAncestor())
        {
            // Declared because the answer depends on the order of the children: moving one to or
            // from the front changes it.
            declarator.declareDependency (&group->shapes);
            // The first child's merger does nothing.
            return group->shapes.size() == 0 || group->shapes.getElement (0) != this;
        }
        return true;
    }
    if (variable == &mergeOpacity)
    {
        declarator.declareDependency (const_cast<SdfMerger*> (&merger));
        return merger.get() != SdfMerger::passThrough;
    }
    return true;
}

//==============================================================================
AtomicShapeGenerator::AtomicShapeGenerator() = default;

ShapeList& AtomicShapeGenerator::getShapeList (const glm::vec2&)
{
    auto* shape = getUpdatedShape();
    if (shape != nullptr)
        list.placement.setMatrix (getPlacementMatrix());
    // Set even when null, so that the shape of an earlier frame is not handed out again.
    list.shape.set (shape, true);
    return list;
}

BoundingBox2d AtomicShapeGenerator::getLocalBoundingBox()
{
    auto* shape = getUpdatedShape();
    return shape != nullptr ? shape->getBoundingBox() : BoundingBox2d();
}

ShapeGenerator* AtomicShapeGenerator::createPathGenerator()
{
    auto* created = static_cast<PathShapeGenerator*> (qel::classOf<PathShapeGenerator>()->createObject (nullptr));
    if (created == nullptr)
        return nullptr;
    // The outline is in local space; the placement arrives with the copied settings, so it is
    // applied once.
    appendShapeToPath (created->path);
    copyGeneratorSettingsTo (*created);
    return created;
}

void AtomicShapeGenerator::appendToGeometry (BufferArrayGeometry& builder)
{
    auto* path = static_cast<Path2d*> (qel::classOf<Path2d>()->createObject (nullptr));
    // Holds the temporary path until its polyline is written; the releaseReference at the end must
    // match it.
    path->addReference();
    appendShapeToPath (*path);
    path->appendToGeometry (builder);
    path->releaseReference();
}

void AtomicShapeGenerator::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    const bool placed = placement.get() != nullptr;
    if (placed)
        renderer.pushWindowMatrix (getPlacementMatrix());
    renderVariableHelpers (renderer, active);
    if (placed)
        renderer.popWindowMatrix();
    if (! active)
        return;
    // Fetched after the first pop, so the early return below leaves no matrix pushed.
    auto& outline = getOutlineGeometry();
    auto* resources = renderer.getStandardResources();
    if (outline.getNumPoints() == 0 || resources == nullptr)
        return;
    if (placed)
        renderer.pushWindowMatrix (getPlacementMatrix());
    renderGeometryWithShader (renderer, resources->getUniformColorizer (glm::vec4 (1.0f)), outline, GeometryProperty::lines, nullptr, SurfaceSide::front);
    if (placed)
        renderer.popWindowMatrix();
}

void AtomicShapeGenerator::appendShapeToPath (Path2d& path)
{
    if (auto* shape = getUpdatedShape())
        shape->appendToPath (path);
}

bool AtomicShapeGenerator::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const AtomicShapeGenerator*> (&source) != nullptr;
}

void AtomicShapeGenerator::convertFrom (const qel::Object& source)
{
    auto* other = dynamic_cast<const AtomicShapeGenerator*> (&source);
    if (other == nullptr)
        return ShapeGenerator::convertFrom (source);
    other->copyGeneratorSettingsTo (*this);
}

//==============================================================================
Shape* ShaderBasedShapeGenerator::getUpdatedShape()
{
    // The cast gives null both for an unset reference and for an object that is not a Shape;
    // either way creation is tried.
    if (auto* held = dynamic_cast<Shape*> (hosted.get()))
        return held;
    auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
    auto* created = cls != nullptr ? cls->createObject (this) : nullptr;
    auto* shape = dynamic_cast<Shape*> (created);
    // Only a real Shape is kept. An object of another class is destroyed at once and leaves hosted
    // as it was.
    if (shape != nullptr)
        hosted = shape;
    else if (created != nullptr)
        created->destroy();
    return shape;
}

namespace
{
// Stands between the base and the concrete generator classes: it is abstract and creates no
// instance itself.
class ShaderBasedShapeGeneratorClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return qel::classOf<ShaderBasedShapeGenerator>(); }
    bool isAbstract() const override { return true; }
    qel::Object* createInstance() const override { return nullptr; }
};
} // namespace

qel::TemplateGeneratedClass* ShaderBasedShapeGeneratorClassGenerator::createGeneratedClass()
{
    return new ShaderBasedShapeGeneratorClass();
}

void ShaderBasedShapeGeneratorClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // getUpdatedShape looks up the class attribute by this same name, so the two strings must
    // agree.
    declareParameter ("shader", "Object");
}

//==============================================================================
void ShapeJoinerOptions::declareVariables (qel::DeclarationContext& c)
{
    // With a minimum of 1.0 the joiner is turned off through enabled, not through a radius of 0.
    c.variable (&ShapeJoinerOptions::radius, "PositivePixels", "radius", { { "default", "5.0" }, { "minimum", "1.0" } });
}

ShapeJoinerOptions::ShapeJoinerOptions() : SdfJoinerOptions (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void GroupShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupShapeGenerator::joiner, "ShapeJoinerOptions", "joiner");
    c.variable (&GroupShapeGenerator::rasterizeShapes, "Boolean", "rasterizeShapes", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&GroupShapeGenerator::shapes, "OwnedVector(ShapeGenerator)", "shapes");
}

GroupShapeGenerator::GroupShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
    rasterizeShapes.setValue (true, false);
}

// Folds the active children from first to last: with A, B and C, A generates, B merges into A's
// list and C merges into that result.
ShapeList& GroupShapeGenerator::getShapeList (const glm::vec2& resolution)
{
    ShapeList* accumulated = nullptr;
    const bool rasterize = rasterizeShapes.getValue();
    for (int i = 0; i < shapes.size(); ++i)
    {
        auto* child = shapes.get (i);
        if (child == nullptr || ! isActivationOn (*child))
            continue;
        // The first active child goes through generateShapes, so its merger and mergeOpacity are
        // not read, even if its opacity is 0.
        accumulated = accumulated == nullptr ? &child->generateShapes (resolution, rasterize) : &child->mergeShapes (*accumulated, joiner, resolution, rasterize);
    }
    if (accumulated != nullptr)
    {
        list.placement.setMatrix (getPlacementMatrix());
        // Replaces the sub-lists of the last frame; with no active child they are cleared instead,
        // so nothing old is drawn.
        list.subLists.set ({ accumulated }, true);
    }
    else
        list.subLists.clear (true);
    return list;
}

// Nested groups recurse through the same call. Mergers and modifiers are not considered, so the
// box spans the children's whole boxes.
BoundingBox2d GroupShapeGenerator::getLocalBoundingBox()
{
    BoundingBox2d box;
    for (int i = 0; i < shapes.size(); ++i)
        if (auto* child = shapes.get (i); child != nullptr && isActivationOn (*child))
            box.extendWithTransformedBox (child->getPlacementMatrix(), child->getLocalBoundingBox());
    return box;
}

ShapeGenerator* GroupShapeGenerator::createPathGenerator()
{
    return nullptr;
}

void GroupShapeGenerator::appendToGeometry (BufferArrayGeometry& builder)
{
    // Calls the children's appendToGeometry directly, so their cached outlines and dirty flags
    // stay as they are.
    for (int i = 0; i < shapes.size(); ++i)
        if (auto* child = shapes.get (i); child != nullptr && isActivationOn (*child))
            child->appendToGeometry (builder);
}

void GroupShapeGenerator::collectHelpers (HelpersHost& host)
{
    ShapeGenerator::collectHelpers (host);
    // Children's helpers, each under its own placement, appear under the group's.
    const bool placed = placement.get() != nullptr;
    // The base call has already popped the placement it pushed for the modifiers, so it is pushed
    // again for the children.
    if (placed)
        host.pushWindowMatrix (getPlacementMatrix());
    for (int i = 0; i < shapes.size(); ++i)
        if (auto* child = shapes.get (i); child != nullptr && isActivationOn (*child))
            child->collectHelpers (host);
    if (placed)
        host.popWindowMatrix();
}

Canvas* GroupShapeGenerator::getCanvasOf (qel::Object* child)
{
    // Without this branch the base would answer with the group's own canvas, which is under the
    // group's placement scale.
    if (child == &shapes)
        return findCanvas (this);
    return ShapeGenerator::getCanvasOf (child);
}

bool GroupShapeGenerator::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const AtomicShapeGenerator*> (&source) != nullptr;
}

void GroupShapeGenerator::convertFrom (const qel::Object& source)
{
    auto* other = dynamic_cast<const AtomicShapeGenerator*> (&source);
    if (other == nullptr)
        return ShapeGenerator::convertFrom (source);
    other->copyGeneratorSettingsTo (*this);
    // The conversion moves the generator into the group: its settings now live on the group.
    auto* child = const_cast<AtomicShapeGenerator*> (other);
    // Comes after the copy above, or the group would receive no modifiers. Left in place, they
    // would run twice, on the child and again on the group.
    child->modifiers.clear (true);
    // A source with a parent belongs to something else, so a copy goes into the group, made after
    // the clearing and so without modifiers. A source without a parent is appended itself.
    if (child->getParent() != nullptr)
    {
        auto* copy = child->getClass()->createObject (nullptr);
        child->copyTo (*copy);
        child = static_cast<AtomicShapeGenerator*> (copy);
    }
    shapes.append (child, true);
}

} // namespace vimor
