// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
// Implements the group node of the stage tree and the root node derived from it. On load, a
// version 0 state is first rewritten in place, then read by the ordinary element load. Drawing and
// content-area queries walk the elements in list order and skip inactive ones, while bounds merge
// what the active elements report, moved by the node's placement. Stage drawing relies on world
// matrices, which the root refreshes at the start of its pre-update, so that step has to come
// before drawing in a frame.
void StageNode::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"stage\"");
    c.attribute ("friendlyName", "\"Group\"");
}

void StageNode::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "=> 'PositionOrientationSize3dPlacement void");
    c.variable (&StageNode::cameras, "OwnedVector(Camera)", "cameras");
    c.variable (&StageNode::elements, "OwnedVector(StageElement)", "elements");
}

StageNode::StageNode()
{
    qel::parentDeclaredMembers (*this);
}

// Empties both lists while the object is still a complete StageNode; the members and then the
// StageElement part are destroyed after this body.
StageNode::~StageNode()
{
    elements.clear (false);
    cameras.clear (false);
}

//==============================================================================
bool StageNode::convertVersion0 (qel::ObjectImporter& importer)
{
    using qel::State;
    auto* state = importer.getCurrentState();
    // Nothing to convert counts as success, so load does not report a failure for newer states.
    if (state == nullptr || state->getType() != State::Type::variablesType || state->getVersion() != 0)
        return true;

    const auto isList = [] (const std::shared_ptr<State>& s) { return s != nullptr && s->getType() == State::Type::variablesType; };

    // Merges only when no "elements" entry exists; one of the two older lists is enough. For
    // example, stageElements [A, B] and nodes [N] become elements [A, B, N].
    if (state->findVariable ("elements") == nullptr && (state->findVariable ("stageElements") != nullptr || state->findVariable ("nodes") != nullptr))
    {
        auto merged = std::make_shared<State>();
        merged->setType (State::Type::variablesType);
        if (auto stageElements = state->removeVariable ("stageElements"); isList (stageElements))
            for (auto& entry : stageElements->getVariables())
                merged->addUnnamedVariable (entry.value);
        if (auto nodes = state->removeVariable ("nodes"); isList (nodes))
            for (auto& entry : nodes->getVariables())
            {
                // Entries of the older "nodes" list are relabelled as StageNode, whatever class
                // they were saved with, before the load creates objects from them.
                if (entry.value != nullptr && entry.value->getType() == State::Type::ownedPointerType && entry.value->getOwnedPointer() != nullptr)
                    entry.value->getOwnedPointer()->setClass (qel::classOf<StageNode>());
                merged->addUnnamedVariable (entry.value);
            }
        state->addVariable ("elements", merged);
    }

    auto stored = state->findVariable ("elements");
    if (stored == nullptr)
        return true;
    // From here the cameras come only from the elements list, so a stored "cameras" entry is
    // dropped. A state without elements has already returned and keeps its entry.
    state->removeVariable ("cameras");

    bool result = true;
    auto kept = std::make_shared<State>();
    kept->setType (State::Type::variablesType);
    auto* affineCamera = qel::classOf<AffineCamera>();
    if (isList (stored))
        for (auto& entry : stored->getVariables())
        {
            const auto& item = entry.value;
            // The class must be exactly AffineCamera: an entry of a derived class stays among the
            // elements, as does a null entry or one without an owned object.
            const bool isCamera = item != nullptr && item->getType() == State::Type::ownedPointerType && item->getOwnedPointer() != nullptr && affineCamera != nullptr && item->getOwnedPointer()->getClass() == affineCamera;
            if (! isCamera)
            {
                kept->addUnnamedVariable (item);
                continue;
            }
            auto pointed = item->getOwnedPointer();
            auto* camera = new AffineCamera();
            // Importing reads the importer's current state, so the pointer entry and then the
            // object it owns are pushed, and both are popped again before the next entry.
            importer.pushState (item);
            importer.pushState (pointed);
            // The import stands left of && so that a camera is still read after an earlier one
            // failed.
            result = importer.importObject (*camera) && result;
            importer.popState();
            importer.popState();
            // Carries the saved uid over, since this camera was created here with new and not by
            // the importer.
            camera->setUid ((std::uint64_t) pointed->getUid());
            cameras.append (camera, true);
        }
    state->removeVariable ("elements");
    // Puts back the list without the cameras; otherwise the load that follows would meet them
    // again as elements.
    state->addVariable ("elements", kept);
    return result;
}

