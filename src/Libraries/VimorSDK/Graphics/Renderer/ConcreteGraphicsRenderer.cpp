// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendFragmentShader.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/3d/DefaultLightShader.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace vimor
{
namespace
{
// Turns geometry and stacked render state into draw calls on a graphics context. Matrices,
// blending modes and modifiers are only recorded when pushed; prepareDraw() gathers them at each
// draw, writes them to the shader globals and the blend shader, and has useShaders() bind the
// program. Depth states, in contrast, reach the context at once. Colour drawing sits between
// setFragmentColorShader() and endFragmentColorShader(), while transform feedback must be begun
// outside that pair. Every push needs its matching pop, and renderFragmentShaderPass() goes round
// the stacks altogether.
const glm::mat4 baseWindowMatrix { glm::vec4 (2, 0, 0, 0), glm::vec4 (0, -2, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (-1, 1, 0, 1) };
// The base matrix takes window coordinates from 0 to 1, with y downwards, to clip space: (0, 0)
// becomes (-1, 1) and (1, 1) becomes (1, -1). This one goes back, so (-1, 1) gives (0.5 × -1 +
// 0.5, -0.5 × 1 + 0.5) = (0, 0).
const glm::mat4 inverseBaseWindowMatrix { glm::vec4 (0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1) };
// The shift in window z for each depth layer. Layer 4 is drawn at z = -0.0001 relative to layer 0.
constexpr float depthLayerStep = 0.000025f;

// Cameras are framework objects whose first base is qel::Object; their class lives in a component
// that this one does not include.
template <class T>
qel::Object* asObject (T* object)
{
    return reinterpret_cast<qel::Object*> (object);
}

// A shader class opts in through its "customFragDepth" state, given either as a boolean or as the
// string "true" in any case. A null shader, a missing state or another type counts as no.
bool hasCustomFragDepth (qel::Object* shader)
{
    auto* cls = shader != nullptr ? shader->getClass() : nullptr;
    auto state = cls != nullptr ? cls->getState ("customFragDepth") : nullptr;
    if (state == nullptr)
        return false;
    if (state->getType() == qel::State::Type::booleanType)
        return state->getBoolean();
    return state->getType() == qel::State::Type::stringType && state->getString().equalsIgnoreCase ("true");
}

/** Writes the column unless it holds these values already, sparing the setter's work for a write
    that would change nothing: between draws, a depth step changes only the last column. */
void setColumn (graphics::Vector4d& column, const glm::vec4& value)
{
    if ((double) value.x != column.x.getValue() || (double) value.y != column.y.getValue() || (double) value.z != column.z.getValue() || (double) value.w != column.w.getValue())
        column.setValue (value);
}

/** Asked at every draw into a frame buffer, of the same first target mostly. */
bool isDepthOnlyTarget (const graphics::FrameBufferParameters& parameters)
{
    if (parameters.renderTargets.size() != 1)
        return false;
    auto* target = parameters.renderTargets[0];
    return target != nullptr && qel::detail::isKindOfRemembered<graphics::DepthRenderTargetParameters> (*target);
}
} // namespace

const glm::mat4& ConcreteGraphicsRenderer::getBaseWindowMatrix() noexcept
{
    return baseWindowMatrix;
}

const glm::mat4& ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() noexcept
{
    return inverseBaseWindowMatrix;
}

ConcreteGraphicsRenderer* ConcreteGraphicsRenderer::create (graphics::GraphicsContext* context)
{
    return new ConcreteGraphicsRenderer (context);
}

// Passing no resources selects the shared instance. The drawing methods still test
// standardResources, so a null one leads to nothing being drawn.
ConcreteGraphicsRenderer::ConcreteGraphicsRenderer (graphics::GraphicsContext* context, GraphicsStandardResources* resources)
    : GraphicsRenderer (GraphicsRenderer::staticMetaClass),
      graphicsContext (context),
      standardResources (resources != nullptr ? resources : GraphicsStandardResources::getInstance())
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &globals, &vertexShader, &geometryShaderVertexShader, &simple2dVertexShader, &defaultLight, &camera })
        member->setParent (this);
    defaultLight.set (new DefaultLightShader(), false);
    windowStack.reserve (16);
    modelStack.reserve (16);
    // Each stack starts with a root entry that the pop methods refuse to remove, so back() is
    // valid at any time.
    windowStack.push_back (baseWindowMatrix);
    modelStack.push_back (glm::mat4 (1.0f));
}

ConcreteGraphicsRenderer::~ConcreteGraphicsRenderer() = default;

//==============================================================================
graphics::GraphicsContext* ConcreteGraphicsRenderer::getGraphicsContext()
{
    return graphicsContext;
}

