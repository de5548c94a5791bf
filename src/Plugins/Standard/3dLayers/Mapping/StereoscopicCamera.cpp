// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Renders a scene twice, once per eye into that eye's own off-screen target, and has a merger
// combine both pictures into the target that was bound before. The merger turns the target size
// into the eye size, the eye size gives the aspect, and the aspect gives the projections, so this
// order is fixed within a frame. The last aspect is kept, which lets property changes and helper
// drawing recompute the matrices with no target at hand. The eye distance is stored in millimetres
// and scaled by 0.001 before it enters a matrix.
constexpr double minimumEyeDistance = 10.0;
constexpr double maximumEyeDistance = 1000.0;

/** The engine's canvas map: x and y from -1..1 to 0..1, y downwards. */
const glm::mat4 stereoCanvasMatrix (glm::vec4 (0.5f, 0, 0, 0), glm::vec4 (0, -0.5f, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0.5f, 0.5f, 0, 1));

/** The off-centre perspective matrix. */
glm::mat4 offCentreFrustum (float left, float right, float bottom, float top, float near, float far)
{
    // glm indexes by column first, so m[2][3] puts -z into w and m[2][0] and m[2][1] shift the
    // window off the axis. A point at z = -near lands on depth -1 and one at z = -far on +1.
    // Opposite planes must differ, as each pair's distance is a divisor.
    glm::mat4 m (0.0f);
    m[0][0] = 2.0f * near / (right - left);
    m[1][1] = 2.0f * near / (top - bottom);
    m[2][0] = (right + left) / (right - left);
    m[2][1] = (top + bottom) / (top - bottom);
    m[2][2] = -(far + near) / (far - near);
    m[2][3] = -1.0f;
    m[3][2] = -2.0f * far * near / (far - near);
    return m;
}

} // namespace

//==============================================================================
void AnaglyphStereoscopicMerger::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "True");
    declare3dLayersShaderSource (c, "Mapping/AnaglyphStereoscopicMerger.kglsl");
}

AnaglyphStereoscopicMerger::AnaglyphStereoscopicMerger() : StereoscopicMerger (staticMetaClass) {}

glm::ivec2 AnaglyphStereoscopicMerger::getEyeSize (const glm::ivec2& size) const
{
    return size;
}

void LeftAndRightStereoscopicMerger::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "True");
    declare3dLayersShaderSource (c, "Mapping/LeftAndRightStereoscopicMerger.kglsl");
}

LeftAndRightStereoscopicMerger::LeftAndRightStereoscopicMerger() : StereoscopicMerger (staticMetaClass) {}

glm::ivec2 LeftAndRightStereoscopicMerger::getEyeSize (const glm::ivec2& size) const
{
    // Halving the width also halves the eye's aspect: a 1920 x 1080 target gives 960 x 1080 eyes
    // with an aspect of about 0.89. An odd width such as 1921 gives 960.
    return { (int) (size.x * 0.5), size.y };
}

//==============================================================================
void StereoscopicCamera::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("placement", "default", "=> 'TargetOrientationDistance3dPlacement {orientation = void, distance = 3.5}");
    c.variable (&StereoscopicCamera::clippingDistances, "ClippingDistanceInterval", "clippingDistances", { { "default", "{begin = 0.1, end = 100.0}" } });
    c.variable (&StereoscopicCamera::multiSampling, "MultiSamplingQuality", "multiSampling", { { "default", "1" } });
    c.variable (&StereoscopicCamera::eyeDistance, "PositiveMillimeters", "eyeDistance", { { "default", "60.0" }, { "minimum", "10.0" }, { "maximum", "1000.0" } });
    c.variable (&StereoscopicCamera::merger, "OwnedPointer(StereoscopicMerger)", "merger", { { "default", "=>'LeftAndRightStereoscopicMerger void" } });
    c.variable (&StereoscopicCamera::fov, "PositiveAngle", "fov", { { "default", "\"60 deg\"" } });
}

StereoscopicCamera::StereoscopicCamera()
{
    qel::parentDeclaredMembers (*this);
    // The member is declared through the interval template: it takes the concrete class.
    if (auto* intervalClass = qel::classOf<ClippingDistanceInterval>())
        clippingDistances.setClass (intervalClass);
    // The distance needs its value before the offsets are derived from it; the default places the
    // eyes at x = -0.03 and x = 0.03. The projections stay identity matrices until the first
    // computeEyeProjections.
    eyeDistance.setValue (60.0, false);
    computeEyeOffsets();
}

