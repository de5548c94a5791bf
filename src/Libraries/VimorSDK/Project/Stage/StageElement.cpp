// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"

namespace vimor
{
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
    if (stageDefaultLight == nullptr)
        qel::holdObjectUnder (stageDefaultLight, new DefaultLightShader(), this);
    return *static_cast<DefaultLightShader*> (stageDefaultLight);
}

void StageElement::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters&)
{
    if (! renderer.areHelpersDisplayed())
        return;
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
    return (std::int64_t) (worldMatrix.getNumChanges() + (std::uint64_t) Placed3dElement::computeContentVersion());
}

bool StageElement::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "displayInVideoTargets" || name == "displayInVideoRasterizers" || name == "renderables")
        return true;
    return Placed3dElement::loadVariable (importer, name);
}

glm::mat4 StageElement::computeWorldMatrix (qel::Object* state)
{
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
void updateStageWorldMatrices (Element& start)
{
    UpdateStageWorldMatricesElementVisitor visitor;
    start.accept (visitor);
}

UpdateStageWorldMatricesElementVisitor::UpdateStageWorldMatricesElementVisitor()
{
    stack.reserve (16);
    stack.emplace_back (1.0f);
}

void UpdateStageWorldMatricesElementVisitor::enter (Element& element)
{
    auto* placed = qel::dynamicCast<Placed3dElement> (&element);
    stack.push_back (placed != nullptr ? stack.back() * placed->getPlacementMatrix() : stack.back());
    if (auto* stageElement = qel::dynamicCast<StageElement> (&element))
        stageElement->worldMatrix.setMatrix (stack.back());
}

void UpdateStageWorldMatricesElementVisitor::leave()
{
    stack.pop_back();
}

void UpdateStageWorldMatricesElementVisitor::visitStageElement (Element& element)
{
    enter (element);
    leave();
}

void UpdateStageWorldMatricesElementVisitor::visitStageNode (Element& node)
{
    enter (node);
    DefaultElementVisitor::visitStageNode (node);
    leave();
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
    visitVector (screen, "elements");
    leave();
}

} // namespace vimor