void ConcreteGraphicsRenderer::setFrameBufferRenderer (FrameBufferRenderer* newFrameBufferRenderer)
{
    frameBufferRenderer = newFrameBufferRenderer;
    updateTargetResolution();
}

FrameBufferRenderer* ConcreteGraphicsRenderer::getFrameBufferRenderer()
{
    return frameBufferRenderer;
}

// With a frame buffer renderer the size is that of the mipmap level drawn to: 1920 × 1080 at level
// 2 becomes 480 × 270. Otherwise the viewport's size is taken, and without a context it is 0 × 0.
void ConcreteGraphicsRenderer::updateTargetResolution()
{
    int width = 0, height = 0;
    if (frameBufferRenderer != nullptr)
    {
        std::tie (width, height) = frameBufferRenderer->getResolution();
        if (auto* frameBuffer = frameBufferRenderer->getFrameBuffer(); frameBuffer != nullptr && frameBuffer->getMipmapLevel() > 0)
        {
            width >>= frameBuffer->getMipmapLevel();
            height >>= frameBuffer->getMipmapLevel();
        }
    }
    else if (graphicsContext != nullptr)
    {
        const auto viewport = graphicsContext->getViewport();
        width = viewport[2];
        height = viewport[3];
    }
    globals.setTargetResolution (width, height);
}

std::pair<int, int> ConcreteGraphicsRenderer::getTargetResolution()
{
    return globals.targetResolution.getDimensions();
}

bool ConcreteGraphicsRenderer::areHelpersDisplayed()
{
    return Texture::isHelperDisplayOn();
}

Camera* ConcreteGraphicsRenderer::getCamera()
{
    // Undoes the cast of asObject(), with which setCamera() stored the pointer.
    return reinterpret_cast<Camera*> (camera.get());
}

bool ConcreteGraphicsRenderer::isInsideCamera()
{
    return globals.insideCamera.getValue();
}

void ConcreteGraphicsRenderer::pushLights (const std::vector<LightShader*>& newLights)
{
    lights.insert (lights.end(), newLights.begin(), newLights.end());
}

void ConcreteGraphicsRenderer::popLights (int count)
{
    jassert (count >= 0 && count <= (int) lights.size());
    // The assertion acts in debug builds only; the clamp keeps a count that is too large from
    // wrapping the size, and just empties the list.
    lights.resize (lights.size() - (size_t) std::clamp (count, 0, (int) lights.size()));
}

// Replaces the contents of out. The default light stands in only when no light has been pushed,
// and the pointer handed out then refers to the renderer's own light.
void ConcreteGraphicsRenderer::getLights (bool addDefaultLight, std::vector<LightShader*>& out)
{
    out = lights;
    if (addDefaultLight && out.empty())
    {
        auto& light = getDefaultLight();
        light.direction.setValue (glm::normalize (glm::vec3 (-0.2f, -0.3f, -0.4f)), true);
        out.push_back (&light);
    }
}

// The cast relies on the constructor having put a DefaultLightShader here.
DefaultLightShader& ConcreteGraphicsRenderer::getDefaultLight() const noexcept
{
    return *static_cast<DefaultLightShader*> (defaultLight.get());
}

void ConcreteGraphicsRenderer::nextDepthLayer()
{
    // Takes effect at the next prepareDraw(), which turns the count into a depth offset;
    // clearHelpers() starts it again from 0.
    ++depthLayer;
}

glm::mat4 ConcreteGraphicsRenderer::getWindowMatrix()
{
    return windowStack.back();
}

glm::mat4 ConcreteGraphicsRenderer::getProjectionMatrix()
{
    return globals.projection.getMatrix();
}

glm::mat4 ConcreteGraphicsRenderer::getViewMatrix()
{
    return globals.view.getMatrix();
}

glm::mat4 ConcreteGraphicsRenderer::getModelMatrix()
{
    return modelStack.back();
}

// Taking the base matrix back out leaves target coordinates from 0 to 1 with y downwards. Outside
// a camera and with nothing pushed, the result is the identity. Inside one, a point passes through
// model, view and projection before the window matrix.
glm::mat4 ConcreteGraphicsRenderer::getModelToTargetMatrix()
{
    auto matrix = inverseBaseWindowMatrix * windowStack.back();
    if (isInsideCamera())
        matrix = matrix * globals.projection.getMatrix() * globals.view.getMatrix() * modelStack.back();
    return matrix;
}

