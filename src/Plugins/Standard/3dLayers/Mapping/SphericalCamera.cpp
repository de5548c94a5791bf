// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace vimor
{
namespace
{
// Renders a scene in all directions into the faces of a cube map, then draws that cube map flat
// through an unwrapper. renderScene puts faceRenderer in place of the renderer's frame-buffer
// renderer, lets renderCubeFaces draw the active faces, puts the previous one back and draws the
// unwrapper over it. The unwrapper also decides which faces are needed, and followUnwrapper copies
// that into renderedFaces. Rotations, projection and face flags are indexed by the same six slots,
// so they have to change together. A failed face target is remembered in targetFailed, which stops
// the final draw and is reported by checkValidity.
constexpr int minimumCubeMapResolution = 32;
constexpr int maximumCubeMapResolution = 4096;

glm::mat4 faceRotation (float angle, glm::vec3 axis)
{
    return glm::rotate (glm::mat4 (1.0f), angle, axis);
}
} // namespace

// Bits 0, 1 and 2 of a corner's index choose x, y and z: corner 5 (binary 101) is x = 1, y = 0, z
// = 1. x and y run from 0 to 1, not from -1 to 1, because computeCubeFaceProjection ends in a unit
// square.
void drawFrustumHelper (GraphicsRenderer& renderer, const glm::mat4& inverseProjection)
{
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec4 p = inverseProjection * glm::vec4 ((float) (i & 1), (float) ((i >> 1) & 1), (i & 4) != 0 ? 1.0f : -1.0f, 1.0f);
        // The inverse projection gives homogeneous points; dividing by w brings them back to
        // camera space.
        corners[i] = glm::vec3 (p) / p.w;
    }
    // Two corners share an edge when their indices differ in one bit. Starting only from the
    // corner where that bit is clear draws each edge once: corner 0 links to 1, 2 and 4, corner 5
    // only to 7, corner 7 to none, twelve lines in all.
    for (int i = 0; i < 8; ++i)
        for (int bit : { 1, 2, 4 })
            if ((i & bit) == 0)
                renderer.renderLine (corners[i], corners[i | bit]);
}

//==============================================================================
void SphericalCamera::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SphericalCamera::clippingDistances, "ClippingDistanceInterval", "clippingDistances", { { "default", "{begin = 0.1, end = 100.0}" } });
    c.variable (&SphericalCamera::referenceFace, "CubeFace", "referenceFace", { { "default", "\"negativeZ\"" }, { "advanced", "True" } });
    // The limits repeat minimumCubeMapResolution and maximumCubeMapResolution, which
    // keepCubeMapResolutionInRange applies after loading; change them together. The name is also
    // compared as text in loadVariable.
    c.variable (&SphericalCamera::cubeMapResolution, "StrictlyPositiveInteger", "cubeMapResolution",
                { { "default", "512" }, { "minimum", "32" }, { "maximum", "4096" } });
    c.variable (&SphericalCamera::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" } });
    c.variable (&SphericalCamera::unwrapMode, "OwnedPointer(CubeMapUnwrapper)", "unwrapMode", { { "default", "=> 'EquirectangularCubeMapUnwrapper void" } });
    c.variable (&SphericalCamera::renderedFaces, "CubeFacesActivation", "renderedFaces");
}

SphericalCamera::SphericalCamera()
{
    qel::parentDeclaredMembers (*this);
    // The member is declared through the interval template: it takes the concrete class.
    if (auto* intervalClass = qel::classOf<ClippingDistanceInterval>())
        clippingDistances.setClass (intervalClass);
}

SphericalCamera::~SphericalCamera()
{
    // faceRenderer is declared after unwrapMode and so is destroyed first. The unwrapper must let
    // go of the colour map published by faceRenderer before that happens.
    if (auto* unwrapper = getUnwrapper())
        unwrapper->cubeMap.set (nullptr, false);
    faceRenderer.release();
}

