// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/ElementBaker.h"
#include "Libraries/VimorSDK/Layer/ModifiableRenderable.h"
#include "Libraries/VimorSDK/Layer/LightList.h"
#include "Libraries/VimorSDK/Layer/RenderableVectorScene.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"

namespace vimor
{
class Document;
class Scene;

/** The baker of scenes: replaces a scene by a baked proxy. Concrete bakers say how a scene is
    baked and what its proxy is; none is built yet, so a scene's baker stays empty. */
class SceneBaker : public ElementBaker
{
    QEL_OBJECT (SceneBaker, ElementBaker)

public:
    /** Nothing to set up. */
    SceneBaker() = default;

    /** The scene that owns the baker, or null. */
    Scene* getOwnerScene() const;
    /** The scene at the root of the proxy, or null. */
    Scene* getProxyScene() const;
};

/**
    A saved, reusable arrangement of renderables with a main animation: the content of a
    ".scene" document. It has no resolution or camera of its own: it is drawn into whatever draws
    it, and its 2D layers reach their targets through their renderers' scene targets. With
    "passThrough" its renderables are drawn straight into the target; with another blending
    mode they are rendered off screen, modified and blended.

    @code
    scene->renderables.append (layer, true);
    scene->render (renderer, pass);   // the embedded list draws the active renderables
    @endcode
*/
class Scene : public RenderableModifiableRenderable, public qel::TimeBaseProvider
{
    QEL_OBJECT (Scene, RenderableModifiableRenderable)

public:
    /** Declares extension "scene", secondValue, creatableInteractively and
        requiresAncestorOfClass. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares mainAnimation and renderables. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Pass-through blending, empty lists, no caches. */
    Scene();
    /** Destroys the caches. */
    ~Scene() override;

    //==============================================================================
    /** Older states: "soundTracks" entries holding states join the end of the renderables. */
    bool load (qel::ObjectImporter& importer) override;
    /** An older "timeline" holding variables becomes the main animation (none when it cannot). */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** "transport" and "timeline" through the main animation; then the declared variables. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** On the data service's thread, a new baker or main animation sets the animation's
        "frozen" (baker set with its proxy in use). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Per-server loading: non-renderables, scenes and children with tools always; renderables
        when the engine runs no server, per-server loading is off, inside a virtual screen, or
        when they aim at no target or at one that a content map needed here shows. */
    bool shouldLoadChild (Element& child) const override;
    /** Every child but the main animation while a baker uses its proxy. */
    bool isChildLoadingSuspended (const Element& child) const override;
    /** The main animation's transport when it is a cue transport, else null. */
    qel::Object* findCueTransport() override;
    /** The visitor's visitScene. */
    void accept (ElementVisitor& visitor) override;
    /** The baker's changes plus the element's content version. */
    std::int64_t computeContentVersion() override;
    /** Pre-pass when the scene is a root of rendering, the caches' per-frame release, then the
        element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** Creates both caches; true. */
    bool preload() override;
    /** Destroys both caches. */
    void unload() override;
    /** The renderable modifiable renderable's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Every renderable's targets in order; with activeOnly, skips only inactive ones. */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** The embedded renderable list. */
    Renderable* getRenderables() override;
    /** The time base of the main animation. */
    qel::Rational* getTimeBase (qel::Object* object) override;

    //==============================================================================
    /** The index in renderables of the first element (for a layer, its generator) whose first
        element referencer refers to document through an external address; -1 when none. */
    int findRenderableIndexReferencing (const Document& document) const;
    /** The first document an element of renderables refers to that way, or null. */
    Document* findReferencedDocument() const;
    /** A new element under owner that refers to document: a layer around a new
        "ReferenceLayerGenerator" for a document of layer generators, a new "ReferenceScene" for
        a document of scenes; null for anything else or when the class is not registered. */
    static Element* createReferenceElement (qel::Object* document, qel::Object* owner);

    /** Whether the scene is a root of rendering: the content of a document or the root of an
        object space. */
    bool isRenderingRoot() const;
    /** The cache over the scene itself (flat draws through references), null outside
        preload–unload. */
    VideoRasterizerCache* getOwnCache() const noexcept { return ownCache.get(); }

    /** The animation that drives the scene, normally its timeline. */
    MainAnimationOwnedPointer mainAnimation;
    /** What is drawn, in order. */
    qel::OwnedVector<Renderable> renderables;

    /** Draws renderables. */
    RenderableVectorScene scene;
    /** The lights the renderable pre-pass found below the scene. */
    LightList lightList;
    /** Replaces the scene by a baked proxy (always empty). */
    qel::OwnedPointer<SceneBaker> baker;

private:
    std::unique_ptr<VideoRasterizerCache> ownCache;
};

} // namespace vimor
