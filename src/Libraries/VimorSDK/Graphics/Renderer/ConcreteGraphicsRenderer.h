// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

#include <cstdint>
#include <vector>

namespace vimor
{
class BlendingModeTechnique;
class BufferArrayGeometry;
class DefaultLightShader;

/**
    The renderer over one graphics context: it turns its transform stacks and camera into the
    uniform record of every draw, brackets runs of draws with the technique of the current
    blending mode, fills the technique's blend fragment shader with the run's colour shader, picks
    the vertex stage and binds the program before each draw call. Construct it on the rendering
    service's thread: it takes that thread's standard resources.

    @code
    auto renderer = vimor::ConcreteGraphicsRenderer::create (context);
    if (renderer->setUniformColorShader ({ 1, 1, 1, 1 }, nullptr))
    {
        renderer->renderUnitQuad();
        renderer->endFragmentColorShader();
    }
    @endcode
*/
class ConcreteGraphicsRenderer : public GraphicsRenderer
{
public:
    /** A new counted renderer for context (no reference taken yet). */
    static ConcreteGraphicsRenderer* create (graphics::GraphicsContext* context);
    /** A renderer for context, with resources (null: those of the calling thread). */
    explicit ConcreteGraphicsRenderer (graphics::GraphicsContext* context, GraphicsStandardResources* resources = nullptr);
    /** Destructor. */
    ~ConcreteGraphicsRenderer() override;

    graphics::GraphicsContext* getGraphicsContext() override;
    void setFrameBufferRenderer (FrameBufferRenderer* frameBufferRenderer) override;
    FrameBufferRenderer* getFrameBufferRenderer() override;
    std::pair<int, int> getTargetResolution() override;
    /** The calling thread's helper-display switch. */
    bool areHelpersDisplayed() override;
    Camera* getCamera() override;
    bool isInsideCamera() override;
    void pushLights (const std::vector<LightShader*>& lights) override;
    void popLights (int count) override;
    /** Without a light and with addDefaultLight: the default light, its direction set (with
        notification) to normalize (-0.2, -0.3, -0.4). */
    void getLights (bool addDefaultLight, std::vector<LightShader*>& out) override;
    void nextDepthLayer() override;
    glm::mat4 getWindowMatrix() override;
    glm::mat4 getProjectionMatrix() override;
    glm::mat4 getViewMatrix() override;
    glm::mat4 getModelMatrix() override;
    glm::mat4 getModelToTargetMatrix() override;
    bool beginTransformFeedback (graphics::TransformFeedback* target, graphics::PrimitiveType::Value mode) override;
    void endTransformFeedback() override;
    void pushDepthState (bool depthTest, bool depthWrite) override;
    void popDepthState() override;
    const graphics::GammaValue& getRenderingGamma() override;
    void setRenderingGamma (const graphics::GammaValue& gamma) override;
    void pushBlendingMode (BlendingMode::Value mode) override;
    void popBlendingMode() override;
    BlendingMode::Value getBlendingMode() override;
    void pushVertexModifier (VertexModifier* modifier) override;
    void popVertexModifier() override;
    void pushFragmentModifier (FragmentModifier* modifier) override;
    void popFragmentModifier() override;
    bool setFragmentColorShader (FragmentColorShader* shader, graphics::GeometryShader* geometryShader) override;
    bool isFragmentColorShaderSet() override;
    void endFragmentColorShader() override;
    void renderPoint (const glm::vec3& position, float size) override;
    void renderPlainCircle (const glm::vec3& centre, float radius) override;
    void renderLine (const glm::vec3& from, const glm::vec3& to) override;
    void renderArc (const glm::vec3& centre, const glm::vec3& axisA, const glm::vec3& axisB, float startAngle, float endAngle) override;
    void renderUnitQuad() override;
    /** A scissor box around box through the window matrix, in a 2D draw without vertex or
        fragment modifiers whose blending mode keeps the target under a transparent source
        (normal, screen, linear dodge); false when the box covers the viewport. */
    bool beginClippedDraw (const BoundingBox2d& box) override;
    /** Switches the scissor test off again. */
    void endClippedDraw() override;
    void renderTriangle (const glm::vec3& corner, const glm::vec3& edgeA, const glm::vec3& edgeB) override;
    void drawArrays (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, int first, int count, int instances) override;
    void drawElements (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, qel::UInt32Buffer* indices, int instances) override;
    void drawTransformFeedback (Geometry* geometry, graphics::TransformFeedback* feedback, graphics::PrimitiveType::Value type, int instances) override;
    void renderFragmentShaderPass (graphics::FragmentShader* fragmentShader) override;
    GraphicsStandardResources* getStandardResources() override;
    bool useShaders (graphics::VertexShader* vertexShader, graphics::GeometryShader* geometryShader, graphics::FragmentShader* fragmentShader) override;
    void flipFrontFace() override;
    bool isFrontFaceClockwise() override;
    void beginGroup (int currentGroup, int numGroups) override;
    void endGroup() override;
    void setClampColor (bool clamp) override;

