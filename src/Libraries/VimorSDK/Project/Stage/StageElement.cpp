// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"

namespace vimor
{
// Keeps the world matrices of a stage tree up to date and draws the elements' helpers. A visitor
// walks down from a start element with a stack of matrices and stores in each stage element it
// enters the matrix above it times its own placement. Helper drawing and computeWorldMatrix read
// the parent's stored matrix, so they are only as fresh as the last walk. To spare name lookups,
// the walk reads child lists straight from typed members where a check, remembered per class,
// allows it.
void StageElement::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "=> 'PositionOrientation3dPlacement void");
    c.readOnlyVariable (&StageElement::worldMatrix, "Matrix4d", "worldMatrix", { { "displayInParameters", "False" } });
}

StageElement::StageElement()
{
    qel::parentDeclaredMembers (*this);
}

StageElement::~StageElement()
{
    destroyHeldObject (stageDefaultLight);
}

DefaultLightShader& StageElement::getStageDefaultLight()
{
    // The field is typed as a plain object, and this is the one place that fills it, so the cast
    // below holds.
    if (stageDefaultLight == nullptr)
        qel::holdObjectUnder (stageDefaultLight, new DefaultLightShader(), this);
    return *static_cast<DefaultLightShader*> (stageDefaultLight);
}

void StageElement::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters&)
{
    if (! renderer.areHelpersDisplayed())
        return;
    // An element without a stage element above it, such as the root, draws no helper of its own,
    // but its tools still draw theirs.
    if (auto* parent = findParentStageElement())
    {
        renderer.pushModelMatrix (parent->worldMatrix.getMatrix());
        renderer.helper (this);
        renderer.popModelMatrix();
    }
    renderToolsOwnerHelpers (tools, renderer);
}

void StageElement::collectDisplayingElements (HelpersHost&, ContentArea&)
{
}

void StageElement::accept (ElementVisitor& visitor)
{
    visitor.visitStageElement (*this);
}

bool StageElement::isFrameProfiled() const
{
    return true;
}

std::int64_t StageElement::computeContentVersion()
{
    // A change in either part shows in the sum: 3 matrix changes and an element version of 10 give
    // 13, and one more move gives 14. Adding as unsigned lets the sum wrap instead of overflowing.
    return (std::int64_t) (worldMatrix.getNumChanges() + (std::uint64_t) Placed3dElement::computeContentVersion());
}

bool StageElement::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // These names are reported as loaded without reading their values; every other name goes on to
    // the base class.
    if (name == "displayInVideoTargets" || name == "displayInVideoRasterizers" || name == "renderables")
        return true;
    return Placed3dElement::loadVariable (importer, name);
}

glm::mat4 StageElement::computeWorldMatrix (qel::Object* state)
{
    // Only the parent's stored matrix is read and nothing is written, so a state can be tried out:
    // with a parent shifted by 5 along x and a state shifted by 2, the result is shifted by 7.
    glm::mat4 world (1.0f);
    if (auto* parent = findParentStageElement())
        world = parent->worldMatrix.getMatrix();
    if (auto* p = getPlacement())
    {
        glm::mat4 local (1.0f);
        world = world * p->computeMatrix (local, state);
    }
    return world;
}

StageElement* StageElement::findParentStageElement() const
{
    if (auto* direct = qel::dynamicCast<StageElement> (getParent()))
        return direct;
    return findParentOfClass<StageElement>();
}

//==============================================================================
namespace
{
/** Whether the variables a class's objects give for "tools" (and, for nodes, "elements" and
    "cameras") are the typed members: a name's variable is the same member for every object of a
    class, so it is looked up once per class (again when the classes change). */
struct TypedListsOfClass
{
    // Null marks an unused entry; it can match no lookup, because typedListsOf answers for a null
    // class before it searches.
    const qel::Class* cls = nullptr;
    bool tools = false;
    bool nodeLists = false;
};

TypedListsOfClass typedListsOf (const Element& element)
{
    auto* cls = element.getClass();
    if (cls == nullptr)
        return {};
    // Two classes per slot: the few classes of one walk that share a slot (which ones do follows
    // from where their classes were allocated) would otherwise evict each other on every walk.
    struct Slot
    {
        TypedListsOfClass entries[2];
    };
    // Each thread has its own memo, so lookups need no lock.
    thread_local qel::ClassRevisionMemo<Slot, 32> memo;
    auto& slot = memo.slotOf (cls);
    for (const auto& entry : slot.entries)
        if (entry.cls == cls)
            return entry;
    TypedListsOfClass answer { cls, false, false };
    auto* annotated = qel::dynamicCast<AnnotatedElement> (const_cast<Element*> (&element));
    // Comparing addresses shows whether the name leads to the typed member. A class that declares
    // another variable under the same name gives a different address, and the walk then goes by
    // name.
    answer.tools = annotated != nullptr && element.findVariable ("tools") == &annotated->tools;
    auto* node = qel::dynamicCast<StageNode> (const_cast<Element*> (&element));
    // All three lists must pass, since visitStageNode reads them together or not at all.
    answer.nodeLists = answer.tools && node != nullptr && element.findVariable ("elements") == &node->elements && element.findVariable ("cameras") == &node->cameras;
    // The newer entry moves back and the older one is dropped: a slot holding A and B holds C and
    // A after C is added.
    slot.entries[1] = slot.entries[0];
    slot.entries[0] = answer;
    return answer;
}
} // namespace

