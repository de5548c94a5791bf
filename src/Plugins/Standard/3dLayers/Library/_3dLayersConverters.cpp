// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Library/_3dLayersConverters.h"

#include "Libraries/Framework/Exchange/ObjectDuplication.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/DecoratorGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"

#include <juce_core/juce_core.h>

namespace vimor
{
namespace
{
/** The nearest renderable at or above object's parent, or null. */
Renderable* findRenderableAbove (qel::Object& object)
{
    // Starting at the parent, not at object, lets a caller pass the last result back in and reach
    // the next renderable outwards, as NodeGeneratorToNode does in its volume search.
    for (auto* o = object.getParent(); o != nullptr; o = o->getParent())
        if (auto* renderable = qel::dynamicCast<Renderable> (o))
            return renderable;
    return nullptr;
}

/** The nearest element at or above object, or null. */
Element* findElementFrom (qel::Object* object)
{
    // Object itself is tested first, and a null object simply skips the loop and gives null.
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (auto* element = qel::dynamicCast<Element> (o))
            return element;
    return nullptr;
}

/** The first editable material bank of the tools of the nearest annotated element at or above
    start, then of each one above it, up to the start's document top element. */
MaterialBank* findMaterialBank (Element& start)
{
    // The top container: the element whose parent pointer belongs to a document.
    auto isTop = [] (Element& e) {
        // Two steps up: the first parent is the owning pointer, the second its document. Either
        // may be null for a detached element, which then does not count as the top.
        auto* owner = e.getParent();
        auto* document = owner != nullptr ? owner->getParent() : nullptr;
        return document != nullptr && qel::dynamicCast<Document> (document) != nullptr;
    };
    auto* host = qel::dynamicCast<AnnotatedElement> (&start);
    // An element that is not annotated has no tools to search, so the walk begins at the annotated
    // element above it.
    if (host == nullptr)
        host = findParentAnnotatedElement (&start, -1);
    for (; host != nullptr; host = findParentAnnotatedElement (host, -1))
    {
        // Only the value inactive rules a bank out; other activation states leave it usable.
        // Editability matters because the caller may append a material to the bank it gets.
        for (int i = 0; i < host->tools.size(); ++i)
            if (auto* bank = qel::dynamicCast<MaterialBank> (host->tools.get (i)); bank != nullptr && bank->editable.getValue() != qel::ActivationState::inactive)
                return bank;
        // Tested after the tools, so the banks of the top element itself still count. Stopping
        // here keeps the search within the document that holds start.
        if (isTop (*host))
            break;
    }
    return nullptr;
}

bool isIdentity (const glm::mat4& m)
{
    // The comparison is exact, without a tolerance: a diagonal entry of 1.0001 already makes the
    // result false.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (! (m[c][r] == (c == r ? 1.0f : 0.0f))) // a NaN counts as different
                return false;
    return true;
}

/** Copies every element of from into to, through one remapper. */
template <class Vector>
void copyAll (qel::UidRemapper& remapper, qel::ExecutionContext& context, Vector& from, qel::ObjectOwnedVector& to)
{
    // Null entries and elements that could not be copied are skipped, so to may gain fewer
    // elements than from holds; the order of the rest is kept.
    for (int i = 0; i < from.size(); ++i)
        if (auto* object = from.get (i))
            if (auto* copy = qel::duplicateObject (remapper, context, *object, &to))
                to.append (copy, true);
}
} // namespace

// The attribute is read from the generator's class, not from the instance, so generators of one
// class share the result. It is returned as an int, which convertPointed casts back to
// GeometryProperty::Value.
int getMainGeometryType (NodeGenerator& generator)
{
    GeometryProperty::Value type = GeometryProperty::triangles;
    if (auto* cls = generator.getClass())
    {
        const auto text = cls->getString ("mainGeometryType", {}).unquoted();
        // Empty text is not parsed and keeps the initial triangles. After a failed parse the value
        // is set again, so the result does not depend on what the parser left in type.
        if (text.isNotEmpty() && ! GeometryProperty::parseValueName (text, type))
            type = GeometryProperty::triangles;
    }
    return (int) type;
}

//==============================================================================
qel::Object* NodeGeneratorToNode::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    // The early null returns come before source.release(), so a conversion that fails there leaves
    // the generator with its owner.
    auto* generator = qel::dynamicCast<NodeGenerator> (source.get());
    auto* nodeClass = qel::classOf<Node>();
    if (generator == nullptr || nodeClass == nullptr)
        return nullptr;
    // Read before the generator moves into the node, because the new node and the material bank
    // search both need the generator's original place in the tree.
    auto* parent = generator->getParent();
    auto* node = qel::dynamicCast<Node> (nodeClass->createObject (parent));
    if (node == nullptr)
        return nullptr;
    node->label.setValue (generator->label.getValue(), true);