//==============================================================================
bool ConcreteGraphicsRenderer::supportsTransformFeedbackPause()
{
    // The answer is looked up once and kept: negative means not yet asked, 0 no and 1 yes. A
    // context that is not an OpenGL one counts as no.
    if (transformFeedbackPause < 0)
    {
        auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (graphicsContext);
        transformFeedbackPause = gl != nullptr && gl->getFunctions().hasTransformFeedbackObjects() ? 1 : 0;
    }
    return transformFeedbackPause == 1;
}

// Only records the capture; useShaders() starts it at the first draw, once a program is bound. An
// outer capture that is already running is paused first, since only one can be active at a time.
// Pause support is required even when nothing is nested.
bool ConcreteGraphicsRenderer::beginTransformFeedback (graphics::TransformFeedback* target, graphics::PrimitiveType::Value mode)
{
    if (fragmentColorShaderSet || graphicsContext == nullptr || target == nullptr || ! supportsTransformFeedbackPause())
        return false;
    if (! transformFeedbacks.empty() && transformFeedbacks.back().started && ! graphicsContext->pauseTransformFeedback (*transformFeedbacks.back().target))
        return false;
    transformFeedbacks.push_back ({ target, false, mode });
    return true;
}

void ConcreteGraphicsRenderer::endTransformFeedback()
{
    jassert (! transformFeedbacks.empty());
    if (transformFeedbacks.empty())
        return;
    // A capture during which nothing was drawn was never started on the context, so there is
    // nothing to end there.
    if (transformFeedbacks.back().started && graphicsContext != nullptr)
        graphicsContext->endTransformFeedback (*transformFeedbacks.back().target);
    transformFeedbacks.pop_back();
}

void ConcreteGraphicsRenderer::pushDepthState (bool depthTest, bool depthWrite)
{
    bool previousTest = false, previousWrite = false;
    if (graphicsContext != nullptr)
        graphicsContext->exchangeDepthTest (previousTest, previousWrite, depthTest, depthWrite);
    // Pushed even without a context, so that the matching pop finds an entry.
    depthStates.emplace_back (previousTest, previousWrite);
}

void ConcreteGraphicsRenderer::popDepthState()
{
    jassert (! depthStates.empty());
    if (depthStates.empty())
        return;
    if (graphicsContext != nullptr)
        graphicsContext->setDepthTest (depthStates.back().first, depthStates.back().second);
    depthStates.pop_back();
}

const graphics::GammaValue& ConcreteGraphicsRenderer::getRenderingGamma()
{
    return globals.renderingGamma;
}

void ConcreteGraphicsRenderer::setRenderingGamma (const graphics::GammaValue& gamma)
{
    globals.renderingGamma.setValue (gamma.getValue());
}

void ConcreteGraphicsRenderer::pushBlendingMode (BlendingMode::Value mode)
{
    blendingModes.push_back (mode);
}

void ConcreteGraphicsRenderer::popBlendingMode()
{
    jassert (! blendingModes.empty());
    if (! blendingModes.empty())
        blendingModes.pop_back();
}

// With nothing pushed, drawing replaces what is in the target.
BlendingMode::Value ConcreteGraphicsRenderer::getBlendingMode()
{
    return blendingModes.empty() ? BlendingMode::replace : blendingModes.back();
}

void ConcreteGraphicsRenderer::pushVertexModifier (VertexModifier* modifier)
{
    vertexModifiers.push_back (modifier);
}

void ConcreteGraphicsRenderer::popVertexModifier()
{
    jassert (! vertexModifiers.empty());
    if (! vertexModifiers.empty())
        vertexModifiers.pop_back();
}

void ConcreteGraphicsRenderer::pushFragmentModifier (FragmentModifier* modifier)
{
    fragmentModifiers.push_back (modifier);
}

void ConcreteGraphicsRenderer::popFragmentModifier()
{
    jassert (! fragmentModifiers.empty());
    if (! fragmentModifiers.empty())
        fragmentModifiers.pop_back();
}

//==============================================================================
BlendingModeTechnique* ConcreteGraphicsRenderer::getCurrentTechnique()
{
    // Looked up afresh from the top of the stack on every call. The blending mode must therefore
    // be the same at setFragmentColorShader(), at the draws and at endFragmentColorShader(), or
    // blending would be ended on another technique than the one it was begun on.
    return standardResources != nullptr ? standardResources->getBlendingModeTechnique (getBlendingMode()) : nullptr;
}