//==============================================================================
const std::array<glm::mat4, 6>& SphericalCamera::getCubeFaceRotations()
{
    // Built once, on first use. Slot 0 turns -90° about y, which takes the forward direction (0,
    // 0, -1) to (1, 0, 0); slot 5 is the identity and looks along -z. In slots 2 and 3 the half
    // turn about z is applied first, so it rolls the picture about the viewing axis without
    // changing where the slot looks.
    static const std::array<glm::mat4, 6> rotations {
        faceRotation (-glm::half_pi<float>(), { 0, 1, 0 }),
        faceRotation (glm::half_pi<float>(), { 0, 1, 0 }),
        faceRotation (-glm::half_pi<float>(), { 1, 0, 0 }) * faceRotation (glm::pi<float>(), { 0, 0, 1 }),
        faceRotation (glm::half_pi<float>(), { 1, 0, 0 }) * faceRotation (glm::pi<float>(), { 0, 0, 1 }),
        faceRotation (glm::pi<float>(), { 0, 1, 0 }),
        glm::mat4 (1.0f),
    };
    return rotations;
}

int SphericalCamera::getCubeFaceFlagOfSlot (int slot) noexcept
{
    // Slot 2 looks down and slot 3 up: each reads the flag of the direction it looks at.
    return slot == 2 ? graphics::CubeFace::negativeY : slot == 3 ? graphics::CubeFace::positiveY
                                                                 : slot;
}

// Near and far must differ and aspect must not be zero, since both are divided by. Depth runs from
// -1 at near to 1 at far: with 0.1 and 100, a point at z = -0.1 gets a clip z of about -0.1 and w
// = 0.1, so -1 after the division.
glm::mat4 SphericalCamera::computeCubeFaceProjection (const ClippingDistanceInterval& clipping, float aspect)
{
    const auto n = (float) clipping.getNear();
    const auto f = (float) clipping.getFar();
    const float t = 1.0f; // tan (pi / 4)
    glm::mat4 p (0.0f);
    // Aspect scales x alone, so the vertical angle stays at 90°. An aspect of 2 gives 0.5 here,
    // which lets the view reach twice as far sideways as upwards.
    p[0][0] = 1.0f / (t * aspect);
    p[1][1] = 1.0f / t;
    p[2][2] = -(f + n) / (f - n);
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    // To a face's unit square, mirrored in x and y.
    const glm::mat4 b (glm::vec4 (-0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1));
    // b is applied before the division by w, so its 0.5 offsets are scaled by w and hold after it:
    // x = -1 ends at 1, x = 0 at 0.5 and x = 1 at 0.
    return b * p;
}

bool SphericalCamera::renderCubeFaces (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter, const CubeFacesActivation& faces,
                                       const ClippingDistanceInterval& clipping, const glm::mat4& world, Camera* camera)
{
    auto* target = renderer.getFrameBufferRenderer();
    if (target == nullptr)
        return false;
    const auto projection = computeCubeFaceProjection (clipping, 1.0f);
    const auto& rotations = getCubeFaceRotations();
    bool prepared = true;
    // The face projection mirrors x: the winding that faces the eye swaps with it.
    renderer.flipFrontFace();
    for (int slot = 0; slot < 6; ++slot)
    {
        // The flag is looked up through getCubeFaceFlagOfSlot, while the target face and the
        // rotation use the slot itself. For slot 2 the negativeY flag decides, but the picture
        // goes to face 2.
        if (! faces.isFaceActive (getCubeFaceFlagOfSlot (slot)))
            continue;
        // The requested face follows the selected one: a frame buffer made now starts on this
        // face, and one made before is not taken for changed parameters.
        auto& targets = target->getParameters().renderTargets;
        for (int i = 0; i < targets.size(); ++i)
            targets[i]->face.setValue (slot);
        if (auto* frameBuffer = target->getFrameBuffer())
            frameBuffer->setCubeFace ((graphics::CubeFace::Value) slot);
        if (! target->prepareFrameBuffer())
        {
            // The loop goes on after a failure, so the other faces still get their chance and the
            // second flipFrontFace is reached. One failed face is enough to make the result false.
            prepared = false;
            continue;
        }
        target->beginRender ({ 0, 0, 0, 0 }, true);
        auto* faceRenderer = target->getRenderer();
        // The view matrix is the inverse of the camera's placement turned towards the face. The
        // rotation stands on the right, so it acts in the camera's own axes and the six views
        // share one eye point.
        faceRenderer->setCamera (projection, glm::inverse (world * rotations[(size_t) slot]), camera);
        if (camera != nullptr)
            scene.render (*faceRenderer, interpreter);
        else
            drawRenderableProfiled (interpreter, *faceRenderer, scene);
        target->finishRender (0);
    }
    // Undoes the flip made before the loop; a return between the two would leave the caller's
    // renderer with the wrong winding.
    renderer.flipFrontFace();
    return prepared;
}