    auto type = (GeometryProperty::Value) getMainGeometryType (*generator);
    // Only triangles are reconsidered; a generator class that names another type keeps it, even
    // inside a volume renderable. The search passes through nested renderables, so one lying
    // between the generator and the VolumeRenderable does not hide it.
    if (type == GeometryProperty::triangles)
    {
        // Inside a volume renderable (a plugin class found by name) triangles stand for a volume.
        for (auto* renderable = findRenderableAbove (*generator); renderable != nullptr; renderable = findRenderableAbove (*renderable))
            if (renderable->getClassName() == "VolumeRenderable")
            {
                type = GeometryProperty::volume;
                break;
            }
    }

    // Tested through inheritance, so generators derived from the particle class count too.
    const bool particles = generator->getClass() != nullptr && generator->getClass()->inheritsFrom (qel::findClassByName ("ParticlesNodeGenerator"));
    // The modifier is attached to the generator rather than the node, whichever renderer is chosen
    // later. When its class is not registered, the conversion goes on without it.
    if (particles)
        if (auto* attributesClass = qel::findClassByName ("PointAttributesNodeModifier"))
            if (auto* modifier = qel::dynamicCast<NodeModifier> (attributesClass->createObject (nullptr)))
                generator->modifiers.append (modifier, true);

    // A generator without an element above it has no start and so no bank, which leads to the
    // default renderer branch below.
    auto* start = findElementFrom (parent);
    auto* bank = start != nullptr ? findMaterialBank (*start) : nullptr;

    // The pointer gives up ownership before the node takes it, so the generator does not have two
    // owners.
    source.release();
    node->generator.set (generator, true);

    if (bank != nullptr)
    {
        NodeUser* material = nullptr;
        // The order of the bank decides: the loop ends at the first material that accepts the
        // type, even when later ones would accept it as well.
        for (int i = 0; i < bank->materials.size() && material == nullptr; ++i)
            if (auto* candidate = bank->materials.get (i); candidate != nullptr && candidate->acceptsGeometry (type))
                material = candidate;
        // The new material goes into the bank, not into the node, so later conversions can find it
        // there instead of adding another.
        if (material == nullptr)
            if ((material = createDefaultNodeRenderer (type, false)) != nullptr)
                bank->materials.append (material, true);
        // The node holds only a reference while the bank keeps the material, so several nodes can
        // share it. If no material could be created, the node is still returned, without a
        // renderer set here.
        if (material != nullptr)
            node->renderer.set (createMaterialReference (*material, true), true);
    }
    else if (auto* renderer = createDefaultNodeRenderer (type, particles && type == GeometryProperty::points))
    {
        // Without a bank the node owns its renderer directly. The flag passed to
        // createDefaultNodeRenderer is true only for particle generators whose type is points.
        node->renderer.set (renderer, true);
    }

    // An exact name comparison, so unlike the particle test it does not match derived classes.
    if (generator->getClassName() == "File3dNodeGenerator")
        if (auto* placementClass = qel::findClassByName ("PositionOrientationSize3dPlacement"))
            node->placement.set (qel::dynamicCast<Placement3d> (placementClass->createObject (nullptr)), true);
    return node;
}

qel::Object* NodeGeneratorToDocument::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<NodeGenerator> (source.get());
    auto* compoClass = qel::classOf<Compo>();
    auto* cameraClass = qel::classOf<AffineCamera>();
    if (generator == nullptr || compoClass == nullptr || cameraClass == nullptr)
        return nullptr;
    auto* compo = qel::dynamicCast<Compo> (compoClass->createObject (nullptr));
    if (compo == nullptr)
        return nullptr;
    // Kept for naming the document, as the generator is handed over to the composition's node
    // next.
    const auto name = generator->label.getValue();
    source.release();
    // The renderer is made for triangles whatever getMainGeometryType would give, and no material
    // bank is consulted.
    compo->renderables.append (createNode (generator, createDefaultNodeRenderer (GeometryProperty::triangles, false)), true);
    compo->cameras.append (qel::dynamicCast<Camera> (cameraClass->createObject (nullptr)), true);
    auto* document = Document::createForElement (*compo, name);
    // A null document has not taken the composition over, so it is still owned here and must be
    // deleted.
    if (document == nullptr)
        delete compo;
    return document;
}

