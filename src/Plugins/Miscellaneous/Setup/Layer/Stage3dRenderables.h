// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

namespace vimor
{
/**
    Draws the project's stage into a processor composition's 3D scene with its stage rendering
    options. In a depth-only pass (a shadow map) it writes depth alone, leaving the colour mask
    as it found it. Content counts as changed every frame.
*/
class Stage3dRenderable : public Renderable
{
    QEL_OBJECT (Stage3dRenderable, Renderable)

public:
    /** The default stage options. */
    Stage3dRenderable();

    /** The frame number. */
    std::int64_t computeContentVersion() override;
    /** Draws the stage found for the renderable (nothing without one, and nothing while the stage
        is already being drawn through this renderable). */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** True. */
    bool writesDepth() override;

    /** The options the stage is drawn with. */
    StageRenderingOptions options;

private:
    bool drawing = false;
};

/** The stage as a plain preview: no light, gamma 2.2 ("Stage Preview"). */
class StagePreview3dRenderable : public Stage3dRenderable
{
    QEL_OBJECT (StagePreview3dRenderable, Stage3dRenderable)

public:
    /** A preview. */
    StagePreview3dRenderable() = default;

    /** Sets the preview options, then draws the stage. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
};

/** The stage lit by its LED screens and video projectors ("Stage Simulation"). */
class StageSimulation3dRenderable : public Stage3dRenderable
{
    /** Declares ledScreenLights, videoProjectors and maxIllumination. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageSimulation3dRenderable, Stage3dRenderable);
    /** Both light kinds, 500 lx. */
    StageSimulation3dRenderable();

    /** Sets the simulation options from the properties, then draws the stage. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** maxIllumination only while videoProjectors is on; the others as the element says. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Whether the LED screens light the stage. */
    qel::Boolean ledScreenLights { true };
    /** Whether the video projectors light the stage. */
    qel::Boolean videoProjectors { true };
    /** The illuminance of a projector at full power. */
    qel::Illuminance maxIllumination { 500.0 };
};

/** The project's master scene drawn into a processor composition's 3D scene ("3D Content"). */
class MasterScene3dRenderable : public Renderable
{
    QEL_OBJECT (MasterScene3dRenderable, Renderable)

public:
    /** Nothing drawn yet. */
    MasterScene3dRenderable() = default;

    /** The frame number. */
    std::int64_t computeContentVersion() override;
    /** Draws the master scene the video rasterizer cache knows, once (not again from inside
        itself); nothing without cache or master scene. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The master scene's answer; false without one. */
    bool writesDepth() override;

private:
    Renderable* findMasterScene();
    bool drawing = false;
};

} // namespace vimor