// Skips the same slots as renderCubeFaces, so the frustums shown are those of the faces that are
// rendered. projection has to be one from computeCubeFaceProjection, as drawFrustumHelper assumes
// its unit square.
void SphericalCamera::drawCubeFaceFrustums (GraphicsRenderer& renderer, const glm::mat4& projection, const CubeFacesActivation& faces)
{
    const auto inverse = glm::inverse (projection);
    const auto& rotations = getCubeFaceRotations();
    for (int slot = 0; slot < 6; ++slot)
    {
        if (! faces.isFaceActive (getCubeFaceFlagOfSlot (slot)))
            continue;
        renderer.pushModelMatrix (rotations[(size_t) slot]);
        drawFrustumHelper (renderer, inverse);
        renderer.popModelMatrix();
    }
}

graphics::PixelType::Value SphericalCamera::getCanvasPixelType()
{
    auto* canvas = findCanvas (this);
    auto* parameters = canvas != nullptr ? canvas->getRenderingParameters() : nullptr;
    return parameters != nullptr ? parameters->pixelType.get() : graphics::PixelType::clamped8Bits;
}

//==============================================================================
glm::mat4 SphericalCamera::getWorldMatrix()
{
    const auto face = (int) getHeldCubeFace (referenceFace);
    // For callers that want a single matrix. renderScene passes Camera::getWorldMatrix() instead,
    // because renderCubeFaces adds the face rotations itself and this one would turn every face a
    // second time.
    return Camera::getWorldMatrix() * getCubeFaceRotations()[(size_t) face];
}

glm::mat4 SphericalCamera::getProjectionMatrixForAspect (float aspectRatio)
{
    return computeCubeFaceProjection (clippingDistances, aspectRatio);
}

glm::mat4 SphericalCamera::getProjectionMatrix()
{
    return computeCubeFaceProjection (clippingDistances, 1.0f);
}

bool SphericalCamera::isOrthographic()
{
    return false;
}

bool SphericalCamera::isPerspective()
{
    return true;
}

bool SphericalCamera::isAffine()
{
    return false;
}

bool SphericalCamera::isSingleView()
{
    return false;
}

// The ratio is that of the unwrapped picture, not of the square faces. Without an unwrapper ratio
// is left as it was.
bool SphericalCamera::getFrustumInfo (qel::Rational& ratio)
{
    auto* unwrapper = getUnwrapper();
    if (unwrapper == nullptr)
        return false;
    unwrapper->getAspectRatio (ratio);
    return true;
}

void SphericalCamera::addHelpers (HelpersHost& host)
{
    if (isActivationOn (*this))
        host.helper (this);
}