qel::Object* NodeGeneratorToOwnedNodeGenerator::convertPointed (qel::ExecutionContext&, qel::ObjectOwnedPointer& source) const
{
    auto* generator = qel::dynamicCast<NodeGenerator> (source.get());
    auto* ownedClass = qel::classOf<OwnedNodeGenerator>();
    if (generator == nullptr || ownedClass == nullptr)
        return nullptr;
    auto* owned = qel::dynamicCast<OwnedNodeGenerator> (ownedClass->createObject (nullptr));
    if (owned == nullptr)
        return nullptr;
    // Only the colour label, the label and the mesh are carried over; the generator's modifiers
    // are not.
    generator->colorLabel.copyTo (owned->colorLabel);
    owned->label.setValue (generator->label.getValue(), true);
    // The vertices are reached through the decorator's target. When the geometry has another form,
    // the new generator is still returned, with its geometry left as created.
    if (auto* decorator = qel::dynamicCast<DecoratorGeometry> (generator->getGeometry()))
        if (auto* buffers = qel::dynamicCast<BufferArrayGeometry> (decorator->getTarget()))
            buffers->copyTo (owned->geometry);
    return owned;
}

qel::Object* Group3dToDocument::convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const
{
    auto* group = qel::dynamicCast<Group3d> (source.get());
    auto* compoClass = qel::classOf<Compo>();
    if (group == nullptr || compoClass == nullptr)
        return nullptr;
    auto* compo = qel::dynamicCast<Compo> (compoClass->createObject (nullptr));
    if (compo == nullptr)
        return nullptr;

    // Setting the lowest bit makes the seed odd, so it can't be 0. One remapper serves the whole
    // conversion, across the separate lists and the animation.
    qel::UidRemapper remapper (juce::Random::getSystemRandom().nextInt64() | 1);
    auto* placement = group->getPlacement();
    const bool placed = placement != nullptr && ! isIdentity (placement->getMatrix());
    // The other branch copies only tools, cameras, renderables, modifiers and the main animation,
    // so anything tested here would be lost by dissolving the group. One effect on a group with an
    // identity placement is enough to have it copied whole.
    if (placed || group->fields.size() > 0 || group->modifiers3d.size() > 0 || group->effects.size() > 0)
    {
        if (auto* copy = qel::dynamicCast<Renderable> (qel::duplicateObject (remapper, context, *group, &compo->renderables)))
            compo->renderables.append (copy, true);
    }
    else
    {
        copyAll (remapper, context, group->tools, compo->tools);
        copyAll (remapper, context, group->cameras, compo->cameras);
        copyAll (remapper, context, group->renderables, compo->renderables);
        copyAll (remapper, context, group->modifiers, compo->modifiers);
        if (auto* animation = group->mainAnimation.get())
            if (auto* copy = qel::dynamicCast<Animation> (qel::duplicateObject (remapper, context, *animation, &compo->mainAnimation)))
                compo->mainAnimation.set (copy, true);
    }
    // The document holds copies only: source is not released and keeps its group.
    auto* document = Document::createForElement (*compo, group->getFriendlyName());
    if (document == nullptr)
        delete compo;
    return document;
}

bool TriggerToMakeCurrentCameraTrigger::convertTyped (qel::ExecutionContext&, const qel::Trigger& source, qel::Trigger& target) const
{
    // Copying the count instead of adding to it makes the conversion repeatable: a source at 5
    // gives a target at 5 however often it runs.
    target.setCount (source.getCount(), true);
    return true;
}

bool Placement3dOwnedPointerToMatrix4d::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, graphics::Matrix4d& target) const
{
    auto* placement = qel::dynamicCast<Placement3d> (source.get());
    // Writing the identity for an empty pointer replaces any matrix the target held from an
    // earlier conversion.
    target.setMatrix (placement != nullptr ? placement->getMatrix() : glm::mat4 (1.0f));
    return true;
}

} // namespace vimor
