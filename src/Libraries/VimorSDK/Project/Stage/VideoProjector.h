// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/VimorSDK/Graphics/GeometryBasedHitTestable.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingProjector.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorDepthRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorFrustum.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorLuminance.h"

namespace vimor
{
class PlacementsState;

/**
    A physical video projector hung in the venue: its placement, its optics, its luminance and
    its processor, the composition that makes the picture it projects and that renders through
    the projector as camera. In the stage's simulation it becomes a light projecting that
    picture, shadowed by a depth map of the stage seen from the projector. An optional plane
    mirror folds the projection: the projector then works from its mirror image.

    @code
    projector.optics.throwRatio.setValue (1.5);
    glm::mat4 view = projector.getViewMatrix();
    @endcode
*/
class VideoProjector : public StageElement, public GeometryBasedHitTestable, public CanvasProvider, public StageRenderingProjector
{
    QEL_OBJECT (VideoProjector, StageElement)

public:
    /** Where a direction from the projector meets the mirror, and where it goes from there. */
    struct MirrorReflection
    {
        /** The direction reflected in the mirror plane. */
        glm::vec3 direction { 0.0f };
        /** The point where the line along the direction meets the mirror plane. */
        glm::vec3 hitPoint { 0.0f };
        /** False when the direction runs parallel to the mirror (hitPoint is then the origin). */
        bool hits = false;
    };

    /** The placement's default; declares optics, luminance, processor and mirror. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Default optics and luminance, an empty processor, the mirror 10 cm ahead tilted by -30
        degrees about x, disabled. */
    VideoProjector();
    /** Releases the light and the depth pass. */
    ~VideoProjector() override;

    //==============================================================================
    /** The view of the projector: the inverse of its world matrix, taken through the mirror
        frame when the mirror is enabled. */
    glm::mat4 getViewMatrix();
    /** The view with the placement in the state state recorded for the projector; the current
        view when the placement has no state or none is recorded. */
    glm::mat4 getViewMatrixFor (PlacementsState& state);
    /** The mirror's placement times the mirrored frame: the projector's own frame reflected in
        the mirror plane (in the projector's coordinates); the identity without mirror. */
    glm::mat4 getMirrorMatrix();
    /** The frame of the projector's mirror image relative to the mirror's placement; the
        identity without mirror. */
    glm::mat4 getMirroredFrame();
    /** Reflects direction (in the projector's coordinates) in the mirror plane. */
    MirrorReflection reflectOnMirror (const glm::vec3& direction);
    /** The processor's picture of this frame through cache. */
    Texture* getInputTexture (VideoRasterizerCache& cache) override;
    /** The depth map of the stage from the projector, at the processor's resolution; null when it
        cannot be rendered. */
    DepthMap* getDepthMap() override;
    /** The projector's light for the picture colorTexture with its shadows in depthMap; null
        without placement or without the light shader class. */
    LightShader* getLightShader (Texture* colorTexture, DepthMap* depthMap, double maximumIllumination) override;
    /** The light's level for maximumIllumination: throwRatio² × the processor's aspect ratio ×
        intensity × multiplier × the processor's opacity / maximumIllumination. */
    double computeLightLevel (double maximumIllumination);

    //==============================================================================
    /** The visitor's visitVideoProjector. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool recordsChangesAsWhole() const override;
    /** A new world matrix asks the optics to measure the automatic focal distance again. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The mirror is never shown. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The stage element's version without the processor's changes. */
    std::int64_t computeContentVersion() override;
    /** The processor renders through the projector; then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** The processor renders through the projector; the depth pass is bound to the context. */
    bool preload() override;
    /** Gives the depth pass's frame buffer back. */
    void unload() override;
    /** Older documents: focalDistance, videoTarget and a processor taken from the set-up. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The stage element's helpers, then the optics' and the mirror's under the world matrix. */
    void renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters) override;
    /** The projector's mesh; selected, the mirror and the optics' outline. */
    void renderHelpers (GraphicsRenderer& renderer, bool selected) override;

    /** The placement's matrix and the projector's helper mesh. */
    Geometry* getHitTestGeometry (glm::mat4& matrix) override;
    /** The processor, whatever the child. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** The processor, whatever the child. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;

    /** The projection volume. */
    VideoProjectorFrustum optics;
    /** The light the projector sends. */
    VideoProjectorLuminance luminance;
    /** The composition whose picture the projector projects. */
    ProcessorCompo processor;
    /** A plane mirror in front of the lens (hidden). */
    qel::Option<PositionOrientation3dPlacement> mirror;

private:
    bool takeProcessorFromSetup (qel::ObjectImporter& importer);
    void renderOpticsHelpers (GraphicsRenderer& renderer);

    qel::ObjectReference lightShader;
    qel::ObjectReference attenuation;
    VideoProjectorDepthRenderer depthRenderer;
};

} // namespace vimor
