// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace graphics
{
class FragmentShader;
class GammaValue;
class GeometryShader;
class GraphicsContext;
class TransformFeedback;
class VertexShader;
} // namespace graphics

namespace qel
{
class BufferArray;
class UInt32Buffer;
} // namespace qel

namespace vimor
{
class FragmentColorShader;
class Element;
class FragmentModifier;
class FrameBufferRenderer;
class Geometry;
class GraphicsStandardResources;
class LightShader;
class Texture;
class Transform2d;
class VertexModifier;
struct BoundingBox2d;

/**
    The drawing interface every element, texture, helper and renderer draws through. It keeps the
    window and model transform stacks, the camera, the rendering gamma and stacks of rendering
    state for a render pass. Every draw is framed by setFragmentColorShader and
    endFragmentColorShader, and every push is popped by the same caller in reverse order.

    @code
    renderer.pushBlendingMode (vimor::BlendingMode::normal);
    if (renderer.setUniformColorShader ({ 1, 0, 0, 1 }, nullptr))
    {
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
    }
    renderer.popBlendingMode();
    @endcode
*/
class GraphicsRenderer : public qel::Object, public HelpersHost
{
    QEL_OBJECT (GraphicsRenderer, qel::Object)

public:
    /** Destructor. */
    ~GraphicsRenderer() override;

    /** The context the renderer draws into; null here. */
    virtual graphics::GraphicsContext* getGraphicsContext();
    /** The off-screen target of the pass (null: the context's current output). Nothing here. */
    virtual void setFrameBufferRenderer (FrameBufferRenderer* frameBufferRenderer);
    /** The value set above; null here. */
    virtual FrameBufferRenderer* getFrameBufferRenderer();
    /** Pixel size (width, height) of the current target. */
    virtual std::pair<int, int> getTargetResolution() = 0;
    /** Whether helpers are drawn and recorded in this pass. */
    virtual bool areHelpersDisplayed() = 0;
    /** The camera set by setCamera, or null. */
    virtual Camera* getCamera() = 0;
    /** Whether drawing is in camera (3D) mode. */
    virtual bool isInsideCamera() = 0;
    /** Appends the lights to the current light list. */
    virtual void pushLights (const std::vector<LightShader*>& lights) = 0;
    /** Removes the last count lights. */
    virtual void popLights (int count) = 0;
    /** Copies the light list into out; with addDefaultLight and no light, out gets the default light. */
    virtual void getLights (bool addDefaultLight, std::vector<LightShader*>& out) = 0;
    /** Moves every later draw of the pass one depth step towards the viewer. Nothing here. */
    virtual void nextDepthLayer();
    /** The top of the window stack; identity here. */
    virtual glm::mat4 getWindowMatrix();
    /** The camera projection; identity here. */
    virtual glm::mat4 getProjectionMatrix();
    /** The camera view; identity here. */
    virtual glm::mat4 getViewMatrix();
    /** The top of the model stack; identity here. */
    virtual glm::mat4 getModelMatrix();
    /** Maps model coordinates to target coordinates (unit square, origin top left, y down). */
    virtual glm::mat4 getModelToTargetMatrix() = 0;
    /** Following draws capture their vertices into target instead of rasterising; false here. */
    virtual bool beginTransformFeedback (graphics::TransformFeedback* target, graphics::PrimitiveType::Value mode);
    /** Ends the innermost capture. Nothing here. */
    virtual void endTransformFeedback();
    /** Saves the current depth state and applies the new one. Nothing here. */
    virtual void pushDepthState (bool depthTest, bool depthWrite);
    /** Restores the saved depth state. Nothing here. */
    virtual void popDepthState();
    /** The gamma of the target. */
    virtual const graphics::GammaValue& getRenderingGamma() = 0;
    /** Copies the gamma. Nothing here. */
    virtual void setRenderingGamma (const graphics::GammaValue& gamma);
    /** Later draws composite with this mode. Nothing here. */
    virtual void pushBlendingMode (BlendingMode::Value mode);
    /** Pops the blending-mode stack. Nothing here. */
    virtual void popBlendingMode();
    /** The top of the blending-mode stack; replace when it is empty. */
    virtual BlendingMode::Value getBlendingMode() = 0;
    /** Later draws apply the modifier to every vertex. Nothing here. */
    virtual void pushVertexModifier (VertexModifier* modifier);
    /** Pops the vertex-modifier stack. Nothing here. */
    virtual void popVertexModifier();
    /** Later draws apply the modifier to every fragment colour. Nothing here. */
    virtual void pushFragmentModifier (FragmentModifier* modifier);
    /** Pops the fragment-modifier stack. Nothing here. */
    virtual void popFragmentModifier();
    /** Begins a run of draws coloured by shader (through geometryShader when not null); false when
        nothing may be drawn, and then endFragmentColorShader must not follow. True here. */
    virtual bool setFragmentColorShader (FragmentColorShader* shader, graphics::GeometryShader* geometryShader);
    /** Whether a run of draws is open; true here. */
    virtual bool isFragmentColorShaderSet();
    /** Ends the run. Nothing here. */
    virtual void endFragmentColorShader();
    /** A point of size pixels (size not above 0 means 1). Nothing here. */
    virtual void renderPoint (const glm::vec3& position, float size);
    /** A filled disc in the xy plane. Nothing here. */
    virtual void renderPlainCircle (const glm::vec3& centre, float radius);
    /** A segment. Nothing here. */
    virtual void renderLine (const glm::vec3& from, const glm::vec3& to);
    /** A circular arc (radians) in the plane of the two axes. Nothing here. */
    virtual void renderArc (const glm::vec3& centre, const glm::vec3& axisA, const glm::vec3& axisB, float startAngle, float endAngle);
    /** The square from (0, 0) to (1, 1) in the xy plane. Nothing here. */
    virtual void renderUnitQuad();
    /** The triangle corner, corner + edgeA, corner + edgeB. Nothing here. */
    virtual void renderTriangle (const glm::vec3& corner, const glm::vec3& edgeA, const glm::vec3& edgeB);
    /** Raw non-indexed draw of a geometry's buffers. Nothing here. */
    virtual void drawArrays (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, int first, int count, int instances);
    /** Raw indexed draw. Nothing here. */
    virtual void drawElements (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, qel::UInt32Buffer* indices, int instances);
    /** Draws the vertices captured by a feedback object. Nothing here. */
    virtual void drawTransformFeedback (Geometry* geometry, graphics::TransformFeedback* feedback, graphics::PrimitiveType::Value type, int instances);
    /** Leaves the pixels of the target outside box (model coordinates of a 2D draw, such as the
        unit quad's) undrawn until endClippedDraw, where a source that is transparent black
        there keeps the target; false, with nothing to end, when it cannot. False here. */
    virtual bool beginClippedDraw (const BoundingBox2d& box);
    /** Ends the clipping that beginClippedDraw began. Nothing here. */
    virtual void endClippedDraw();
    /** Runs a fragment shader once per target pixel, bypassing transforms and blending techniques.
        Nothing here. */
    virtual void renderFragmentShaderPass (graphics::FragmentShader* fragmentShader);
    /** The shared meshes, shaders, textures and techniques. */
    virtual GraphicsStandardResources* getStandardResources() = 0;
    /** Binds the program made of these shader objects and sets their uniforms; false here. */
    virtual bool useShaders (graphics::VertexShader* vertexShader, graphics::GeometryShader* geometryShader, graphics::FragmentShader* fragmentShader);
    /** Swaps the winding that counts as front-facing. */
    virtual void flipFrontFace() = 0;
    /** Whether clockwise winding is front-facing. */
    virtual bool isFrontFaceClockwise() = 0;
    /** Sets the group uniforms; nested calls only count. */
    virtual void beginGroup (int currentGroup, int numGroups) = 0;
    /** Ends a group. */
    virtual void endGroup() = 0;
    /** Whether the top-level fragment shader clamps colours (true by default). */
    virtual void setClampColor (bool clamp) = 0;

