// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"

namespace vimor
{
// Supplies the neutral defaults of everything drawable: drawing and target collection do nothing,
// no depth is written and the background is transparent black, so a derived class overrides just
// what differs. Two methods look up a variable called "generator" at run time, which gives a class
// that declares one its dependency and its label without an override. The free functions at the
// end serve containers, which test isActivationOn first and then draw through
// drawRenderableProfiled.
void Renderable::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"layer\"");
}

void Renderable::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&Renderable::worldMatrix, "Matrix4d", "worldMatrix", { { "displayInParameters", "False" } });
}

Renderable::Renderable()
{
    qel::parentDeclaredMembers (*this);
}

void Renderable::render (GraphicsRenderer&, const LayerInterpreter&) {}

void Renderable::collectSceneTargets (SceneTargetSet&, bool) {}

bool Renderable::writesDepth()
{
    return false;
}

glm::vec4 Renderable::getBackgroundColor()
{
    return glm::vec4 (0.0f);
}

bool Renderable::castsReflections()
{
    return true;
}

BoundingBox2d Renderable::getBounds()
{
    return BoundingBox2d (true);
}

void Renderable::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    if (auto* generator = qel::dynamicCast<qel::ObjectOwnedPointer> (findVariable ("generator")))
        if (auto* target = generator->get())
            declarator.declareDependency (target);
    Element::declareVariableDependencies (declarator);
}

void Renderable::accept (ElementVisitor& visitor)
{
    visitor.visitRenderable (*this);
}

bool Renderable::isFrameProfiled() const
{
    return true;
}

juce::String Renderable::getDefaultLabel() const
{
    // A generator that is set but is not an annotated element falls through to the element's own
    // label, as a missing one does.
    if (auto* generator = qel::dynamicCast<qel::ObjectOwnedPointer> (findVariable ("generator")))
        if (auto* annotated = dynamic_cast<AnnotatedElement*> (generator->get()))
            return annotated->getFriendlyName();
    return Element::getDefaultLabel();
}

bool isActivationOn (const Element& element) noexcept
{
    return element.activation.getValue() == qel::ActivationState::active;
}

void drawRenderableProfiled (const LayerInterpreter& interpreter, GraphicsRenderer& renderer, Renderable& renderable)
{
    // The scope has to be a named local: it lives until the function returns and so spans the
    // render call.
    ElementUpdateScope profiled (renderable);
    renderable.render (renderer, interpreter);
}

} // namespace vimor