void SphericalCamera::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    auto* p = getPlacement();
    // The frustums and the mesh are both drawn inside this matrix, and the pop at the end depends
    // on the same test of p, so pushes and pops stay paired.
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
    {
        // Reddish while at least one composition uses this camera as its current one, white
        // otherwise.
        const glm::vec4 colour = numComposReferencingThisAsCurrentCamera.getValue() > 0 ? glm::vec4 (1.0f, 0.5f, 0.5f, 1.0f) : glm::vec4 (1.0f);
        mesh->renderWithShader (renderer, resources->getUniformColorizer (colour), nullptr, GeometryProperty::lines, SurfaceSide::both);
    }
    if (active && renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
    {
        drawCubeFaceFrustums (renderer, getProjectionMatrix(), renderedFaces);
        renderer.endFragmentColorShader();
    }
    if (p != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void SphericalCamera::declareFaceTargets()
{
    auto& parameters = faceRenderer.getParameters();
    // The targets are declared once, so both preload and renderScene may call this. Later changes
    // of resolution, sampling and pixel type are applied by renderScene.
    if (parameters.renderTargets.size() > 0)
        return;
    // The colour target has to be added first: renderScene looks for it at index 0. positiveX is
    // just a starting face, as renderCubeFaces sets the face before each drawing.
    parameters.addColorRenderTarget (graphics::RenderTargetType::cubeMap, graphics::PixelComponents::colorWithAlpha, getCanvasPixelType(), true, true,
                                     graphics::CubeFace::positiveX);
    parameters.addDepthRenderTarget (graphics::RenderTargetType::cubeMap, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
    const int side = (int) cubeMapResolution.getValue();
    faceRenderer.setResolution (side, side);
    parameters.multiSampling.setValue ((int) multiSampling.getValue());
}

bool SphericalCamera::preload()
{
    declareFaceTargets();
    // Without a context yet, the binding is left to renderScene, which makes it on the first
    // drawing with a context.
    if (auto* context = getGraphicsContext())
        faceRenderer.initialize (context, this, getFriendlyName(), false);
    Camera::preload();
    return true;
}

void SphericalCamera::unload()
{
    faceRenderer.release();
    Camera::unload();
}

void SphericalCamera::renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // Kept so that the caller's target can be put back once the faces are done.
    auto* previous = renderer.getFrameBufferRenderer();
    declareFaceTargets();
    if (faceRenderer.getGraphicsContext() == nullptr && renderer.getGraphicsContext() != nullptr)
        faceRenderer.initialize (renderer.getGraphicsContext(), this, getFriendlyName(), false);

    auto& targets = faceRenderer.getParameters().renderTargets;
    // The canvas may have changed its pixel type since the targets were declared. The type is
    // written only when it differs, so an unchanged canvas does not touch the target parameters.
    if (faceRenderer.getFrameBuffer() != nullptr && targets.size() > 0)
        if (auto* colour = dynamic_cast<graphics::ColorRenderTargetParameters*> (targets[0]))
            if (const auto type = getCanvasPixelType(); colour->type.get() != type)
                colour->type.setValue (type);

    faceRenderer.setGamma (renderer.getRenderingGamma());
    renderer.setFrameBufferRenderer (&faceRenderer);
    const int side = (int) cubeMapResolution.getValue();
    faceRenderer.setResolution (side, side);
    faceRenderer.getParameters().multiSampling.setValue ((int) multiSampling.getValue());

    const bool prepared = renderCubeFaces (scene, renderer, interpreter, renderedFaces, clippingDistances, Camera::getWorldMatrix(), this);
    // Has to come before renderTexture below, or the unwrapped picture would be drawn into the
    // cube map it reads from.
    renderer.setFrameBufferRenderer (previous);

    // True only when the outcome differs from the previous one, so status is written on a change
    // and not on each frame. With targetFailed false and prepared true, both sides are true and
    // nothing happens; the first failure sets the error, and the first success after it clears it.
    if (prepared != ! targetFailed)
    {
        targetFailed = ! prepared;
        if (targetFailed)
            status.setError ("The cube map of " + juce::String (side) + " pixels could not be allocated");
        else
            status.setSuccess ({});
    }
    if (targetFailed)
        return;
    if (auto* unwrapper = getUnwrapper())
    {
        auto* map = &faceRenderer.getPublishedColorDirectionalMap();
        // A newly chosen unwrapper does not point at this map yet; one already bound is left
        // alone, so no change is raised on each frame.
        if (unwrapper->cubeMap.getStoredTarget() != map)
            unwrapper->cubeMap.set (map, true);
        renderer.renderTexture (unwrapper, 1.0f);
    }
}

//==============================================================================
std::int64_t SphericalCamera::computeContentVersion()
{
    auto* unwrapper = getUnwrapper();
    return (unwrapper != nullptr ? (std::int64_t) unwrapper->getNumChanges() : 1664) + Camera::computeContentVersion();
}

juce::String SphericalCamera::getDefaultLabel() const
{
    if (auto* unwrapper = getUnwrapper())
        return unwrapper->getClass()->getFriendlyName() + " " + Camera::getDefaultLabel();
    return Camera::getDefaultLabel();
}

void SphericalCamera::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&unwrapMode);
    Camera::declareVariableDependencies (declarator);
}

