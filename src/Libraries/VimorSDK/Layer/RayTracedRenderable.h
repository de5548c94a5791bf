// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/ModifiableRenderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

namespace graphics
{
class FrameBuffer;
class GraphicsContext;
} // namespace graphics

namespace vimor
{
/** A texture whose colour is computed per pixel along the ray from the camera through it: the
    shader interface RayTracedTexture, whose renderRay each kind implements. */
class RayTracedTexture : public Texture
{
    QEL_OBJECT (RayTracedTexture, Texture)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares inverseProjectionMatrix and inverseModelViewMatrix (uniforms). */
    static void declareVariables (qel::DeclarationContext& c);

    /** The inverse of the projection of the draw. */
    graphics::Matrix4d inverseProjectionMatrix;
    /** The inverse of the model-view matrix of the draw. */
    graphics::Matrix4d inverseModelViewMatrix;

protected:
    /** A node of the given class with identity matrices. */
    explicit RayTracedTexture (qel::Class* cls);
};

/** A canvas of fixed values: a resolution in pixels and a size, both settable. */
class SimpleCanvas : public Canvas
{
public:
    /** The size. */
    glm::vec2 getSize() const override { return size; }
    /** The resolution. */
    glm::vec2 getResolution() const override { return resolution; }
    /** Of the size when both its components are non-zero, else of the resolution, else 1. */
    float getAspectRatio() const override;

    /** Width and height in pixels. */
    glm::vec2 resolution { 0.0f, 0.0f };
    /** Physical size. */
    glm::vec2 size { 0.0f, 0.0f };
};

/**
    A full-target renderable whose colour a ray-traced texture computes per pixel (sky boxes,
    volumetric light, custom ray-traced shaders). It draws in passes that draw 3D content,
    through its modifiers with its opacity and blending mode, under the depth state its kind
    asks for.
*/
class RayTracedRenderable : public ModifiableRenderable
{
    QEL_OBJECT (RayTracedRenderable, ModifiableRenderable)

public:
    /** The ray-traced texture of this draw, or null. */
    virtual RayTracedTexture* getRayTracedTexture (GraphicsRenderer& renderer) = 0;
    /** The depth test and depth writes of the draw. */
    virtual void getDepthUsage (bool& depthTest, bool& depthWrite) = 0;
    /** Whether an orthographic camera shows it; true here. */
    virtual bool isDrawnInOrthographicViews (GraphicsRenderer& renderer);
    /** The renderer's view × model matrix. */
    virtual glm::mat4 getModelViewMatrix (GraphicsRenderer& renderer);

    /** Draws the ray-traced texture over the whole target (see the class comment). */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** Adds none. */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** The depthWrite of getDepthUsage. */
    bool writesDepth() override;

    /** Whether every one of the first three columns of projection, normalised, has a component
        of ±1 within 0.001 (orthographic projections). */
    static bool isAxisAligned (const glm::mat4& projection);

    /** The canvas handed to the modifiers: the target resolution of the last draw. */
    SimpleCanvas canvas;
};

/**
    A ray-traced renderable that reads the depth already rendered in its target: it copies it
    into a depth frame buffer of its own (kept until deactivation or a change of parameters) and
    hands it to its texture as a depth map. It neither tests nor writes depth itself.
*/
class DepthReadRayTracedRenderable : public RayTracedRenderable
{
    QEL_OBJECT (DepthReadRayTracedRenderable, RayTracedRenderable)

public:
    /** Nothing kept yet. */
    DepthReadRayTracedRenderable();
    /** Gives the depth frame buffer back. */
    ~DepthReadRayTracedRenderable() override;

    /** The target's depth (a copy, with the renderer's projection) when enabled and readable;
        else the empty depth map. Never null. */
    DepthMap* getSceneDepthMap (GraphicsRenderer& renderer, bool enabled);

    /** False and false. */
    void getDepthUsage (bool& depthTest, bool& depthWrite) override;
    /** The identity. */
    glm::mat4 getModelViewMatrix (GraphicsRenderer& renderer) override;
    /** Gives the depth frame buffer back. */
    void deactivate() override;

    /** The depth frame buffer, null until first needed. */
    graphics::FrameBuffer* getDepthFrameBuffer() const noexcept { return depthFrameBuffer; }
    /** The map exposing the copied depth. */
    Sampler2dDepthMap depthMap;

private:
    graphics::FrameBuffer* depthFrameBuffer = nullptr;
    graphics::GraphicsContext* depthContext = nullptr;
    EmptyDepthMap emptyDepthMap;

    void releaseDepthFrameBuffer();
};

} // namespace vimor