// Prepares the draws that follow: refreshes the target size, starts blending and hands the colour
// shader to the technique's blend shader. It returns true even without a technique; in that case
// prepareDraw() refuses the draws.
bool ConcreteGraphicsRenderer::setFragmentColorShader (FragmentColorShader* shader, graphics::GeometryShader* newGeometryShader)
{
    auto* frameBuffer = frameBufferRenderer != nullptr ? frameBufferRenderer->getFrameBuffer() : nullptr;
    // Also stops beginTransformFeedback() from opening a capture until endFragmentColorShader() is
    // called.
    fragmentColorShaderSet = true;
    updateTargetResolution();

    auto* technique = getCurrentTechnique();
    // A shader blending mode reads its backdrop from the frame buffer, which a straight render
    // leaves behind.
    if (frameBufferRenderer != nullptr && frameBufferRenderer->isDrawingStraight() && dynamic_cast<ShaderBlendingModeTechnique*> (technique) != nullptr)
        frameBufferRenderer->noteTargetRead();
    if (technique != nullptr && graphicsContext != nullptr)
        technique->beginBlending (*graphicsContext, frameBuffer);

    qel::Object* colorShader = shader;
    // A target with depth alone keeps no colour, so the plain white shader replaces the given one,
    // unless that shader writes its own depth and has to run.
    if (frameBufferRenderer != nullptr && isDepthOnlyTarget (frameBufferRenderer->getParameters()) && ! hasCustomFragDepth (shader) && standardResources != nullptr)
        colorShader = &standardResources->getWhiteColorizer();

    if (technique != nullptr)
        technique->getBlendFragmentShader()->colorShader.set (colorShader, true);
    geometryShader = newGeometryShader;
    return true;
}

bool ConcreteGraphicsRenderer::isFragmentColorShaderSet()
{
    return fragmentColorShaderSet;
}

// Detaches the colour shader and ends blending. Clearing the geometry shader sends later draws
// back to the ordinary vertex stage.
void ConcreteGraphicsRenderer::endFragmentColorShader()
{
    fragmentColorShaderSet = false;
    if (auto* technique = getCurrentTechnique())
    {
        technique->getBlendFragmentShader()->colorShader.set (nullptr, true);
        if (graphicsContext != nullptr)
            technique->endBlending (*graphicsContext);
    }
    geometryShader = nullptr;
}

// Gathers the stacked state for one draw and binds the program. On false the caller must not draw.
bool ConcreteGraphicsRenderer::prepareDraw (Geometry* geometry)
{
    // Written column by column: one depth step changes the matrix by less than the 1e-9 that the
    // matrix setter ignores.
    const auto window = windowStack.back() * glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.0f, -depthLayerStep * (float) depthLayer));
    setColumn (globals.window.x, window[0]);
    setColumn (globals.window.y, window[1]);
    setColumn (globals.window.z, window[2]);
    setColumn (globals.window.w, window[3]);
    globals.model.setMatrix (modelStack.back());
    // The derived matrices are computed when the program is applied, those it reads only.

    auto* technique = getCurrentTechnique();
    if (technique == nullptr)
        return false;
    auto* blendShader = technique->getBlendFragmentShader();
    // Innermost modifier first, gathered without allocating once the scratch list has grown.
    scratchObjects.assign (fragmentModifiers.rbegin(), fragmentModifiers.rend());
    // Walking the stack backwards puts the last pushed first: pushing A, then B, gives the list B,
    // A.
    blendShader->fragmentModifiers.set (scratchObjects, true);
    blendShader->clampColor.setValue (clampColor);

    // A geometry shader needs its own kind of vertex stage. Geometry and vertex modifiers are set
    // on the chosen stage only.
    GraphicsRendererVertexShader& stage = geometryShader != nullptr ? static_cast<GraphicsRendererVertexShader&> (geometryShaderVertexShader)
                                                                    : static_cast<GraphicsRendererVertexShader&> (vertexShader);
    stage.geometry.set (geometry, true);
    scratchObjects.assign (vertexModifiers.rbegin(), vertexModifiers.rend());
    stage.vertexModifiers.set (scratchObjects, true);
    return useShaders (&stage, geometryShader, blendShader);
}

// Binds the program for the innermost capture, or for ordinary drawing when there is none. During
// a capture the fragment shader is left out, because only the transformed vertices are wanted.
bool ConcreteGraphicsRenderer::useShaders (graphics::VertexShader* vertex, graphics::GeometryShader* geometry, graphics::FragmentShader* fragment)
{
    if (graphicsContext == nullptr)
        return false;
    Feedback* feedback = transformFeedbacks.empty() ? nullptr : &transformFeedbacks.back();
    bool programChanged = false;
    if (! graphicsContext->useProgram (vertex, geometry, feedback != nullptr ? nullptr : fragment, feedback != nullptr ? feedback->target : nullptr, &globals,
                                       programChanged))
        return false;
    if (feedback == nullptr)
        return true;
    if (! feedback->started)
    {
        // Has to follow useProgram(): OpenGL starts transform feedback against the program that is
        // active at that moment.
        if (! graphicsContext->beginTransformFeedback (*feedback->target, feedback->mode, false))
            return false;
        feedback->started = true;
    }
    else if (programChanged && ! graphicsContext->resumeTransformFeedback (*feedback->target))
        return false;
    return true;
}

