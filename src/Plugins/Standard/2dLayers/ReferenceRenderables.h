// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/Scene.h"

namespace vimor
{
/**
    Draws another renderable, designated through its referencer, in its place: the referenced
    element's render with the same renderer and pass. Nothing is drawn without a target or on the
    second visit of a reference cycle.

    @code
    reference->referencer.address.setDirectTarget (layer);
    reference->render (renderer, pass);   // draws layer
    @endcode
*/
class ReferenceRenderable : public ReferenceElement<Renderable, Renderable>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceRenderable, Renderable);
    /** An empty reference. */
    ReferenceRenderable();

    /** The referenced renderable's render in its profiling scope. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The resolved target's answer when it is a renderable; else false. */
    bool writesDepth() override;
};

/**
    Draws a scene, designated through its referencer: straight into the pass in passThrough,
    else the scene's picture for the pass's rasterizer laid over the target with blendingMode at
    opacity. Hidden from users, experimental.
*/
class ReferenceScene : public ReferenceElement<Scene, Renderable>
{
    /** Declares referencer, opacity and blendingMode (default "normal", pass-through allowed). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceScene, Renderable);
    /** Full opacity, passThrough until the declared default applies. */
    ReferenceScene();

    /** See the class; nothing outside a rasterizer's pass when not passing through. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The resolved target's answer when it is a scene; else false. */
    bool writesDepth() override;
    /** opacity is editable only when not passing through (and the element's rule allows it). */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The picture's opacity. */
    qel::Percentage opacity { 1.0 };
    /** How the picture is laid over the target; passThrough draws the scene directly. */
    BlendingMode blendingMode;
};

} // namespace vimor
