// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// 10^6 points with varied colours and tangent frames through a stack of three node modifiers: a
// colorize at 0.75, a 3D transform weighted by a linear mask (whose derivatives bend the frame) and
// a spherify weighted by a sphere mask. Each iteration applies the stack to the geometry as a node
// does (the masks prepared, the decorators re-targeted), draws the result with the engine's
// renderer and captures the records (position, colour, normal, tangent, bitangent) by transform
// feedback; against a hand-written GLSL vertex shader doing the same maths (the stack's values as
// uniforms, as the engine's are) and writing the same records, on the headless EGL display. The two run interleaved after a common warm-up
// (PairedRatio.h): the median of the per-pair ratios of process CPU time, its quartiles and the
// load average are printed. The set-up fails the program (exit 1, the reason printed) on a GL
// error, when the two captures differ by more than 1e-5 on a position or colour or 1e-3 on a
// frame direction (finite differences of single-precision positions), or when the stack moves
// nothing.
#include "../Support/PluginBenchSupport.h"
#include "../Support/GLBenchChecks.h"
#include "../Support/HeadlessGLBenchSupport.h"
#include "../Support/PairedRatio.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLBuffer.h"
#include "Libraries/Graphics/OpenGL/GLBufferAdapter.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace modifierStackBench
{
using namespace graphics;

// Both sides make and draw this many points, so a capture buffer takes 1 000 000 * 17 floats * 4
// bytes = 68 MB. Up to 2^24 an int converts to float exactly, so makePoint still starts from the
// exact index at this size.
constexpr int numPoints = 1000000;
/** The captured record: position (clip), colour, normal, tangent, bitangent (view space). */
constexpr int recordFloats = 17;
/** Measured pairs (--pairs=N to change). */
int pairs = 30;

// The stack, as object text and as the hand shader's constants.
const char* const stackTexts[] = {
    "'ColorizeNodeModifier {intensity = 0.75, color = {red = 0.9, green = 0.5, blue = 0.3, alpha = 0.8}}",
    "'Transform3dNodeModifier {intensity = 0.9, masks = {=> 'LinearVertexMask {segment = {begin = {x = -1.0, y = -1.0, z = -1.0}, end = {x = 1.0, y = 1.0, z = 1.0}}}}, "
    "anchor = {x = 0.1}, translation = {x = 0.2, y = 0.1}, rotation = {x = 0.3, y = 0.4, z = 0.5}, scale = {x = 1.2, y = 0.8, z = 1.1}}",
    "'SpherifyNodeModifier {intensity = 0.8, masks = {=> 'SphereVertexMask {sphere = {radius = 1.5}}}, sphere = {center = {x = 0.1}, radius = 0.7}}",
};

// The out variables are captured by name in makeHandSide, so renaming one means renaming it there
// too. The steps follow the order of stackTexts, because each starts from the point and frame the
// one before left. For a point at the origin the gradient is (2, 2, 2) / 12, the mask gives 1/6 *
// 3 = 0.5 and the transform's weight is 0.9 * 0.5 = 0.45, which makes the x scale 1.09. A point
// 0.75 from the mask sphere's centre then gets 1 - 0.75 / 1.5 = 0.5, so spherify pulls it with
// weight 0.8 * 0.5 = 0.4.
const char* const handVertexShader = R"(#version 330 core
in vec3 position;
in vec3 normal;
in vec4 color;
in vec3 tangent;
in vec3 bitangent;
uniform mat4 window;
uniform mat4 modelView;
out vec4 var_position;
out vec4 var_color;
out vec3 var_viewNormal;
out vec3 var_viewTangent;
out vec3 var_viewBitangent;

#define EPSILON 0.001

// The stack's values, uniforms as the engine's are (they may be animated).
uniform vec4 colorizeColor;
uniform float colorizeIntensity;

uniform float transformIntensity;
uniform vec3 segmentBegin;
uniform vec3 segmentEnd;
uniform vec3 anchor;
uniform vec3 translation;
uniform vec3 rotation;
uniform vec3 scale;

uniform float spherifyIntensity;
uniform vec4 maskSphere;
uniform vec4 sphere;

vec3 homogeneousTransform (mat4 m, vec3 p)
{
    vec4 q = vec4 (p, 1.0) * m;
    return q.xyz / q.w;
}

// Row-vector matrices: translate, then rotate (x, z, y), then scale, by the weight.
mat4 transformMatrix (float weight)
{
    if (weight <= 0.0)
        return mat4 (1.0);
    vec3 s = mix (vec3 (1.0), scale, weight);
    vec3 r = weight * rotation;
    vec3 t = weight * translation;
    float ch = cos (r.y), sh = sin (r.y), ca = cos (r.z), sa = sin (r.z), cb = cos (r.x), sb = sin (r.x);
    mat4 rotate = mat4 (ch * ca, sh * sb - ch * sa * cb, ch * sa * sb + sh * cb, 0.0, sa, ca * cb, -ca * sb, 0.0, -sh * ca, sh * sa * cb + ch * sb,
                        -sh * sa * sb + ch * cb, 0.0, 0.0, 0.0, 0.0, 1.0);
    mat4 translate = mat4 (1.0, 0.0, 0.0, t.x, 0.0, 1.0, 0.0, t.y, 0.0, 0.0, 1.0, t.z, 0.0, 0.0, 0.0, 1.0);
    mat4 scaling = mat4 (s.x, 0.0, 0.0, 0.0, 0.0, s.y, 0.0, 0.0, 0.0, 0.0, s.z, 0.0, 0.0, 0.0, 0.0, 1.0);
    return translate * rotate * scaling;
}

vec3 spherify (vec3 p)
{
    vec3 q = p - sphere.xyz;
    float l = length (q);
    return l != 0.0 ? sphere.xyz + q * (sphere.w / l) : p;
}

// The normal from the moved frame, on the side of the input frame.
vec3 rebuildNormal (vec3 inputNormal, vec3 inputTangent, vec3 inputBitangent, vec3 t, vec3 b)
{
    float det = determinant (mat3 (inputTangent, normalize (inputNormal), inputBitangent));
    vec3 n = normalize (cross (b, t));
    return det < 0.0 ? -n : n;
}

void main()
{
    vec3 p = position;
    vec3 t = tangent;
    vec3 b = bitangent;
    vec3 n = normal;

    vec4 c = color * mix (vec4 (1.0), colorizeColor, colorizeIntensity);

    // The linear mask gives the weight and its derivatives along the frame.
    vec3 d = segmentEnd - segmentBegin;
    vec3 gradient = d / dot (d, d);
    float w = transformIntensity * clamp (dot (p - segmentBegin, gradient), 0.0, 1.0);
    vec2 dw = transformIntensity * vec2 (dot (t, gradient), dot (b, gradient));
    vec3 l = p - anchor;
    mat4 m0 = transformMatrix (w);
    mat4 mt = transformMatrix (w + dw.x * EPSILON);
    mat4 mb = transformMatrix (w + dw.y * EPSILON);
    vec3 p0 = homogeneousTransform (m0, l);
    vec3 t1 = (vec4 (t, 0.0) * mt).xyz + (homogeneousTransform (mt, l) - p0) / EPSILON;
    vec3 b1 = (vec4 (b, 0.0) * mb).xyz + (homogeneousTransform (mb, l) - p0) / EPSILON;
    n = rebuildNormal (n, t, b, t1, b1);
    p = p0 + anchor;
    t = t1;
    b = b1;

    // The sphere mask's weight; spherify ignores the derivatives.
    float distance = length (p - maskSphere.xyz);
    float m = distance > maskSphere.w ? 0.0 : (distance == 0.0 ? 1.0 : 1.0 - distance / maskSphere.w);
    w = spherifyIntensity * clamp (m, 0.0, 1.0);
    vec3 s = spherify (p);
    vec3 st = (spherify (p + EPSILON * t) - s) / EPSILON;
    vec3 sb = (spherify (p + EPSILON * b) - s) / EPSILON;
    vec3 t2 = normalize (mix (t, st, w));
    vec3 b2 = normalize (mix (b, sb, w));
    n = rebuildNormal (n, t, b, t2, b2);
    p = mix (p, s, w);
    t = t2;
    b = b2;

    var_position = vec4 (p, 1.0) * window;
    var_color = c;
    var_viewNormal = normalize ((vec4 (n, 0.0) * modelView).xyz);
    var_viewTangent = length (t) > 0.0 ? (vec4 (t, 0.0) * modelView).xyz : vec3 (0.0);
    var_viewBitangent = length (b) > 0.0 ? (vec4 (b, 0.0) * modelView).xyz : vec3 (0.0);
    gl_Position = vec4 (p, 1.0);
}
)";

