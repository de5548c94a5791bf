// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshValueClasses.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"

#include <array>

namespace vimor
{
/**
    A camera that sees in every direction: it renders the scene into the six faces of a cube map,
    one 90° view per face, and draws the cube map unwrapped by unwrapMode (a panorama by default).
    Only the faces the unwrapper reads are rendered. The cube-face operations are shared with the
    directional maps that render cube maps the same way.

    @code
    camera.renderScene (scene, renderer, pass);   // six faces, then the panorama over the target
    @endcode
*/
class SphericalCamera : public Camera
{
    /** Declares clippingDistances, referenceFace, cubeMapResolution, multiSampling, unwrapMode and
        renderedFaces. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SphericalCamera, Camera);
    SphericalCamera();
    ~SphericalCamera() override;

    //==============================================================================
    /** The placed world matrix turned towards referenceFace. */
    glm::mat4 getWorldMatrix() override;
    /** computeCubeFaceProjection for that aspect. */
    glm::mat4 getProjectionMatrixForAspect (float aspectRatio) override;
    /** Registers the camera as a helper while active. */
    void addHelpers (HelpersHost& host) override;
    /** Renders the enabled faces, then draws the unwrapped picture over the target; nothing is
        drawn when a face target could not be made (reported on status). */
    void renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** computeCubeFaceProjection for aspect 1. */
    glm::mat4 getProjectionMatrix() override;
    /** False. */
    bool isOrthographic() override;
    /** True. */
    bool isPerspective() override;
    /** False. */
    bool isAffine() override;
    /** The unwrapper's aspect ratio and true; false without unwrapper. */
    bool getFrustumInfo (qel::Rational& ratio) override;
    /** False. */
    bool isSingleView() override;
    /** The camera mesh inside the placement; the face frustums when active. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** Declares the cube targets and binds the face renderer to the graphics context. */
    bool preload() override;
    /** Releases the face renderer. */
    void unload() override;
    /** The unwrapper's change count (1664 without one) plus the element's version. */
    std::int64_t computeContentVersion() override;
    /** The unwrapper's friendly name before the usual label. */
    juce::String getDefaultLabel() const override;
    /** unwrapMode, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** Couples clipping and focus; keeps the unwrapper's face and the face flags in step. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** Clamps a loaded cubeMapResolution into 32..4096. */
    /** Loads as objects do, then brings the range-checked value back in range: positional
        values do not pass through loadVariable. */
    bool load (qel::ObjectImporter& importer) override;
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** An error while the cube target cannot be made. */
    bool checkValidity (qel::SuccessStatus& result) override;

    //==============================================================================
    /** The 90° face projection for that aspect, ending with the map to a face's unit square that
        mirrors x and y. */
    static glm::mat4 computeCubeFaceProjection (const ClippingDistanceInterval& clipping, float aspect);
    /** Renders scene into each enabled face of the renderer's current frame-buffer renderer, with
        the front-face winding swapped for the mirrored faces; with a camera through the scene's
        render, without one stand-alone. False when some face's target could not be prepared. */
    static bool renderCubeFaces (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter, const CubeFacesActivation& faces,
                                 const ClippingDistanceInterval& clipping, const glm::mat4& world, Camera* camera);
    /** Draws the frustum of each enabled face, turned by its face rotation. */
    static void drawCubeFaceFrustums (GraphicsRenderer& renderer, const glm::mat4& projection, const CubeFacesActivation& faces);
    /** The rotation that turns the forward direction (-z) of slot i towards its face. */
    static const std::array<glm::mat4, 6>& getCubeFaceRotations();
    /** The face flag read for slot i: slots 2 and 3 look down and up. */
    static int getCubeFaceFlagOfSlot (int slot) noexcept;

    /** The pixel type of the canvas the camera renders for; 8-bit clamped without one. */
    graphics::PixelType::Value getCanvasPixelType();
    /** The unwrapper, or null. */
    CubeMapUnwrapper* getUnwrapper() const { return dynamic_cast<CubeMapUnwrapper*> (unwrapMode.get()); }
    /** The face renderer. */
    FrameBufferRenderer& getFaceRenderer() noexcept { return faceRenderer; }

    /** Near and far. */
    ClippingDistanceInterval clippingDistances;
    /** The face the reported world matrix and the unwrapper are turned towards. */
    graphics::CubeFace referenceFace { graphics::CubeFace::negativeZ };
    /** The side of a face, in pixels. */
    qel::StrictlyPositiveInteger cubeMapResolution { 512 };
    /** Samples per pixel of the faces. */
    graphics::MultiSamplingQuality multiSampling;
    /** How the cube map is drawn into the target. */
    qel::OwnedPointer<CubeMapUnwrapper> unwrapMode { nullptr };
    /** The faces rendered. */
    CubeFacesActivation renderedFaces;

private:
    /** cubeMapResolution within 32..4096. */
    void keepCubeMapResolutionInRange();
    void declareFaceTargets();
    void followUnwrapper();

    FrameBufferRenderer faceRenderer;
    bool writingFlags = false;
    bool targetFailed = false;
};

/** The twelve edges of the volume whose corners have x, y in {0, 1} and z in {-1, 1}, mapped
    through inverseProjection, as lines with the renderer's current shader. */
void drawFrustumHelper (GraphicsRenderer& renderer, const glm::mat4& inverseProjection);

} // namespace vimor