    //==============================================================================
    /** When setFragmentColorShader accepts shader: renderUnitQuad, then endFragmentColorShader. */
    void renderQuadWithShader (FragmentColorShader* shader, graphics::GeometryShader* geometryShader);
    /** Binds the standard uniform colorizer with colour; the caller draws and ends the run when true. */
    bool setUniformColorShader (const glm::vec4& colour, graphics::GeometryShader* geometryShader);
    /** Draws texture over the target with the standard texture shader, then takes over its helpers. */
    void renderTexture (Texture* texture, float opacity);
    /** The unit quad through transform (a homogeneous transform's matrix, else a 100 × 100 grid
        mapped by the standard transform modifier); the plain quad without one. */
    void renderTransformedUnitQuad (Transform2d* transform);
    /** renderTransformedUnitQuad with the standard texture shader, then the texture's helpers. */
    void renderTransformedTexture (Texture* texture, Transform2d* transform, float opacity);
    /** A line from from to to with a head a fifth of its length at to, in the plane of the
        arrow and the cross product with normal; nothing for a zero normal or equal ends. */
    void renderArrow (const glm::vec3& from, const glm::vec3& to, const glm::vec3& normal);
    /** Dashes of dashLength separated by gapLength from from to to; one line when the gap is not
        above 0, nothing when the dash is not above 0. */
    void renderDashedLine (const glm::vec3& from, const glm::vec3& to, float dashLength, float gapLength);
    /** pushVertexModifier for each modifier, in list order. */
    void pushVertexModifiers (const std::vector<VertexModifier*>& modifiers);
    /** popVertexModifier count times. */
    void popVertexModifiers (int count);
    /** Pushes every fragment modifier of modifiers whose activation is "active", in list order,
        calling its collectVertexMasks (element) first when element is not null; returns how many
        were pushed. */
    int pushFragmentModifiers (const std::vector<FragmentModifier*>& modifiers, Element* element);
    /** popFragmentModifier count times. */
    void popFragmentModifiers (int count);

    /** Whether node users leave their used elements out of the helpers while helpers are
        displayed; false until set. */
    bool areHelpersSuppressed() const noexcept { return helpersSuppressed; }
    /** Sets the flag read by areHelpersSuppressed. */
    void setHelpersSuppressed (bool suppressed) noexcept { helpersSuppressed = suppressed; }
    /** Counts one more draw of a group of node users. */
    void incrementDrawCount() noexcept { ++drawCount; }
    /** The draws counted since the renderer was made. */
    std::uint64_t getDrawCount() const noexcept { return drawCount; }

protected:
    /** A renderer of the given class. */
    explicit GraphicsRenderer (qel::Class* cls);

private:
    bool helpersSuppressed = false;
    std::uint64_t drawCount = 0;
};

} // namespace vimor