    void setCamera (const glm::mat4& projection, const glm::mat4& view, Camera* camera) override;
    void enterCamera() override;
    void exitCamera() override;
    void pushModelMatrix (const glm::mat4& matrix) override;
    void popModelMatrix() override;
    void pushWindowMatrix (const glm::mat4& matrix) override;
    void popWindowMatrix() override;
    void pushContext (const Context& context) override;
    void popContext (const Context& context) override;
    void helper (qel::Object* object) override;
    void helper (HelpersHost& source) override;
    /** Forgets every record and resets the depth layer. */
    void clearHelpers() override;
    const HelpersVector& getHelpers() const override;

    /** Forgets frameBufferRenderer when it is the current target, without touching the context
        (its owner is going away). */
    void forgetFrameBufferRenderer (FrameBufferRenderer* target) noexcept
    {
        if (frameBufferRenderer == target)
            frameBufferRenderer = nullptr;
    }
    /** The uniform record of every draw. */
    GraphicsRendererGlobals& getGlobals() noexcept { return globals; }
    /** The depth-layer counter. */
    std::uint64_t getDepthLayer() const noexcept { return depthLayer; }
    /** The light of lit draws without light (a directional DefaultLightShader). */
    DefaultLightShader& getDefaultLight() const noexcept;
    /** Whether captures can pause and resume (GL 4.0 or GL_ARB_transform_feedback2), asked of the
        context once; without it beginTransformFeedback refuses. */
    bool supportsTransformFeedbackPause();
    /** The clamp flag handed to every draw's blend fragment shader. */
    bool getClampColor() const noexcept { return clampColor; }

    /** The base window matrix: the unit square (origin top left, y down) to clip space. */
    static const glm::mat4& getBaseWindowMatrix() noexcept;
    /** Its inverse. */
    static const glm::mat4& getInverseBaseWindowMatrix() noexcept;

private:
    struct Feedback
    {
        graphics::TransformFeedback* target;
        bool started;
        graphics::PrimitiveType::Value mode;
    };

    void updateTargetResolution();
    HelpersHost::Context makeHelperContext();
    BlendingModeTechnique* getCurrentTechnique();
    bool prepareDraw (Geometry* geometry);
    void pushPrimitiveMatrix (const glm::mat4& matrix);
    void popPrimitiveMatrix();
    void drawStandardGeometry (BufferArrayGeometry& geometry, graphics::PrimitiveType::Value type);

    graphics::GraphicsContext* graphicsContext;
    GraphicsStandardResources* standardResources;
    GraphicsRendererGlobals globals;
    GraphicsRendererWithoutGSVertexShader vertexShader;
    GraphicsRendererWithGSVertexShader geometryShaderVertexShader;
    Simple2dVertexShader simple2dVertexShader;
    qel::ObjectOwnedPointer defaultLight;
    qel::ObjectWeakPointer camera;
    bool clampColor = true;
    std::vector<glm::mat4> windowStack;
    std::uint64_t depthLayer = 0;
    std::vector<glm::mat4> modelStack;
    std::vector<LightShader*> lights;
    std::vector<BlendingMode::Value> blendingModes;
    std::vector<std::pair<bool, bool>> depthStates;
    std::vector<VertexModifier*> vertexModifiers;
    std::vector<FragmentModifier*> fragmentModifiers;
    FrameBufferRenderer* frameBufferRenderer = nullptr;
    bool fragmentColorShaderSet = false;
    int groupNesting = 0;
    std::vector<Feedback> transformFeedbacks;
    graphics::GeometryShader* geometryShader = nullptr;
    HelpersVector helpers;
    std::vector<qel::Object*> scratchObjects;
    int transformFeedbackPause = -1;
    bool clippedDraw = false;
};

} // namespace vimor