StereoscopicCamera::~StereoscopicCamera()
{
    // The merger's two inputs point at samplers inside the eyes' output textures, so they are
    // cleared before the eye renderers are released.
    if (auto* m = getMerger())
    {
        m->left.set (nullptr, false);
        m->right.set (nullptr, false);
    }
    for (auto& eye : eyeRenderers)
        eye.release();
}

void StereoscopicCamera::computeEyeOffsets()
{
    const auto e = (float) (eyeDistance.getValue() * 0.001);
    eyeOffsets[0] = glm::translate (glm::mat4 (1.0f), { -e / 2.0f, 0.0f, 0.0f });
    eyeOffsets[1] = glm::translate (glm::mat4 (1.0f), { e / 2.0f, 0.0f, 0.0f });
}

// Both windows lie on the near plane and are shifted towards each other, so that a point straight
// ahead at the focus distance falls in the middle of both pictures. By similar triangles the shift
// is (e / 2) * n / c: with e = 0.06, n = 0.1 and c = 3.5 it is about 0.00086. At 60 degrees g is
// about 0.0866, and an aspect of 0.889 makes h about 0.077, so the window of eye 0 runs from about
// -0.0761 to 0.0778.
void StereoscopicCamera::computeEyeProjections (float aspect)
{
    eyeAspect = aspect;
    const auto n = (float) clippingDistances.getNear();
    const auto f = (float) clippingDistances.getFar();
    const auto c = (float) focusParameters.distance.getValue();
    const auto e = (float) (eyeDistance.getValue() * 0.001);
    // The window's half-height takes tan (fov) / 2, as documents have always been rendered.
    const float g = 0.5f * n * std::tan ((float) fov.getValue());
    const float h = g * aspect;
    // A focus at or behind the eyes has no plane where the views could meet: no shift then.
    const float l = c > 0.0f ? (e / 2.0f) * n / c : 0.0f;
    // Eye 0 sits at -x and looks through a window moved to +x; eye 1 mirrors it. The focus
    // variants share the window and only end at c instead of f, so their inverse spans the volume
    // up to the focus plane.
    eyeProjections[0] = stereoCanvasMatrix * offCentreFrustum (l - h, l + h, -g, g, n, f);
    focusProjections[0] = stereoCanvasMatrix * offCentreFrustum (l - h, l + h, -g, g, n, c);
    eyeProjections[1] = stereoCanvasMatrix * offCentreFrustum (-h - l, h - l, -g, g, n, f);
    focusProjections[1] = stereoCanvasMatrix * offCentreFrustum (-h - l, h - l, -g, g, n, c);
}

glm::ivec2 StereoscopicCamera::getEyeResolution (const glm::ivec2& targetSize)
{
    auto* m = getMerger();
    return m != nullptr ? m->getEyeSize (targetSize) : targetSize;
}

// The canvas resolution wins over the renderer's target. The fixed size at the end serves preload,
// which passes no renderer, when there is no canvas with a resolution either.
glm::ivec2 StereoscopicCamera::getTargetSize (GraphicsRenderer* renderer)
{
    auto* canvas = findCanvas (this);
    if (canvas != nullptr && canvas->hasResolution())
        return glm::ivec2 (canvas->getResolution());
    if (renderer != nullptr)
    {
        const auto [width, height] = renderer->getTargetResolution();
        return { width, height };
    }
    return { 1920, 1080 };
}

//==============================================================================
glm::mat4 StereoscopicCamera::getProjectionMatrixForAspect (float aspectRatio)
{
    // The reported projection keeps a 60° vertical field whatever fov says.
    const float t = std::tan (glm::pi<float>() / 6.0f);
    const auto n = (float) clippingDistances.getNear();
    const auto f = (float) clippingDistances.getFar();
    glm::mat4 p (0.0f);
    p[0][0] = 1.0f / (t * aspectRatio);
    p[1][1] = 1.0f / t;
    p[2][2] = -(f + n) / (f - n);
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    return stereoCanvasMatrix * p;
}

// Uses the aspect of the latest eye computation, which is 1 until there has been one.
glm::mat4 StereoscopicCamera::getProjectionMatrix()
{
    return getProjectionMatrixForAspect (eyeAspect);
}

bool StereoscopicCamera::isOrthographic()
{
    return false;
}

bool StereoscopicCamera::isPerspective()
{
    return true;
}

bool StereoscopicCamera::isAffine()
{
    return false;
}