void updateStageWorldMatrices (Element& start)
{
    UpdateStageWorldMatricesElementVisitor visitor;
    start.accept (visitor);
}

UpdateStageWorldMatricesElementVisitor::UpdateStageWorldMatricesElementVisitor()
{
    stack.reserve (16);
    // The identity at the bottom gives the first enter() a matrix to multiply. A walk begun below
    // the root therefore ignores the ancestors of its start, so stage coordinates need a start at
    // the root.
    stack.emplace_back (1.0f);
}

void UpdateStageWorldMatricesElementVisitor::enter (Element& element)
{
    auto* placed = qel::dynamicCast<Placed3dElement> (&element);
    // Something is pushed even for an element without placement, so that one leave() always undoes
    // one enter(). Below a matrix shifted by 3, a placement shifted by 2 stores a shift of 5.
    stack.push_back (placed != nullptr ? stack.back() * placed->getPlacementMatrix() : stack.back());
    // A placed element that is not a stage element still passes its matrix down, but has no
    // worldMatrix to store it in.
    if (auto* stageElement = qel::dynamicCast<StageElement> (&element))
        stageElement->worldMatrix.setMatrix (stack.back());
}

void UpdateStageWorldMatricesElementVisitor::leave()
{
    stack.pop_back();
}

void UpdateStageWorldMatricesElementVisitor::visitStageElement (Element& element)
{
    // Entering and leaving at once stores the matrix and visits no children; the mapping, fixture,
    // projector and surface visits do the same.
    enter (element);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitList (const qel::ObjectOwnedVector& list)
{
    // As visitVector does with the list its name gives.
    for (int i = 0; i < list.size(); ++i)
        visitChild (qel::dynamicCast<Element> (list.getElement (i)));
}

void UpdateStageWorldMatricesElementVisitor::visitStageNode (Element& node)
{
    enter (node);
    if (typedListsOf (node).nodeLists)
    {
        // The cast is valid because nodeLists is true only for a class whose object passed the
        // dynamic cast to StageNode.
        auto& typed = static_cast<StageNode&> (node);
        visitList (typed.tools);
        visitList (typed.elements);
        visitList (typed.cameras);
    }
    else
        DefaultElementVisitor::visitStageNode (node);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitLocator (Element& locator)
{
    // A stage's calibration points: many of one class, mostly without tools.
    auto* cls = locator.getClass();
    // The last answer is reused while class and revision both match, so a run of locators of one
    // class skips even the memo. The revision is compared because a change to the classes can make
    // the answer stale under the same class pointer.
    if (cls == nullptr || cls != lastLocatorClass || qel::getClassRevision() != lastLocatorRevision)
    {
        lastLocatorTools = typedListsOf (locator).tools;
        lastLocatorClass = cls;
        lastLocatorRevision = qel::getClassRevision();
    }
    // The locator is not entered, so its tools are visited under the matrix of whatever holds it.
    // The cast relies on lastLocatorTools, true only for annotated elements.
    if (cls != nullptr && lastLocatorTools)
        visitList (static_cast<AnnotatedElement&> (locator).tools);
    else
        DefaultElementVisitor::visitLocator (locator);
}

void UpdateStageWorldMatricesElementVisitor::visitMappingStageElement (Element& element)
{
    enter (element);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitFixtureStageElement (Element& element)
{
    enter (element);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitVideoProjector (Element& projector)
{
    enter (projector);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitSurface (Element& surface)
{
    enter (surface);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitLedScreen (Element& screen)
{
    enter (screen);
    // The children are visited between enter and leave, while the screen's matrix is on top of the
    // stack, and so are placed relative to the screen.
    visitVector (screen, "elements");
    leave();
}

} // namespace vimor
