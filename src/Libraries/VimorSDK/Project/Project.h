// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/Scene.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

#include <memory>

namespace vimor
{
class ContentArea;
class VideoRasterizerCache;

/**
    The root of a show's installation: the set-up pipeline and the master scene, the 3D scene that
    is the show's main content. It is the content of a project document (".project").

    Preloading the project updates its pipeline's connections; afterwards every pipelineDirty of
    the pipeline seen on the rendering thread updates them again. While preloaded the project
    owns the video-rasterizer cache through which its pipeline is drawn.

    @code
    auto* project = vimor::findProject (layer, true);   // from anything inside it, or the session's
    auto* area = vimor::addContentMap (project->pipeline, { 1920, 1080 });
    @endcode
*/
class Project : public AnnotatedElement
{
    QEL_OBJECT (Project, AnnotatedElement)

public:
    /** Declares extension "project". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares pipeline and masterScene. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty pipeline and an empty master scene. */
    Project();
    /** Releases the cache before the members go. */
    ~Project() override;

    /** The visitor's visitProject. */
    void accept (ElementVisitor& visitor) override;
    /** Updates the pipeline's connections and makes the cache; always true. */
    bool preload() override;
    /** Releases the cache. */
    void unload() override;
    /** The cache's per-frame step, then the element's post-update. */
    void postUpdate (FrameInformation& frame) override;
    /** On the rendering thread, once preloaded, the pipeline's pipelineDirty updates the
        connections and binds the new elements of the master scene and the pipeline. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Older projects: "animation" joins the master scene's animation bank, "renderingStack"
        becomes references in the master scene, "currentSetup" and "setupContent" are ignored. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The older name "setup" is the pipeline. */
    qel::Object* getVariableByName (const juce::String& name) const override;

    /** The cache the pipeline is drawn through; null while not preloaded. */
    VideoRasterizerCache* getVideoRasterizerCache() const noexcept { return cache.get(); }

    /** The set-up pipeline. */
    Setup pipeline;
    /** The show's main scene. */
    Scene masterScene;

private:
    bool loadLegacyAnimation (qel::ObjectImporter& importer);
    bool loadLegacyRenderingStack (qel::ObjectImporter& importer);

    std::unique_ptr<VideoRasterizerCache> cache;
};

/** The project object lies in: its parent or nearest ancestor project, else the content of its
    parent or nearest ancestor project document, else its rendering context's project, else
    (only with useSession) the session's project; null when none. */
Project* findProject (qel::Object* object, bool useSession);

/** Appends a new content map of that resolution to setup and returns its root area. */
ContentArea* addContentMap (Setup& setup, int width, int height);

/** object when it is a project; null otherwise. */
Project* asProject (qel::Object* object);

} // namespace vimor