bool StereoscopicCamera::getFrustumInfo (qel::Rational&)
{
    return false;
}

bool StereoscopicCamera::isSingleView()
{
    return false;
}

void StereoscopicCamera::addHelpers (HelpersHost& host)
{
    if (isActivationOn (*this))
        host.helper (this);
}

void StereoscopicCamera::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    // The pointer is held for the whole method, so the push here and the pop at the end depend on
    // the same condition and the matrix stack stays balanced.
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    const auto e = (float) (eyeDistance.getValue() * 0.001);
    auto* resources = renderer.getStandardResources();
    if (auto* mesh = resources != nullptr ? resources->getStandardGeometry (getClass()) : nullptr)
    {
        const glm::vec4 colour = numComposReferencingThisAsCurrentCamera.getValue() > 0 ? glm::vec4 (1.0f, 0.5f, 0.5f, 1.0f) : glm::vec4 (1.0f);
        // Only x grows with the eye distance: 60 mm gives a factor of 1.06.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), { e + 1.0f, 1.1f, 1.1f }));
        mesh->renderWithShader (renderer, resources->getUniformColorizer (colour), nullptr, GeometryProperty::lines, SurfaceSide::both);
        renderer.popModelMatrix();
    }
    if (active)
    {
        computeEyeProjections (eyeAspect);
        if (renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
        {
            for (int eye = 0; eye < 2; ++eye)
            {
                renderer.pushModelMatrix (eyeOffsets[(size_t) eye]);
                // The inverse projection leads from projected coordinates back to the eye's own
                // frame, and the pushed eye offset places that frame next to the camera's centre.
                drawFrustumHelper (renderer, glm::inverse (focusProjections[(size_t) eye]));
                renderer.popModelMatrix();
            }
            renderer.endFragmentColorShader();
        }
    }
    if (p != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void StereoscopicCamera::declareEyeTargets (const glm::ivec2& size)
{
    for (auto& eye : eyeRenderers)
    {
        auto& parameters = eye.getParameters();
        // Targets are added once per eye; a second pass would append another colour and depth
        // pair. Later changes of size or sampling therefore don't come through here: renderScene
        // sets both again for each frame. The lower limit of 1 keeps the first declaration valid
        // for an empty canvas.
        if (parameters.renderTargets.size() > 0)
            continue;
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, true,
                                         true, graphics::CubeFace::positiveX);
        parameters.addDepthRenderTarget (graphics::RenderTargetType::buffer, graphics::DepthPixelType::clamped24Bits, true, graphics::CubeFace::positiveX);
        eye.setResolution (std::max (1, size.x), std::max (1, size.y));
        parameters.multiSampling.setValue ((int) multiSampling.getValue());
    }
}

// The targets have to be declared before the eye renderers are initialized. Without a graphics
// context that last step is left to renderScene, and the result is still true.
bool StereoscopicCamera::preload()
{
    const auto size = getEyeResolution (getTargetSize (nullptr));
    computeEyeProjections (size.y > 0 ? (float) size.x / (float) size.y : 1.0f);
    declareEyeTargets (size);
    if (auto* context = getGraphicsContext())
        for (auto& eye : eyeRenderers)
            eye.initialize (context, this, getFriendlyName(), false);
    Camera::preload();
    return true;
}

void StereoscopicCamera::unload()
{
    for (auto& eye : eyeRenderers)
        eye.release();
    Camera::unload();
}

void StereoscopicCamera::renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    const auto size = getEyeResolution (getTargetSize (&renderer));
    computeEyeProjections (size.y > 0 ? (float) size.x / (float) size.y : 1.0f);
    // The eyes replace the renderer's current frame buffer during the loop, so it is remembered
    // here and put back before any return, and before the merged picture is drawn.
    auto* previous = renderer.getFrameBufferRenderer();
    declareEyeTargets (size);

    const auto world = getWorldMatrix();
    std::array<Sampler2dTexture*, 2> pictures { nullptr, nullptr };
    for (int i = 0; i < 2; ++i)
    {
        auto& eye = eyeRenderers[(size_t) i];
        // Catches up on the binding when preload had no context or did not run.
        if (eye.getGraphicsContext() == nullptr && renderer.getGraphicsContext() != nullptr)
            eye.initialize (renderer.getGraphicsContext(), this, getFriendlyName(), false);
        renderer.setFrameBufferRenderer (&eye);
        eye.setResolution (size.x, size.y);
        eye.getParameters().multiSampling.setValue ((int) multiSampling.getValue());
        // A skipped eye leaves its picture null, which stops the merge below. The other eye is
        // still tried, and since the skip comes before beginRender there is no open pass to
        // finish.
        if (size.x <= 0 || size.y <= 0 || ! eye.prepareFrameBuffer())
            continue;
        eye.beginRender ({ 0, 0, 0, 0 }, true);
        auto* eyeRenderer = eye.getRenderer();
        // The eye offset applies in the camera's frame and the camera's world matrix after it; the
        // inverse of the product takes world points into the eye's frame.
        eyeRenderer->setCamera (eyeProjections[(size_t) i], glm::inverse (world * eyeOffsets[(size_t) i]), this);
        scene.render (*eyeRenderer, interpreter);
        pictures[(size_t) i] = eye.finishRenderAndGetOutput (0);
    }
    renderer.setFrameBufferRenderer (previous);

    const bool prepared = pictures[0] != nullptr && pictures[1] != nullptr;
    // True only when the outcome differs from the recorded one, as the two flags have opposite
    // meanings. With targetFailed false, a failed frame sets the error once, further failed frames
    // leave the status alone, and the first good frame resets it.
    if (prepared == targetFailed)
    {
        targetFailed = ! prepared;
        if (targetFailed)
            status.setError ("The eye pictures of " + juce::String (size.x) + " x " + juce::String (size.y) + " pixels could not be allocated");
        else
            status.setSuccess ({});
    }
    auto* m = getMerger();
    if (m == nullptr || ! prepared)
        return;
    // The eye on the camera's -x side feeds right.
    m->right.set (&pictures[0]->sampler, true);
    m->left.set (&pictures[1]->sampler, true);
    renderer.renderTexture (m, 1.0f);
}

