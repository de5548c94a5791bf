// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/StereoscopicMerger.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/ClippingDistanceInterval.h"

#include <array>

namespace vimor
{
/** Red from the right picture, green and blue from the left; eyes at the target's size. */
class AnaglyphStereoscopicMerger : public StereoscopicMerger
{
    /** Declares creatableInteractively and the shader structure. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (AnaglyphStereoscopicMerger, StereoscopicMerger);
    AnaglyphStereoscopicMerger();
    /** size. */
    glm::ivec2 getEyeSize (const glm::ivec2& size) const override;
};

/** The two pictures side by side; each eye half the target's width, truncated. */
class LeftAndRightStereoscopicMerger : public StereoscopicMerger
{
    /** Declares creatableInteractively and the shader structure. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (LeftAndRightStereoscopicMerger, StereoscopicMerger);
    LeftAndRightStereoscopicMerger();
    /** (int (width · 0.5), height). */
    glm::ivec2 getEyeSize (const glm::ivec2& size) const override;
};

/**
    A camera that renders the scene from two eyes eyeDistance apart along its x axis, each with an
    off-centre frustum so that both views meet at the focus distance, and draws the two pictures
    merged by merger. Eye 0 sits on the camera's -x side; its picture is the merger's right.

    @code
    camera.renderScene (scene, renderer, pass);   // both eyes, then the merged picture
    @endcode
*/
class StereoscopicCamera : public Camera
{
    /** Declares the placement's default, clippingDistances, multiSampling, eyeDistance, merger
        and fov. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StereoscopicCamera, Camera);
    StereoscopicCamera();
    ~StereoscopicCamera() override;

    //==============================================================================
    /** The canvas map times a 60° perspective for that aspect. */
    glm::mat4 getProjectionMatrixForAspect (float aspectRatio) override;
    /** Renders both eyes, then draws the merged picture; nothing without merger or when an eye
        target could not be made (reported on status). */
    void renderScene (Renderable& scene, GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The projection for the last eye aspect. */
    glm::mat4 getProjectionMatrix() override;
    /** False. */
    bool isOrthographic() override;
    /** True. */
    bool isPerspective() override;
    /** False. */
    bool isAffine() override;
    /** False. */
    bool getFrustumInfo (qel::Rational& ratio) override;
    /** False. */
    bool isSingleView() override;
    /** Registers the camera as a helper while active. */
    void addHelpers (HelpersHost& host) override;
    /** The camera mesh widened by the eye distance; when active, each eye's frustum up to the
        focus plane. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;

    /** Declares the eye targets and binds the eye renderers to the graphics context. */
    bool preload() override;
    /** Releases both eye renderers. */
    void unload() override;
    /** Keeps eye offsets, eye projections and focus in step. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Clamps a loaded eyeDistance into 10..1000 mm. */
    /** Loads as objects do, then brings the range-checked value back in range: positional
        values do not pass through loadVariable. */
    bool load (qel::ObjectImporter& importer) override;
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** An error while an eye target cannot be made. */
    bool checkValidity (qel::SuccessStatus& result) override;

    //==============================================================================
    /** Recomputes P0, P1, F0 and F1 for an eye of that aspect. */
    void computeEyeProjections (float eyeAspect);
    /** The merger's eye size for a target of that size, or the size without merger. */
    glm::ivec2 getEyeResolution (const glm::ivec2& targetSize);
    /** The projection of eye i (0 on the -x side). */
    const glm::mat4& getEyeProjection (int eye) const noexcept { return eyeProjections[(size_t) eye]; }
    /** The projection of eye i ending at the focus plane. */
    const glm::mat4& getFocusProjection (int eye) const noexcept { return focusProjections[(size_t) eye]; }
    /** The offset of eye i in the camera's frame. */
    const glm::mat4& getEyeOffset (int eye) const noexcept { return eyeOffsets[(size_t) eye]; }
    /** The frame-buffer renderer of eye i. */
    FrameBufferRenderer& getEyeRenderer (int eye) noexcept { return eyeRenderers[(size_t) eye]; }
    /** The merger, or null. */
    StereoscopicMerger* getMerger() const { return dynamic_cast<StereoscopicMerger*> (merger.get()); }

    /** Near and far. */
    ClippingDistanceInterval clippingDistances;
    /** Samples per pixel of the eyes. */
    graphics::MultiSamplingQuality multiSampling;
    /** The distance between the eyes, in millimetres. */
    qel::PositiveMillimeters eyeDistance;
    /** How both pictures are combined. */
    qel::OwnedPointer<StereoscopicMerger> merger { nullptr };
    /** Sets the eye windows' half-height on the near plane to near · tan (fov) / 2. */
    qel::PositiveAngle fov;

private:
    /** eyeDistance within 10..1000 mm, a NaN taking the default. */
    void keepEyeDistanceInRange();
    void computeEyeOffsets();
    glm::ivec2 getTargetSize (GraphicsRenderer* renderer);
    void declareEyeTargets (const glm::ivec2& size);

    std::array<FrameBufferRenderer, 2> eyeRenderers;
    std::array<glm::mat4, 2> eyeOffsets { glm::mat4 (1.0f), glm::mat4 (1.0f) };
    std::array<glm::mat4, 2> eyeProjections { glm::mat4 (1.0f), glm::mat4 (1.0f) };
    std::array<glm::mat4, 2> focusProjections { glm::mat4 (1.0f), glm::mat4 (1.0f) };
    float eyeAspect = 1.0f;
    bool targetFailed = false;
};

} // namespace vimor