// The conversion has to run first because it edits the state that StageElement::load then reads.
// That load runs even when a camera failed, and the failure still shows in the result.
bool StageNode::load (qel::ObjectImporter& importer)
{
    const bool converted = convertVersion0 (importer);
    return StageElement::load (importer) && converted;
}

void StageNode::accept (ElementVisitor& visitor)
{
    visitor.visitStageNode (*this);
}

void StageNode::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    renderer.pushModelMatrix (worldMatrix.getMatrix());
    for (int i = 0; i < cameras.size(); ++i)
        cameras[i]->addHelpers (renderer);
    // Popped before the elements are drawn, so they do not inherit this node's matrix from the
    // stack.
    renderer.popModelMatrix();

    StageElement::renderStageHelpers (renderer, parameters);

    for (int i = 0; i < elements.size(); ++i)
        if (auto* element = elements[i]; element->activation.getValue() == qel::ActivationState::active)
        {
            element->beginProfiling();
            element->renderStageHelpers (renderer, parameters);
            element->endProfiling();
        }
}

void StageNode::collectDisplayingElements (HelpersHost& host, ContentArea& area)
{
    for (int i = 0; i < elements.size(); ++i)
        if (auto* element = elements[i]; element->activation.getValue() == qel::ActivationState::active)
            element->collectDisplayingElements (host, area);
}

void StageNode::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    qel::Class* shared = nullptr;
    for (int i = 0; i < elements.size(); ++i)
    {
        auto* element = elements[i];
        // Compares neighbours before anything is drawn: with classes X, X, Y the third element
        // ends the method and no helper appears. Activation plays no part here.
        if (shared != nullptr && element->getClass() != shared)
            return;
        shared = element->getClass();
    }
    // The placement can be null, as with the root's nil default. The same pointer decides push and
    // pop, which keeps the matrix stack balanced.
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    for (int i = 0; i < elements.size(); ++i)
        elements[i]->renderHelpers (renderer, active);
    if (p != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
bool StageNode::hasBoundingBox()
{
    return true;
}

BoundingBox3d StageNode::getBoundingBox()
{
    BoundingBox3d box;
    const auto matrix = getPlacementMatrix();
    // Elements that are inactive, are not HitTestable or report no box add nothing. A nested
    // group's box already includes its own placement, so only this node's matrix is applied here.
    for (int i = 0; i < elements.size(); ++i)
        if (auto* element = elements[i]; element->activation.getValue() == qel::ActivationState::active)
            if (auto* pickable = dynamic_cast<HitTestable*> (element); pickable != nullptr && pickable->hasBoundingBox())
                box.extendWithTransformedBox (matrix, pickable->getBoundingBox());
    return box;
}

bool StageNode::hasBoundingSphere()
{
    return true;
}

BoundingSphere StageNode::getBoundingSphere()
{
    BoundingSphere sphere;
    bool first = true;
    const auto matrix = getPlacementMatrix();
    for (int i = 0; i < elements.size(); ++i)
        if (auto* element = elements[i]; element->activation.getValue() == qel::ActivationState::active)
            if (auto* pickable = dynamic_cast<HitTestable*> (element); pickable != nullptr && pickable->hasBoundingSphere())
            {
                // Works on a copy, so the element's own sphere keeps its coordinates.
                auto placed = pickable->getBoundingSphere();
                placed.transform (matrix);
                // The cleared sphere would count as a point at the origin when merged.
                if (first)
                    sphere = placed;
                else
                    sphere.extendWithSphere (placed);
                first = false;
            }
    return sphere;
}

//==============================================================================
void RootStageNode::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    c.attribute ("friendlyName", "\"Stage\"");
}

void RootStageNode::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "-> nil");
}

void RootStageNode::preUpdate (FrameInformation& frame)
{
    // Must precede the base pre-update, so that the work done there finds this frame's matrices.
    updateStageWorldMatrices (*this);
    StageNode::preUpdate (frame);
}

bool RootStageNode::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // For the placement the base is not asked at all.
    return variable != &placement && StageNode::isVariableVisible (variable, declarator);
}

} // namespace vimor
