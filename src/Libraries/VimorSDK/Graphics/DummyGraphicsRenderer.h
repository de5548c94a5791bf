// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
/**
    A renderer that draws nothing and records nothing, for code that needs a renderer to query
    (3D node generators embed one). Its standard resources are one process-wide instance, made on
    first use and never initialised on a context.
*/
class DummyGraphicsRenderer : public GraphicsRenderer
{
    QEL_OBJECT (DummyGraphicsRenderer, GraphicsRenderer)

public:
    /** A renderer with gamma 2.2. */
    DummyGraphicsRenderer();
    /** Destructor. */
    ~DummyGraphicsRenderer() override;

    /** (0, 0). */
    std::pair<int, int> getTargetResolution() override;
    /** False. */
    bool areHelpersDisplayed() override;
    /** Null. */
    Camera* getCamera() override;
    /** True. */
    bool isInsideCamera() override;
    /** Nothing. */
    void pushLights (const std::vector<LightShader*>& lights) override;
    /** Nothing. */
    void popLights (int count) override;
    /** Nothing. */
    void getLights (bool addDefaultLight, std::vector<LightShader*>& out) override;
    /** Identity. */
    glm::mat4 getModelToTargetMatrix() override;
    /** Its own gamma, 2.2. */
    const graphics::GammaValue& getRenderingGamma() override;
    /** Replace. */
    BlendingMode::Value getBlendingMode() override;
    /** The process-wide instance, created on first call. */
    GraphicsStandardResources* getStandardResources() override;
    /** Nothing. */
    void flipFrontFace() override;
    /** False. */
    bool isFrontFaceClockwise() override;
    /** Nothing. */
    void beginGroup (int currentGroup, int numGroups) override;
    /** Nothing. */
    void endGroup() override;
    /** Nothing. */
    void setClampColor (bool clamp) override;

    /** Nothing. */
    void helper (qel::Object* object) override;
    /** Nothing. */
    void helper (HelpersHost& source) override;
    /** Nothing. */
    void clearHelpers() override;
    /** One process-wide empty list. */
    const HelpersVector& getHelpers() const override;

private:
    graphics::GammaValue gamma;
};

} // namespace vimor