// Runs when unwrapMode or referenceFace changes and overwrites all six flags, so faces switched by
// hand last until the next such change.
void SphericalCamera::followUnwrapper()
{
    auto* unwrapper = getUnwrapper();
    if (unwrapper == nullptr)
        return;
    if (unwrapper->referenceFace.getValue() != referenceFace.getValue())
        unwrapper->referenceFace.setValue (referenceFace.getValue());
    // Stops a call that arrives while the flags below are being written from starting the same
    // loop again.
    if (writingFlags)
        return;
    writingFlags = true;
    for (int face = 0; face < 6; ++face)
        renderedFaces.getFace (face).setValue (unwrapper->isFaceNeeded ((graphics::CubeFace::Value) face), true);
    writingFlags = false;
}

// A new focus distance adapts the clipping range, and a new clipping range clamps the focus
// distance into it. Switching clippingDistances.automatic is left out, so that alone does not move
// the focus. The base class is told last, once the dependent values are settled.
void SphericalCamera::childChanged (qel::Object* child, qel::Object* origin)
{
    const bool clippingChanged = child == &clippingDistances;
    const bool focusChanged = child == &focusParameters && origin == &focusParameters.distance;
    if (focusChanged)
        clippingDistances.adaptToDistance (focusParameters.distance.getValue());
    else if (clippingChanged && origin != &clippingDistances.automatic)
        focusParameters.clampToClippingDistances (clippingDistances);
    else if (child == &referenceFace || child == &unwrapMode)
        followUnwrapper();
    Camera::childChanged (child, origin);
}

bool SphericalCamera::recordsChangesAsWhole() const
{
    return true;
}

// Values inside the range are not written at all; 10 becomes 32 and 8192 becomes 4096.
void SphericalCamera::keepCubeMapResolutionInRange()
{
    const auto value = cubeMapResolution.getValue();
    if (value < minimumCubeMapResolution || value > maximumCubeMapResolution)
        cubeMapResolution.setValue (std::clamp (value, minimumCubeMapResolution, maximumCubeMapResolution), false);
}

bool SphericalCamera::load (qel::ObjectImporter& importer)
{
    // The value is checked after the base class has read it, and the result of the base class is
    // returned unchanged: a clamped resolution does not count as a failed load.
    const bool loaded = Camera::load (importer);
    keepCubeMapResolutionInRange();
    return loaded;
}

bool SphericalCamera::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const bool loaded = Camera::loadVariable (importer, name);
    if (name == "cubeMapResolution")
        keepCubeMapResolutionInRange();
    return loaded;
}

bool SphericalCamera::checkValidity (qel::SuccessStatus& result)
{
    // This error takes precedence over the checks of the base class, which are skipped while it
    // lasts. It ends when a later renderScene manages to prepare the active faces.
    if (targetFailed)
    {
        result.setError ("The cube map of " + juce::String ((int) cubeMapResolution.getValue()) + " pixels could not be allocated");
        return false;
    }
    return Camera::checkValidity (result);
}

} // namespace vimor
