// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Graphics/Output/GraphicsOutputCallback.h"
#include "Libraries/VimorSDK/Graphics/Widget/GraphicsWidget.h"

namespace vimor
{
/**
    Draws a widget tree into a graphics output, through a renderer of its own made for the output's
    context on first use.

    @code
    auto* callback = new vimor::WidgetGraphicsOutputCallback();
    callback->widget.set (handles, true);
    window.callback.set (callback, true);
    @endcode
*/
class WidgetGraphicsOutputCallback : public graphics::GraphicsOutputCallback
{
    QEL_OBJECT (WidgetGraphicsOutputCallback, graphics::GraphicsOutputCallback)

public:
    /** Declares widget. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Without widget. */
    WidgetGraphicsOutputCallback();
    /** Releases the renderer. */
    ~WidgetGraphicsOutputCallback() override;

    /** Whether a visible widget is set. */
    bool isVisible() override;
    /** True. */
    bool isReady() override;
    /** Nothing. */
    void release() override;
    /** Enters the widget, notifies its children of the engine's frame and draws it. */
    void render (graphics::GraphicsContext& context, graphics::GraphicsOutput& output) override;

    /** The drawn widget. */
    qel::OwnedPointer<GraphicsWidget> widget;

private:
    qel::ObjectReference renderer;
};

} // namespace vimor
