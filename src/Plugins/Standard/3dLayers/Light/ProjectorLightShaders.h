// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"

namespace vimor
{
/** Throws colorTexture through a perspective frustum: frustumMatrix maps light-local points to
    the image's canvas space (x, y in [0, 1], z in [−1, 1]); the falloff starts at nearPlane and a
    depth map seen from the projector shadows what lies behind the first surface. */
class ProjectorLightShader : public AttenuatedLightShader
{
    /** Declares shadowParameters, colorTexture, depthMap, frustumMatrix and nearPlane. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ProjectorLightShader, AttenuatedLightShader);
    /** No texture, no depth map, identity projection. */
    ProjectorLightShader();
    /** Leaves the pointers' targets alone. */
    ~ProjectorLightShader() override;

    /** The shadow settings; the light shows this very object as its own property. */
    ShadowParameters shadowParameters;
    /** The projected image (a Texture). */
    qel::ObjectWeakPointer colorTexture;
    /** The depth seen from the projector (a DepthMap; the empty one without shadows). */
    qel::ObjectWeakPointer depthMap;
    /** Light-local points to the image's canvas space. */
    graphics::Matrix4d frustumMatrix;
    /** The distance where the falloff starts. */
    qel::Real nearPlane;
};

/** A stage video projector: black pixels still send 1/contrast of white, the level falls with
    the inverse square of the distance and the image is taken as linear. */
class VideoProjectorLightShader : public ProjectorLightShader
{
    /** Declares contrast. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VideoProjectorLightShader, ProjectorLightShader);
    /** Contrast 0 until set. */
    VideoProjectorLightShader();

    /** The ratio of white to black. */
    qel::PositiveReal contrast;
};

} // namespace vimor
