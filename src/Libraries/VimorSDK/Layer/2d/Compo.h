// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/ElementBaker.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/LightList.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

#include <array>
#include <memory>

namespace vimor
{
/** The baker of compositions: replaces a composition by a baked proxy. No concrete baker exists,
    so a composition's baker stays empty. */
class CompoBaker : public ElementBaker
{
    QEL_OBJECT (CompoBaker, ElementBaker)

public:
    /** Nothing to set up. */
    CompoBaker() = default;
};

/**
    The 2D composition: the document a show is made of and, at the same time, a layer generator,
    so that a composition can be the content of a layer of another composition. Once per frame it
    draws its active renderables, in order, through its current camera into its own frame buffer
    (cleared to its background); its texture is that frame buffer's first output. Its resolution
    and quality are those of its rasterizer.

    @code
    compo->rasterizer.resolution.setSize (64, 36, true);
    if (vimor::Texture* t = compo->getTexture())   // renders at most once per frame
        renderer.renderTexture (t, 1.0f);
    @endcode
*/
class Compo : public LayerGenerator, public qel::TimeBaseProvider
{
    QEL_OBJECT (Compo, LayerGenerator)

public:
    /** Declares rasterizer, background, currentCamera, mainAnimation, cameras, defaultCamera,
        renderables and baker. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Transparent black background; the default camera looks at the origin from 3.5 units. */
    Compo();
    /** Gives the camera count back. */
    ~Compo() override;

    //==============================================================================
    /** The camera the composition renders with; never null (see the class notes). */
    Camera& getCurrentCamera();
    /** The current camera's projection, and its view (the inverse of its world matrix). */
    void getCurrentCameraMatrices (glm::mat4& projection, glm::mat4& view);
    /** The rasterizer. */
    CompoVideoRasterizer& getRasterizer() noexcept { return rasterizer; }
    /** The nearest composition above element (its parent when it is one); null. */
    static Compo* findEnclosingCompo (const qel::Object& object);
    /** When depthMap holds a texture: its projection becomes camera's carried on to texture
        coordinates (x and y in [0, 1], y down), with the inverse. */
    static void setDepthProjection (DepthMap& depthMap, Camera& camera);
    /** The picture the composition publishes from what its rasterizer drew (and its depth map,
        which may be null): the drawn picture itself here. */
    virtual Texture* publishRasterizedTexture (Texture* texture, DepthMap* depthMap);
    /** The quality the rasterizer inherits when the composition sits in no other composition:
        the content quality of the set-up it belongs to; none outside a set-up and a project. */
    virtual RenderingParameters* getOutermostQuality() const;
    /** Whether the composition shows the rasterizer of element (element itself, or its nearest
        rasterizer ancestor) in its own picture; if so, matrix is its placement in the
        composition's unit square. The rasterizer cache then cuts that picture out of the
        composition's instead of rasterizing it again. False here. */
    virtual bool reportRasterizerPlacement (qel::Object* element, glm::mat4& matrix);

    //==============================================================================
    /** This frame's texture: rendered when the content version changed, at most once per frame;
        null when nothing was ever rendered. */
    Texture* getRawTexture() override;
    /** Whether a renderable writes depth. */
    bool hasDepthMap() override;
    /** The depth map of the last render when it holds a texture, or null. */
    DepthMap* getDepthMap() override;
    /** The rasterizer's quality's gamma. */
    const graphics::GammaValue* getGammaValue() const override;
    /** The union of the active renderables' bounds, clipped to the unit box, when the image keeps
        an alpha layer and the background is fully transparent; else the unit box. */
    BoundingBox2d getContentBounds() const override;

    /** Older states: the lights of an "Environment3d" tool go to the front of the renderables,
        "soundTracks" to their end; the rasterizer is "rasterizer", "processor" or "target". */
    bool load (qel::ObjectImporter& importer) override;
    /** "target" and "processor" were taken by load; an older "timeline" holding variables is
        loaded into the main animation (a new timeline when there is none). */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "processor" is the rasterizer; "transport" and "timeline" name the main animation's
        transport and timeline when it has them; then the declared variables. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** A change of the resolution tells the canvas changed; a new main animation or baker, on
        the data service's thread, sets the animation's "frozen" (baker set with its proxy in
        use). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The main animation's transport when it is a cue transport, else null. */
    qel::Object* findCueTransport() override;
    /** The time base of the main animation's transport; null without a main cue. */
    qel::Rational* getTimeBase (qel::Object* object) override;
    /** The nearest layer's intensity, or null. */
    qel::Percentage* getIntensityVariable() const override;
    /** The visitor's visitCompo. */
    void accept (ElementVisitor& visitor) override;
    /** The element's version, the rasterizer's count, the visible lights' versions and the
        camera matrix's changes. */
    std::int64_t computeContentVersion() override;
    /** Default camera aspect ratio, single-layer resolution, camera in use, camera matrix; the
        renderable pre-pass at a root of rendering. */
    void postUpdate (FrameInformation& frame) override;
    /** Aspect-ratio warnings of the current camera; else the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Binds the frame-buffer renderer and takes the camera count. */
    bool preload() override;
    /** Gives the frame buffer and the camera count back. */
    void unload() override;

    /** (0, 0): the rasterizer's size. */
    glm::vec2 getSize() const override;
    /** The rasterizer's resolution. */
    glm::vec2 getResolution() const override;
    /** The rasterizer's aspect ratio. */
    float getAspectRatio() const override;
    /** Tells the layers of the renderables, then the providers above. */
    void notifyCanvasChanged() override;

    //==============================================================================
    /** The resolution and quality of the image. */
    CompoVideoRasterizer rasterizer;
    /** The colour the image is cleared to. */
    qel::ColorWithAlpha background;
    /** The element looked through; empty: inherited. */
    qel::ObjectWeakPointer currentCamera;
    /** The animation that drives the composition, normally its timeline. */
    MainAnimationOwnedPointer mainAnimation;
    /** The cameras of the composition. */
    qel::OwnedVector<Camera> cameras;
    /** The camera used when nothing else applies. */
    AffineCamera defaultCamera;
    /** What is drawn, in order. */
    qel::OwnedVector<Renderable> renderables;
    /** Replaces the composition by a baked proxy (always empty). */
    qel::OwnedPointer<CompoBaker> baker;

    /** Whether the composition is a root of rendering: held by a set-up's or a document's
        variable, or the root of an object space. */
    bool isRenderingRoot() const;

    /** Draws renderables with the background. */
    RenderableVectorScene scene;
    /** The lights the renderable pre-pass found below the composition. */
    LightList lightList;
    /** The off-screen target of the composition's render. */
    FrameBufferRenderer frameBufferRenderer;

private:
    struct KeptBottomLayers;

    qel::ObjectWeakPointer cameraInUse;
    AffineCamera internalCamera;
    graphics::Matrix4d viewProjectionMatrix;
    std::unique_ptr<KeptBottomLayers> keptBottomLayers;

    void renderScene (Camera& camera, const std::array<float, 4>& clearColour);
    int countKeptBottomLayers (Camera& camera);
    bool copyKeptBottomLayers (Camera& camera, const std::array<float, 4>& clearColour, const LayerInterpreter& pass, int count);

    void updateCameraInUse();
    void setCameraInUse (Object* target, bool notify);
    void takeResolutionFromSingleLayer();
};

} // namespace vimor