/** Point i: a spread over [-1, 1]^3 with a turning tangent frame (every eighth mirrored) and a colour. */
void makePoint (int i, glm::vec3& position, glm::vec3& normal, glm::vec3& tangent, glm::vec3& bitangent, glm::vec4& color)
{
    // Runs from 0 to just under 1. Each fmod below repeats it at a different prime rate, which
    // spreads the values without a random generator: both sides and compare call this function
    // again and must get identical points.
    const float t = (float) i / (float) numPoints;
    // For i = 250 000, t is 0.25: 97 * 0.25 = 24.25 leaves 0.25 and x = -0.5, 131 * 0.25 = 32.75
    // leaves 0.75 and y = 0.5, and z = -0.5.
    position = { 2.0f * std::fmod (t * 97.0f, 1.0f) - 1.0f, 2.0f * std::fmod (t * 131.0f, 1.0f) - 1.0f, 2.0f * t - 1.0f };
    // The frame turns 17 times over the whole set. At t = 0.25 it is at 4.25 turns, a quarter
    // turn, so the tangent is (0, 1, 0) and the bitangent (-0.6, 0, 0.8).
    const float a = 6.2831853f * std::fmod (t * 17.0f, 1.0f);
    tangent = { std::cos (a), std::sin (a), 0.0f };
    // Unit length, since 0.6^2 + 0.8^2 = 1, and perpendicular to the tangent at any angle. The z
    // part tilts the frame out of the xy plane, so the normals vary too.
    bitangent = { -std::sin (a) * 0.6f, std::cos (a) * 0.6f, 0.8f };
    // With the plain normal the determinant in the shader's rebuildNormal is negative, with the
    // flipped one it is positive, so the data goes through both of its branches. For i = 250 000,
    // a multiple of 8, (0.8, 0, 0.6) becomes (-0.8, 0, -0.6).
    normal = glm::normalize (glm::cross (tangent, bitangent)) * (i % 8 == 0 ? -1.0f : 1.0f);
    // The channels stay within 0 to 1, with alpha starting at 0.5. At t = 0.25 the colour is
    // (0.75, 0.75, 0.25, 0.625), and the colorize step multiplies it by (0.925, 0.625, 0.475,
    // 0.85).
    color = { std::fmod (t * 7.0f, 1.0f), std::fmod (t * 11.0f, 1.0f), std::fmod (t * 13.0f, 1.0f), 0.5f + 0.5f * t };
}

