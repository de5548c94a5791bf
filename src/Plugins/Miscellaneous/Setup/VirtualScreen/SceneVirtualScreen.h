// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"

namespace vimor
{
/**
    "2D Virtual Screen": a virtual screen that draws a scene of its own. What is drawn into the
    screen becomes the parent input of that scene (its default layer shows it through a
    ParentInputLayerGenerator), and the scene's layers carry it on to their own targets. A scene
    that reaches the screen again draws nothing at the nested occurrence.

    @code
    auto* screen = qel::findClassByName ("SceneVirtualScreen")->createObject (nullptr);
    setup.virtualScreens.append (screen, true);
    @endcode
*/
class SceneVirtualScreen : public VirtualScreen
{
    /** Declares scene, by default one parent-input layer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SceneVirtualScreen, VirtualScreen);
    /** The scene is owned by the screen. */
    SceneVirtualScreen();

    /** Draws the scene for element with texture published as the parent input; nothing while
        the screen is already being drawn or traversed. */
    void render (GraphicsRenderer& renderer, Element* element, Texture* texture, double opacity, DepthMap* depthMap) override;
    /** Whether a scene target reached through the scene's renderables targets element; false
        for a question asked again from inside the answer (a scene showing its own screen). */
    bool isTargetOf (Element* element) override;
    /** What every scene target reached through the scene collects; nothing while the screen is
        already being drawn or traversed. */
    void collectTargetedElements (std::set<Element*>& elements) override;

    /** What the screen draws. */
    Scene scene;

private:
    /** Set on the object while a render or a collection runs. */
    static constexpr std::uint32_t busyFlags = 0xF000u;

    bool answeringTarget = false;

    SceneTargetSet gatherTargets();
};

} // namespace vimor