//==============================================================================
void ConcreteGraphicsRenderer::drawArrays (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, int first, int count, int instances)
{
    // Set before prepareDraw(), so the value is in the globals when the program is applied. A
    // count below 1 still prepares the program but draws nothing.
    globals.numRenderingInstances.setValue (instances);
    if (array == nullptr || ! prepareDraw (geometry))
        return;
    if (instances == 1)
        graphicsContext->drawArrays (*array, type, first, count);
    else if (instances >= 2)
        graphicsContext->drawArraysInstanced (*array, type, first, count, instances);
}

void ConcreteGraphicsRenderer::drawElements (Geometry* geometry, qel::BufferArray* array, graphics::PrimitiveType::Value type, qel::UInt32Buffer* indices, int instances)
{
    globals.numRenderingInstances.setValue (instances);
    if (array == nullptr || indices == nullptr || ! prepareDraw (geometry))
        return;
    // The whole index buffer is drawn; there is no way to pass a range.
    const int count = (int) indices->getNumElements();
    if (instances == 1)
        graphicsContext->drawElements (*array, type, *indices, count, graphics::IndexBufferType::uint32, 0);
    else if (instances >= 2)
        graphicsContext->drawElementsInstanced (*array, type, *indices, count, graphics::IndexBufferType::uint32, instances, 0);
}

// No vertex count is passed: OpenGL takes it from what the feedback object captured.
void ConcreteGraphicsRenderer::drawTransformFeedback (Geometry* geometry, graphics::TransformFeedback* feedback, graphics::PrimitiveType::Value type, int instances)
{
    globals.numRenderingInstances.setValue (instances);
    if (feedback == nullptr || ! prepareDraw (geometry))
        return;
    if (instances == 1)
        graphicsContext->drawTransformFeedback (*feedback, type);
    else if (instances >= 2)
        graphicsContext->drawTransformFeedbackInstanced (*feedback, type, instances);
}

// Uses the geometry's indices when it has a primitive of this type; otherwise all its vertices are
// drawn in the order they are stored.
void ConcreteGraphicsRenderer::drawStandardGeometry (BufferArrayGeometry& geometry, graphics::PrimitiveType::Value type)
{
    if (auto* primitive = geometry.findPrimitiveOfType (type); primitive != nullptr)
        drawElements (&geometry, &geometry.getBufferArray(), type, &primitive->indexBuffer, 1);
    else
        drawArrays (&geometry, &geometry.getBufferArray(), type, 0, (int) geometry.getNumVertices(), 1);
}

// Inside a camera shapes are placed in the model, outside it in the window. The matching pop makes
// the same choice again, so insideCamera must not change between the two.
void ConcreteGraphicsRenderer::pushPrimitiveMatrix (const glm::mat4& matrix)
{
    if (isInsideCamera())
        pushModelMatrix (matrix);
    else
        pushWindowMatrix (matrix);
}

void ConcreteGraphicsRenderer::popPrimitiveMatrix()
{
    if (isInsideCamera())
        popModelMatrix();
    else
        popWindowMatrix();
}

void ConcreteGraphicsRenderer::renderPoint (const glm::vec3& position, float size)
{
    if (standardResources == nullptr || graphicsContext == nullptr)
        return;
    // Written as a negation so that NaN, like zero and negative sizes, falls back to 1.
    if (! (size > 0.0f))
        size = 1.0f;
    graphicsContext->setPointSize (size);
    pushPrimitiveMatrix (glm::translate (glm::mat4 (1.0f), position));
    drawStandardGeometry (standardResources->getPointGeometry(), graphics::PrimitiveType::points);
    popPrimitiveMatrix();
    // The point size is state of the context, so it goes back to 1 for later draws.
    graphicsContext->setPointSize (1.0);
}

// Scales x and y by the radius and moves the result to the centre. With radius 50 and centre (100,
// 200, 0), the point (1, 0, 0) lands on (150, 200, 0).
void ConcreteGraphicsRenderer::renderPlainCircle (const glm::vec3& centre, float radius)
{
    if (standardResources == nullptr)
        return;
    glm::mat4 matrix (1.0f);
    matrix[0][0] = radius;
    matrix[1][1] = radius;
    matrix[3] = glm::vec4 (centre, 1.0f);
    pushPrimitiveMatrix (matrix);
    drawStandardGeometry (standardResources->getPlainCircle(), graphics::PrimitiveType::triangleFan);
    popPrimitiveMatrix();
}