//==============================================================================
void StereoscopicCamera::childChanged (qel::Object* child, qel::Object* origin)
{
    // No target size is known here, so the projections are rebuilt with the last eye aspect. Only
    // the eye distance also moves the offsets; the other properties affect the windows or their
    // depth range alone.
    if (child == &eyeDistance)
    {
        computeEyeOffsets();
        computeEyeProjections (eyeAspect);
    }
    else if (child == &fov)
        computeEyeProjections (eyeAspect);
    else if (child == &focusParameters)
    {
        // Focus and clipping range follow each other: a new focus distance adapts the range here,
        // and a changed range clamps the focus in the branch below.
        if (origin == &focusParameters.distance)
            clippingDistances.adaptToDistance (focusParameters.distance.getValue());
        computeEyeProjections (eyeAspect);
    }
    else if (child == &clippingDistances)
    {
        // A switch of the automatic flag alone moves neither plane, so it leaves the focus where
        // it is.
        if (origin != &clippingDistances.automatic)
            focusParameters.clampToClippingDistances (clippingDistances);
        computeEyeProjections (eyeAspect);
    }
    Camera::childChanged (child, origin);
}

// Brings 5 to 10, 2000 to 1000 and a NaN to 60. The NaN is tested separately because std::clamp
// would hand it back unchanged.
void StereoscopicCamera::keepEyeDistanceInRange()
{
    const auto value = eyeDistance.getValue();
    // A NaN fails both comparisons: it takes the default.
    if (! (value >= minimumEyeDistance && value <= maximumEyeDistance))
        eyeDistance.setValue (std::isnan (value) ? 60.0 : std::clamp (value, minimumEyeDistance, maximumEyeDistance), false);
    // Runs even when the value was in range, since loading may have replaced it.
    computeEyeOffsets();
}

bool StereoscopicCamera::load (qel::ObjectImporter& importer)
{
    const bool loaded = Camera::load (importer);
    keepEyeDistanceInRange();
    return loaded;
}

bool StereoscopicCamera::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // A corrected distance does not count as a failure: the base's result is returned as it is.
    const bool loaded = Camera::loadVariable (importer, name);
    if (name == "eyeDistance")
        keepEyeDistanceInRange();
    return loaded;
}

bool StereoscopicCamera::checkValidity (qel::SuccessStatus& result)
{
    // The flag comes from the latest renderScene, so the camera stays invalid until a frame gets
    // both eye pictures. The base checks are not consulted meanwhile.
    if (targetFailed)
    {
        result.setError ("The eye pictures could not be allocated");
        return false;
    }
    return Camera::checkValidity (result);
}

} // namespace vimor
