// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/WidgetGraphicsOutputCallback.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

namespace vimor
{
// Draws one widget into the context handed to render. The call needs a widget, then a renderer,
// then an entered widget; only after that does the frame information go to the children and the
// drawing start. If no widget is set, or the renderer object is not a GraphicsRenderer, the call
// ends without drawing.
void WidgetGraphicsOutputCallback::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&WidgetGraphicsOutputCallback::widget, "OwnedPointer(GraphicsWidget)", "widget");
}

WidgetGraphicsOutputCallback::WidgetGraphicsOutputCallback()
    : graphics::GraphicsOutputCallback (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

WidgetGraphicsOutputCallback::~WidgetGraphicsOutputCallback() = default;

bool WidgetGraphicsOutputCallback::isVisible()
{
    auto* drawn = widget.get();
    return drawn != nullptr && drawn->visible.getValue();
}

bool WidgetGraphicsOutputCallback::isReady()
{
    return true;
}

void WidgetGraphicsOutputCallback::release() {}

void WidgetGraphicsOutputCallback::render (graphics::GraphicsContext& context, graphics::GraphicsOutput&)
{
    auto* drawn = widget.get();
    if (drawn == nullptr)
        return;
    // Made from the context of the first call that has a widget, then kept and used again by later
    // calls.
    if (! renderer)
        renderer = ConcreteGraphicsRenderer::create (&context);
    auto* own = dynamic_cast<GraphicsRenderer*> (renderer.get());
    if (own == nullptr)
        return;
    if (! drawn->isEntered())
        drawn->ensureEntered();
    // Without an engine the children get no frame information, yet the widget is still drawn.
    if (auto* engine = findEngine (this))
        drawn->notifyChildren (engine->renderingContext.getFrameInformation());
    GraphicsWidget::renderWidget (drawn, *own);
}

} // namespace vimor