void ConcreteGraphicsRenderer::renderLine (const glm::vec3& from, const glm::vec3& to)
{
    if (standardResources == nullptr || graphicsContext == nullptr)
        return;
    graphicsContext->setLineSmoothing (false, false);
    glm::mat4 matrix (1.0f);
    // Sends x = 0 to from and x = 1 to to. From (10, 20, 0) to (30, 60, 0) this column is (20, 40,
    // 0), and adding from gives the end point.
    matrix[0] = glm::vec4 (to - from, 0.0f);
    matrix[3] = glm::vec4 (from, 1.0f);
    pushPrimitiveMatrix (matrix);
    drawStandardGeometry (standardResources->getLineGeometry(), graphics::PrimitiveType::lines);
    popPrimitiveMatrix();
    graphicsContext->setLineSmoothing (false, false);
}

// A point (x, y) of the standard triangle ends up at corner + x × edgeA + y × edgeB. An edge of
// zero length would flatten the shape to a line, so nothing is drawn.
void ConcreteGraphicsRenderer::renderTriangle (const glm::vec3& corner, const glm::vec3& edgeA, const glm::vec3& edgeB)
{
    if (standardResources == nullptr || glm::length (edgeA) == 0.0f || glm::length (edgeB) == 0.0f)
        return;
    glm::mat4 matrix (1.0f);
    matrix[0] = glm::vec4 (edgeA, 0.0f);
    matrix[1] = glm::vec4 (edgeB, 0.0f);
    matrix[3] = glm::vec4 (corner, 1.0f);
    pushPrimitiveMatrix (matrix);
    drawStandardGeometry (standardResources->getTriangleGeometry(), graphics::PrimitiveType::triangles);
    popPrimitiveMatrix();
}

void ConcreteGraphicsRenderer::renderUnitQuad()
{
    if (standardResources != nullptr)
        drawStandardGeometry (standardResources->getGrid1(), graphics::PrimitiveType::triangleStrip);
}

// Draws the first part of a ready-made arc, turned to startAngle. Angles are in radians; an end
// before the start, or two axes of zero length, draws nothing.
void ConcreteGraphicsRenderer::renderArc (const glm::vec3& centre, const glm::vec3& axisA, const glm::vec3& axisB, float startAngle, float endAngle)
{
    if (standardResources == nullptr || (glm::length (axisA) == 0.0f && glm::length (axisB) == 0.0f) || startAngle > endAngle)
        return;
    pushVertexModifier (standardResources->getSphericalToCartesianVertexModifier());
    if (graphicsContext != nullptr)
        graphicsContext->setLineSmoothing (false, false);
    const glm::mat4 frame (glm::vec4 (axisA, 0.0f), glm::vec4 (0, 1, 0, 0), glm::vec4 (axisB, 0.0f), glm::vec4 (centre, 1.0f));
    // The rotation is applied in the arc's own frame, before the axes and the centre. The start
    // angle thus needs no other first vertex.
    pushPrimitiveMatrix (frame * glm::rotate (glm::mat4 (1.0f), startAngle, glm::vec3 (0, 1, 0)));
    auto& arc = standardResources->getArcGeometry();
    // One vertex for each degree: a sweep of 1 radian gives 57.3, cut to 57. Sweeps beyond a full
    // turn stop at 360.
    const int count = std::min (360, (int) ((endAngle - startAngle) / 6.2831855f * 360.0f));
    drawArrays (&arc, &arc.getBufferArray(), graphics::PrimitiveType::lineStrip, 0, count, 1);
    if (graphicsContext != nullptr)
        graphicsContext->setLineSmoothing (false, false);
    popPrimitiveMatrix();
    popVertexModifier();
}

// Draws a quad with the given shader alone. Blending techniques, modifiers and the matrix stacks
// play no part, so the caller sets up the blending state itself, as PixelEncoder::encode() does by
// disabling it.
void ConcreteGraphicsRenderer::renderFragmentShaderPass (graphics::FragmentShader* fragmentShader)
{
    if (graphicsContext == nullptr || standardResources == nullptr || fragmentShader == nullptr)
        return;
    bool programChanged = false;
    if (! graphicsContext->useProgram (&simple2dVertexShader, nullptr, fragmentShader, nullptr, &globals, programChanged))
        return;
    globals.numRenderingInstances.setValue (1);
    auto& grid = standardResources->getGrid1();
    if (grid.getPrimitives().size() == 0)
        return;
    auto* primitive = grid.getPrimitives()[0];
    graphicsContext->drawElements (grid.getBufferArray(), primitive->getType(), primitive->indexBuffer, (int) primitive->getNumIndices(),
                                   graphics::IndexBufferType::uint32, 0);
}

