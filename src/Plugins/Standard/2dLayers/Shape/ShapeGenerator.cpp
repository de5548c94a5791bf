// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vimor
{
void ShapeGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("nameForFriendlyNames", "\"ShapeGenerator\"");
    c.attribute ("mainValue", "\"merger\"");
    c.attribute ("secondValue", "\"mergeOpacity\"");
}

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
    for (qel::Object* member : { (qel::Object*) &modifiers, (qel::Object*) &placement, (qel::Object*) &edgeLength, (qel::Object*) &merger, (qel::Object*) &mergeOpacity,
                                 (qel::Object*) &rasterizeMergedShape })
        member->setParent (this);
    rasterizeMergedShape.setValue (true, false);
}

ShapeGenerator::~ShapeGenerator()
{
    mergeRenderer.release();
    listRenderer.release();
}

void ShapeGenerator::collectHelpers (HelpersHost& host)
{
    host.pushWindowMatrix (getPlacementMatrix());
    host.helper (this);
    for (int i = 0; i < modifiers.size(); ++i)
        if (auto* modifier = modifiers.get (i); modifier != nullptr && isActivationOn (*modifier))
            modifier->collectHelpers (host);
    host.popWindowMatrix();
}

void ShapeGenerator::appendToGeometry (BufferArrayGeometry&) {}

glm::mat4 ShapeGenerator::getPlacementMatrix() const
{
    auto* p = placement.get();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

GroupShapeGenerator* ShapeGenerator::findGroupAncestor() const
{
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* group = dynamic_cast<GroupShapeGenerator*> (o))
            return group;
    return nullptr;
}

ShapeList& ShapeGenerator::generateShapes (const glm::vec2& resolution, bool rasterize)
{
    // The lists and shapes handed out are members, rewritten here.
    jassert (! generating);
    generating = true;
    beginProfiling();
    ShapeList* list = &applyShapeModifiers (getShapeList (resolution), modifiers);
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

ShapeList& ShapeGenerator::mergeShapes (ShapeList& previous, const ShapeJoinerOptions& joiner, const glm::vec2& resolution, bool rasterize)
{
    if (mergeOpacity.getValue() == 0.0)
        return previous;
    auto& own = generateShapes (resolution, rasterize);
    beginProfiling();
    ShapeList* result = nullptr;
    if (previous.getNumShapes() == 0)
        result = &own;
    else if (own.getNumShapes() == 0)
        result = &previous;
    else if (merger.get() == SdfMerger::passThrough)
    {
        passThroughResult.placement.setMatrix (glm::mat4 (1.0f));
        passThroughResult.subLists.set ({ &previous, &own }, true);
        result = &passThroughResult;
    }
    else if (merger.get() == SdfMerger::replace && mergeOpacity.getValue() == 1.0)
        result = &own;
    else
    {
        auto* existing = previousUnion.getShapeOfList (previous, resolution);
        auto* added = ownUnion.getShapeOfList (own, resolution);
        const bool enabled = joiner.enabled.getValue();
        mergedShape.options.set (merger.get(), mergeOpacity.getValue(), enabled ? &joiner : nullptr, enabled ? joiner.radius.getValue() : 0.0);
        if (existing != nullptr && added != nullptr)
            mergedShape.setShapes (*existing, *added, resolution);
        Shape* merged = &mergedShape;
        if (rasterizeMergedShape.getValue())
        {
            mergedShape.placeShape (glm::scale (glm::mat4 (1.0f), glm::vec3 (resolution, 1.0f)), resolution);
            // A failed bake hands out the merged shape itself: exact, only slower.
            if (renderedMergedShape.rasterize (mergedShape, mergeRenderer))
                merged = &renderedMergedShape;
        }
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
    return nullptr;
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
    if (auto* held = dynamic_cast<Shape*> (hosted.get()))
        return held;
    auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
    auto* created = cls != nullptr ? cls->createObject (this) : nullptr;
    auto* shape = dynamic_cast<Shape*> (created);
    if (shape != nullptr)
        hosted = shape;
    else if (created != nullptr)
        created->destroy();
    return shape;
}

namespace
{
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
    declareParameter ("shader", "Object");
}

//==============================================================================
void ShapeJoinerOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeJoinerOptions::radius, "PositivePixels", "radius", { { "default", "5.0" }, { "minimum", "1.0" } });
}

ShapeJoinerOptions::ShapeJoinerOptions() : SdfJoinerOptions (staticMetaClass)
{
    radius.setParent (this);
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
    joiner.setParent (this);
    rasterizeShapes.setParent (this);
    shapes.setParent (this);
    rasterizeShapes.setValue (true, false);
}

ShapeList& GroupShapeGenerator::getShapeList (const glm::vec2& resolution)
{
    ShapeList* accumulated = nullptr;
    const bool rasterize = rasterizeShapes.getValue();
    for (int i = 0; i < shapes.size(); ++i)
    {
        auto* child = shapes.get (i);
        if (child == nullptr || ! isActivationOn (*child))
            continue;
        accumulated = accumulated == nullptr ? &child->generateShapes (resolution, rasterize) : &child->mergeShapes (*accumulated, joiner, resolution, rasterize);
    }
    if (accumulated != nullptr)
    {
        list.placement.setMatrix (getPlacementMatrix());
        list.subLists.set ({ accumulated }, true);
    }
    else
        list.subLists.clear (true);
    return list;
}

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
    for (int i = 0; i < shapes.size(); ++i)
        if (auto* child = shapes.get (i); child != nullptr && isActivationOn (*child))
            child->appendToGeometry (builder);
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
    child->modifiers.clear (true);
    if (child->getParent() != nullptr)
    {
        auto* copy = child->getClass()->createObject (nullptr);
        child->copyTo (*copy);
        child = static_cast<AtomicShapeGenerator*> (copy);
    }
    shapes.append (child, true);
}

} // namespace vimor