// Holds the engine's and the hand-written side over the same points, with the GL objects of both.
// The sides are not independent: engineFrame stores the window and modelView matrices that
// handFrame uploads, so the engine has to draw first.
struct Scene
{
    Scene()
    {
        // The class system and its libraries come before the set-up, because makeEngineSide finds
        // the geometry class by name and creates the modifiers from text.
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new graphics::GraphicsLibrary());
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        benchSupport::add3dLayersPlugins (top);
        // Receives the scene from inside its own constructor. This works because the members below
        // have their initial values before the constructor's body starts. A failed set-up is kept
        // in ready and leaves a half-filled scene that the destructor must cope with.
        ready = headlessGLBench::setUpPairedScene (*this);
    }

    ~Scene()
    {
        // Null when the set-up stopped before there were GL functions, in which case there are no
        // hand-made objects to delete either.
        if (functions != nullptr)
        {
            auto& gl = functions->gl;
            GLuint buffers[] = { handVertices, handCapture };
            // A name still 0 was never generated, and GL ignores zeros here, so a set-up that
            // stopped halfway needs no special case.
            gl.deleteBuffers (2, buffers);
            headlessGLBench::releaseHandObjects (*functions, handProgram, handVertexArray, 0, handFrameBuffer, handTexture);
            functions->invalidate();
        }
        // Reset by hand so that the renderer goes before the modifiers and the geometry it was
        // used with. The context in gpu is still alive at this point.
        target.reset();
        // Gives back the reference makeEngineSide took on each modifier. After a failure the stack
        // holds just those that loaded.
        for (auto* modifier : stack)
            modifier->releaseReference();
        if (geometry != nullptr)
            geometry->releaseReference();
    }

    // On failure the reason goes to stderr and the result is false. Whatever was already stored in
    // the members stays there for the destructor to release.
    bool makeEngineSide()
    {
        geometry = dynamic_cast<vimor::BufferArrayGeometry*> (qel::findClassByName ("OwnedBufferArrayGeometry")->createObject (nullptr));
        if (geometry == nullptr)
        {
            std::fprintf (stderr, "The geometry cannot be made\n");
            return false;
        }
        // The scene's own reference, given back in the destructor. It keeps the geometry alive
        // through the frames, which use the plain pointer.
        geometry->addReference();
        geometry->reserveVertexAttributes ((std::uint32_t) numPoints, true, true, true, true, true, true);
        for (int i = 0; i < numPoints; ++i)
        {
            glm::vec3 p, n, t, b;
            glm::vec4 c;
            makePoint (i, p, n, t, b, c);
            // The vec2 is zero for all points and has no counterpart in the hand side's vertices,
            // as its shader has no such input.
            geometry->addVertexWithAllAttributes (p, n, glm::vec2 (0.0f), t, b, c);
        }

        // The order of the texts is the order of application in engineFrame. Swapping two of them
        // changes the result, and the hand shader's steps would have to be swapped as well.
        for (const char* text : stackTexts)
        {
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            auto state = qel::State::parse (context, text, "bench");
            auto* object = state != nullptr ? qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr) : nullptr;
            auto* modifier = qel::dynamicCast<vimor::NodeModifier> (object);
            // Any reported error counts as a failure, even if a modifier was created: one that had
            // read only part of its text would be measured with other values than the hand
            // shader's.
            if (modifier == nullptr || errors.isNotEmpty())
            {
                std::fprintf (stderr, "A node modifier did not load: %s\n%s\n", text, errors.toRawUTF8());
                // Nobody holds the new object yet. Taking a reference and giving it back leaves
                // its disposal to the reference count.
                if (object != nullptr)
                {
                    object->addReference();
                    object->releaseReference();
                }
                return false;
            }
            // Taken before the pointer is stored, so each entry of the stack owns exactly one
            // reference when the destructor walks it, also after a later text fails.
            modifier->addReference();
            stack.push_back (modifier);
        }

        target = std::make_unique<vimor::FrameBufferRenderer>();
        // One pixel is enough: engineFrame draws with rasterisation off, and what gets compared is
        // the captured records, not an image.
        target->setResolution (1, 1);
        target->getParameters().addColorRenderTarget (RenderTargetType::pixel2dBuffer, PixelComponents::colorWithAlpha, PixelType::clamped8Bits, false, true,
                                                      CubeFace::positiveX);
        target->initialize (gpu.context.get(), nullptr, "Modifiers", false);

        // The records, interleaved; the array holds the capture buffer's reference.
        captureBuffer = headlessGLBench::makeCaptureBuffer (*gpu.context, captured, (std::uint64_t) numPoints, { { "position", 4 }, { "color", 4 }, { "viewNormal", 3 }, { "viewTangent", 3 }, { "viewBitangent", 3 } });
        // The components add up to 4 + 4 + 3 + 3 + 3 = 17, which must stay equal to recordFloats,
        // and position and colour must stay first, as compare treats the first 8 floats apart.
        if (captureBuffer == nullptr)
            return false;
        // The feedback refers to the scene's own array, so captured has to outlive it. The order
        // of the members below takes care of that.
        feedback.bufferArray.set (&captured, false);
        return true;
    }

    // Builds the program, one interleaved vertex buffer and a capture buffer with raw GL calls. It
    // prints a reason itself for the frame buffer only.
    bool makeHandSide()
    {
        auto& gl = functions->gl;
        // The order of these names is the order of the floats in a record. It matches the
        // components of the engine's capture buffer, which lets compare walk both float by float.
        handProgram = headlessGLBench::makeCaptureProgram (*functions, handVertexShader, { "var_position", "var_color", "var_viewNormal", "var_viewTangent", "var_viewBitangent" });
        if (handProgram == 0)
            return false;

        // Counted in floats: position 3, normal 3, colour 4, tangent 3, bitangent 3. It differs
        // from recordFloats because the input position has three components and the captured one
        // four.
        constexpr int stride = 16;
        std::vector<float> vertices ((size_t) numPoints * stride);
        for (int i = 0; i < numPoints; ++i)
        {
            glm::vec3 p, n, t, b;
            glm::vec4 c;
            makePoint (i, p, n, t, b, c);
            // The offsets below are running sums of the sizes, 0, 3, 6, 10 and 13. They must agree
            // with the order and sizes in the attributes table further down.
            float* v = &vertices[(size_t) i * stride];
            std::copy_n (glm::value_ptr (p), 3, v);
            std::copy_n (glm::value_ptr (n), 3, v + 3);
            std::copy_n (glm::value_ptr (c), 4, v + 6);
            std::copy_n (glm::value_ptr (t), 3, v + 10);
            std::copy_n (glm::value_ptr (b), 3, v + 13);
        }
        // A surfaceless context has no default frame buffer: a draw needs one even with rasterisation off.
        if (! headlessGLBench::makeColorTarget (*functions, 1, 1, handTexture, handFrameBuffer))
        {
            std::fprintf (stderr, "The hand side's frame buffer is not complete\n");
            return false;
        }
        gl.genVertexArrays (1, &handVertexArray);
        gl.bindVertexArray (handVertexArray);
        gl.genBuffers (1, &handVertices);
        gl.bindBuffer (GL_ARRAY_BUFFER, handVertices);
        // GL copies the data during the call, so the local vector may go out of scope afterwards.
        gl.bufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (float)), vertices.data(), GL_STATIC_DRAW);
        const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "normal", 3 }, { "color", 4 }, { "tangent", 3 }, { "bitangent", 3 } };
        int offset = 0;
        for (const auto& [name, components] : attributes)
        {
            // The location is -1 for an attribute the linker dropped as unused. It is skipped, but
            // the offset still advances, because its floats are in the buffer all the same.
            if (const GLint location = gl.getAttribLocation (handProgram, name); location >= 0)
            {
                gl.enableVertexAttribArray ((GLuint) location);
                // Stride and offset are in bytes here: 16 * 4 = 64 between vertices, and the
                // tangent, for instance, starts at 10 * 4 = 40.
                gl.vertexAttribPointer ((GLuint) location, components, GL_FLOAT, GL_FALSE, stride * sizeof (float), (const void*) (offset * sizeof (float)));
            }
            offset += components;
        }
        gl.genBuffers (1, &handCapture);
        gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, handCapture);
        // The null pointer reserves the storage without filling it; the first handFrame writes the
        // records.
        gl.bufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) numPoints * recordFloats * (GLsizeiptr) sizeof (float), nullptr, GL_DYNAMIC_COPY);
        gl.bindVertexArray (0);
        // The calls above changed bindings behind the engine's state cache, which must not rely on
        // what it remembers before the engine draws again.
        functions->invalidate();
        return true;
    }

    /** An iteration of the engine: the stack applied to the geometry as a node does, the result
        drawn, the records captured. */
    void engineFrame()
    {
        auto& gl = functions->gl;
        // On the first call drawn is still false here, and compare reports that as nothing drawn.
        if (! target->prepareFrameBuffer())
            return;
        auto& renderer = *target->getRenderer();
        vimor::Geometry* modified = geometry;
        // Each modifier gets the geometry the previous one returned. A null result ends the chain
        // and skips the drawing. The chain starts from the member geometry each time, so the
        // effect does not build up from frame to frame.
        for (auto* modifier : stack)
            if (modified != nullptr)
                modified = modifier->apply (renderer, *modified, nullptr);
        // Feedback is begun before the shader is set and ended after it, and it is ended even if
        // no shader could be set.
        if (modified != nullptr && renderer.beginTransformFeedback (&feedback, PrimitiveType::points))
        {
            if (renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
            {
                // The vertices are still processed and captured, but no fragments are produced, so
                // pixel work stays out of the measurement. It is switched off right after the
                // draw, since the state is global to the context.
                gl.enable (GL_RASTERIZER_DISCARD);
                drawn = modified->render (renderer, vimor::GeometryProperty::points, 1);
                gl.disable (GL_RASTERIZER_DISCARD);
                renderer.endFragmentColorShader();
            }
            renderer.endTransformFeedback();
        }
        // Read while the renderer still has the matrices of this draw, before finishRender.
        // handFrame uploads them, and compare projects the unmodified points with the window
        // matrix.
        window = renderer.getWindowMatrix();
        modelView = renderer.getViewMatrix() * renderer.getModelMatrix();
        target->finishRender (-1);
        // Waits until GL has completed the work. Otherwise part of this frame could run during the
        // hand side's turn and be counted there.
        gl.finish();
    }

    /** The same records through the hand-written shader. */
    void handFrame()
    {
        auto& gl = functions->gl;
        gl.bindFramebuffer (GL_FRAMEBUFFER, handFrameBuffer);
        gl.useProgram (handProgram);
        // Row vectors, as the engine's shaders use them: uploaded transposed.
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "window"), 1, GL_TRUE, glm::value_ptr (window));
        gl.uniformMatrix4fv (gl.getUniformLocation (handProgram, "modelView"), 1, GL_TRUE, glm::value_ptr (modelView));
        auto at = [&] (const char* name) { return gl.getUniformLocation (handProgram, name); };
        // These numbers repeat the values in stackTexts, so an edit there needs the same edit
        // here. Components the text leaves out are passed as 0, such as y and z of the anchor and
        // the centre of the mask's sphere.
        gl.uniform4f (at ("colorizeColor"), 0.9f, 0.5f, 0.3f, 0.8f);
        gl.uniform1f (at ("colorizeIntensity"), 0.75f);
        gl.uniform1f (at ("transformIntensity"), 0.9f);
        gl.uniform3f (at ("segmentBegin"), -1.0f, -1.0f, -1.0f);
        gl.uniform3f (at ("segmentEnd"), 1.0f, 1.0f, 1.0f);
        gl.uniform3f (at ("anchor"), 0.1f, 0.0f, 0.0f);
        gl.uniform3f (at ("translation"), 0.2f, 0.1f, 0.0f);
        gl.uniform3f (at ("rotation"), 0.3f, 0.4f, 0.5f);
        gl.uniform3f (at ("scale"), 1.2f, 0.8f, 1.1f);
        gl.uniform1f (at ("spherifyIntensity"), 0.8f);
        gl.uniform4f (at ("maskSphere"), 0.0f, 0.0f, 0.0f, 1.5f);
        gl.uniform4f (at ("sphere"), 0.1f, 0.0f, 0.0f, 0.7f);
        gl.bindVertexArray (handVertexArray);
        // Binds to index 0, where interleaved feedback writes all its outputs. Each frame starts
        // again at the beginning of the buffer and overwrites the previous records.
        gl.bindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, handCapture);
        gl.enable (GL_RASTERIZER_DISCARD);
        // The mode has to match the draw call's: with points, one vertex gives one record, so
        // record i belongs to point i.
        gl.beginTransformFeedback (GL_POINTS);
        gl.drawArrays (GL_POINTS, 0, numPoints);
        gl.endTransformFeedback();
        gl.disable (GL_RASTERIZER_DISCARD);
        gl.bindVertexArray (0);
        gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
        gl.finish();
        functions->invalidate(); // the raw calls went around the state cache
    }

    std::vector<float> read (GLuint buffer)
    {
        return headlessGLBench::readCapturedFloats (*functions, buffer, (size_t) numPoints * recordFloats);
    }

    /** Both sides wrote the same records, and the stack moved the points. */
    bool compare()
    {
        // The engine goes first because this call supplies the matrices for handFrame and sets
        // drawn.
        engineFrame();
        auto* adapter = dynamic_cast<GLBufferAdapter*> (captureBuffer);
        if (! drawn || adapter == nullptr || adapter->getBuffer() == nullptr)
        {
            std::fprintf (stderr, "The engine drew nothing or its capture buffer has no GL buffer\n");
            return false;
        }
        const auto engine = read (adapter->getBuffer()->getGLName());
        handFrame();
        const auto hand = read (handCapture);
        float worstValue = 0.0f, worstDirection = 0.0f, moved = 0.0f;
        for (size_t i = 0; i < (size_t) numPoints; ++i)
        {
            // Both captures keep the order of the points, so the same offset is the same point on
            // each side.
            const float* e = &engine[i * recordFloats];
            const float* h = &hand[i * recordFloats];
            for (int k = 0; k < recordFloats; ++k)
            {
                // Floats 0 to 7 are position and colour, 8 to 16 the three directions. They are
                // kept apart because the directions come from differences divided by 0.001, which
                // magnifies rounding about a thousandfold.
                float& worst = k < 8 ? worstValue : worstDirection;
                worst = std::max (worst, std::abs (e[k] - h[k]));
            }
            glm::vec3 p, n, t, b;
            glm::vec4 c;
            makePoint ((int) i, p, n, t, b, c);
            // The unmodified point goes through the same window matrix, so the distance is due to
            // the stack and not to the projection. The transpose turns the row-vector product into
            // window * p.
            moved = std::max (moved, glm::length (glm::vec3 (e[0], e[1], e[2]) / e[3] - glm::vec3 (glm::vec4 (p, 1.0f) * glm::transpose (window))));
        }
        std::printf ("%d records; largest differences: position or colour %g, direction %g; largest move %g\n", numPoints, worstValue, worstDirection, moved);
        std::fflush (stdout);
        if (worstValue > 1e-5f || worstDirection > 1e-3f || moved < 0.1f)
        {
            std::fprintf (stderr, "The engine's and the hand shader's records differ, or nothing moved\n");
            return false;
        }
        return true;
    }

    // Declared first and so destroyed last: the context outlives the renderer, the captured array
    // and the feedback, which depend on it.
    headlessGLBench::HeadlessContext gpu;
    GLFunctions* functions = nullptr;
    vimor::BufferArrayGeometry* geometry = nullptr;
    // Plain pointers, each with a counted reference that the destructor gives back.
    std::vector<vimor::NodeModifier*> stack;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    qel::BufferArray captured;
    /** Owned by captured. */
    qel::Buffer* captureBuffer = nullptr;
    // Declared after captured, so it is destroyed before the array it points to.
    TransformFeedback feedback;
    // Identity until the first engineFrame fills them in.
    glm::mat4 window { 1.0f }, modelView { 1.0f };
    bool drawn = false;
    // Zero means not created yet, which the destructor relies on.
    GLuint handProgram = 0, handVertexArray = 0, handVertices = 0, handCapture = 0, handFrameBuffer = 0, handTexture = 0;
    bool ready = false;
};

// At namespace scope because both the benchmark, through scene(), and main need the same pointer.
std::unique_ptr<Scene> sceneInstance;

Scene& scene()
{
    return pairedRatio::sceneOf (sceneInstance);
}

/** The engine's modifier stack against the hand-written shader, interleaved. */
void BM_ModifierStackAgainstHandWritten (benchmark::State& state)
{
    pairedRatio::measureScene (state, scene(), pairs, "10^6 points through colorize, 3D transform and spherify with two masks / hand-written vertex shader");
}

// A single iteration, as the repetition happens inside measureScene, which gets the number of
// pairs. The library's own choice of an iteration count would repeat the whole series.
BENCHMARK (BM_ModifierStackAgainstHandWritten)->Iterations (1)->Unit (benchmark::kMillisecond);

} // namespace modifierStackBench

int main (int argc, char** argv)
{
    // Has to come before runMain, so that pairs has its final value when the benchmark reads it.
    pairedRatio::takePairsArgument (argc, argv, modifierStackBench::pairs);
    return pairedRatio::runMain (argc, argv, modifierStackBench::sceneInstance);
}