GraphicsStandardResources* ConcreteGraphicsRenderer::getStandardResources()
{
    return standardResources;
}

// A toggle: a second call brings the former winding order back.
void ConcreteGraphicsRenderer::flipFrontFace()
{
    if (graphicsContext != nullptr)
        graphicsContext->setWindingOrder (graphicsContext->isWindingOrderClockwise() ? graphics::WindingOrder::counterClockwise : graphics::WindingOrder::clockwise);
}

bool ConcreteGraphicsRenderer::isFrontFaceClockwise()
{
    return graphicsContext != nullptr && graphicsContext->isWindingOrderClockwise();
}

// Only the outermost group reaches the shaders. After beginGroup (0, 2), a nested beginGroup (1,
// 5) leaves the values at 0 and 2, and they return to 0 when the outer group ends.
void ConcreteGraphicsRenderer::beginGroup (int currentGroup, int numGroups)
{
    if (groupNesting == 0)
    {
        globals.numGroups.setValue (numGroups);
        globals.currentGroup.setValue (currentGroup);
    }
    ++groupNesting;
}

void ConcreteGraphicsRenderer::endGroup()
{
    jassert (groupNesting > 0);
    if (groupNesting == 0)
        return;
    if (--groupNesting == 0)
    {
        globals.numGroups.setValue (0);
        globals.currentGroup.setValue (0);
    }
}

void ConcreteGraphicsRenderer::setClampColor (bool clamp)
{
    // Read by prepareDraw(), so it applies from the next draw onwards.
    clampColor = clamp;
}

//==============================================================================
void ConcreteGraphicsRenderer::setCamera (const glm::mat4& projection, const glm::mat4& view, Camera* newCamera)
{
    globals.projection.setMatrix (projection);
    globals.view.setMatrix (view);
    camera.set (asObject (newCamera), false);
}

void ConcreteGraphicsRenderer::enterCamera()
{
    // A plain flag and not a counter: a single exitCamera() leaves the camera, however often it
    // was entered.
    globals.insideCamera.setValue (true);
}

void ConcreteGraphicsRenderer::exitCamera()
{
    globals.insideCamera.setValue (false);
}

void ConcreteGraphicsRenderer::pushModelMatrix (const glm::mat4& matrix)
{
    // Multiplied on the right, so the matrix pushed last is applied to a vertex first.
    modelStack.push_back (modelStack.back() * matrix);
}

void ConcreteGraphicsRenderer::popModelMatrix()
{
    jassert (modelStack.size() > 1);
    if (modelStack.size() > 1)
        modelStack.pop_back();
}

void ConcreteGraphicsRenderer::pushWindowMatrix (const glm::mat4& matrix)
{
    windowStack.push_back (windowStack.back() * matrix);
}

void ConcreteGraphicsRenderer::popWindowMatrix()
{
    jassert (windowStack.size() > 1);
    if (windowStack.size() > 1)
        windowStack.pop_back();
}

// The window matrix is combined with the current one, whereas the model matrix is pushed as it
// stands and projection and view are overwritten. The current camera becomes null.
void ConcreteGraphicsRenderer::pushContext (const Context& context)
{
    pushWindowMatrix (context.windowMatrix);
    setCamera (context.projectionMatrix, context.viewMatrix, nullptr);
    modelStack.push_back (context.modelMatrix);
    if (context.insideCamera)
        enterCamera();
}

// Takes the two matrices off and leaves the camera if the context had entered it. Projection and
// view stay as pushContext() set them, so code that needs other ones calls setCamera() again.
void ConcreteGraphicsRenderer::popContext (const Context& context)
{
    if (context.insideCamera)
        exitCamera();
    popModelMatrix();
    popWindowMatrix();
}

HelpersHost::Context ConcreteGraphicsRenderer::makeHelperContext()
{
    Context context;
    // The base matrix is taken out because pushContext() multiplies onto a stack whose root
    // already holds it; on that root, base × inverse base × W gives W again. With the root alone
    // the product would be the identity, which is used directly.
    context.windowMatrix = windowStack.size() >= 2 ? inverseBaseWindowMatrix * windowStack.back() : glm::mat4 (1.0f);
    context.projectionMatrix = getProjectionMatrix();
    context.viewMatrix = getViewMatrix();
    context.modelMatrix = getModelMatrix();
    context.insideCamera = isInsideCamera();
    return context;
}

void ConcreteGraphicsRenderer::helper (qel::Object* object)
{
    if (! areHelpersDisplayed())
        return;
    // When appendHelper() returns true the collected helpers are dropped, and the depth layer
    // starts again from 0.
    if (appendHelper (helpers, object, makeHelperContext()))
        clearHelpers();
}

void ConcreteGraphicsRenderer::helper (HelpersHost& source)
{
    if (! areHelpersDisplayed())
        return;
    if (appendHelpers (helpers, source.getHelpers(), makeHelperContext()))
        helpers.clear(); // unlike clearHelpers, keeps the depth layer
}

void ConcreteGraphicsRenderer::clearHelpers()
{
    helpers.clear();
    depthLayer = 0;
}

const HelpersHost::HelpersVector& ConcreteGraphicsRenderer::getHelpers() const
{
    return helpers;
}

//==============================================================================
bool ConcreteGraphicsRenderer::beginClippedDraw (const BoundingBox2d& box)
{
    // Where a transparent black source leaves the target as it was: colour and alpha both add the
    // source to the target scaled by 1 - 0 (normal), 1 - 0 in the second output (screen) or 1.
    const auto mode = getBlendingMode();
    const bool keepsTarget = mode == BlendingMode::normal || mode == BlendingMode::screen || mode == BlendingMode::linearDodge;
    // Modifiers could move the quad or colour what the texture leaves transparent.
    if (graphicsContext == nullptr || clippedDraw || ! keepsTarget || box.isEmpty() || isInsideCamera() || ! vertexModifiers.empty() || ! fragmentModifiers.empty())
        return false;
    const auto viewport = graphicsContext->getViewport();
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    const auto& window = windowStack.back();
    // The bounds start inverted, so the first corner sets both low and high.
    glm::vec2 low (largestBound), high (-largestBound);
    for (const auto& corner : { box.min, glm::vec2 (box.max.x, box.min.y), box.max, glm::vec2 (box.min.x, box.max.y) })
    {
        const auto clip = window * glm::vec4 (corner, 0.0f, 1.0f);
        // A corner with w of zero or less has no usable position on screen. NaN fails this test
        // too, and the caller draws without clipping.
        if (! (clip.w > 0.0f))
            return false;
        // Maps clip space from -1 to 1 onto the viewport, with y upwards as the scissor expects.
        // In a 1920 × 1080 viewport at the origin, the window point (0.25, 0.25) has clip position
        // (-0.5, 0.5) and lands on pixel (480, 810).
        const glm::vec2 pixel ((float) viewport[0] + (clip.x / clip.w + 1.0f) * 0.5f * (float) viewport[2], (float) viewport[1] + (clip.y / clip.w + 1.0f) * 0.5f * (float) viewport[3]);
        if (! std::isfinite (pixel.x) || ! std::isfinite (pixel.y))
            return false;
        low = glm::min (low, pixel);
        high = glm::max (high, pixel);
    }
    // A pixel more on each side for the pixels whose centres lie on the box's edges.
    const auto edge = [] (float value, int from, int size) { return (int) std::clamp (value, (float) from - 1.0f, (float) (from + size) + 1.0f); };
    // The clamp in edge() comes before the conversion to int, which a far-off corner could
    // overflow. For a box from (0.25, 0.25) to (0.75, 0.75) in that viewport, the sides are 479,
    // 269, 1441 and 811, a scissor of 962 × 542.
    const int left = std::max (viewport[0], edge (std::floor (low.x), viewport[0], viewport[2]) - 1);
    const int bottom = std::max (viewport[1], edge (std::floor (low.y), viewport[1], viewport[3]) - 1);
    const int right = std::min (viewport[0] + viewport[2], edge (std::ceil (high.x), viewport[0], viewport[2]) + 1);
    const int top = std::min (viewport[1] + viewport[3], edge (std::ceil (high.y), viewport[1], viewport[3]) + 1);
    // A scissor over the whole viewport would cut nothing, so none is set.
    if (left <= viewport[0] && bottom <= viewport[1] && right >= viewport[0] + viewport[2] && top >= viewport[1] + viewport[3])
        return false;
    // A box wholly outside the viewport ends with a width or height of 0, and the draw then
    // touches no pixel.
    graphicsContext->setScissor ({ left, bottom, std::max (0, right - left), std::max (0, top - bottom) });
    graphicsContext->setScissorTest (true);
    clippedDraw = true;
    return true;
}

void ConcreteGraphicsRenderer::endClippedDraw()
{
    // Does nothing after a beginClippedDraw() that returned false, so callers may pair the two
    // without keeping the result.
    if (! clippedDraw)
        return;
    clippedDraw = false;
    if (graphicsContext != nullptr)
        graphicsContext->setScissorTest (false);
}

} // namespace vimor
