// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Project/Pipeline/SetupParameters.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"

#include <vector>

namespace qel
{
class ObjectSelection;
class State;
} // namespace qel

namespace vimor
{
class ContentArea;
class Device;
class RemoteMachineSelector;
class SessionServer;
class VideoOutput;
class VideoRasterizer;
class Setup;

/** Observes what a set-up's connections depend on and fires its pipelineDirty when one of them
    changes by itself; inert until the set-up is preloaded. */
class SetupConnectionsInvalidator : public qel::ViewVariableDependenciesDeclarator
{
public:
    /** Fires the set-up's pipelineDirty on an own change of an observed object, once armed. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** The set-up whose trigger fires; null until it is preloaded. */
    Setup* setup = nullptr;
};

/**
    The pipeline of a project: its defaults, virtual screens, content maps, processor
    compositions and video outputs. It keeps every area's and virtual screen's isDefaultTarget in
    step with the parameters' defaultTarget, and lets every pipeline element find it (findSetup).

    @code
    setup.contentMaps.append (map, true);
    setup.parameters.defaultTarget.setSceneTarget (area);   // area->isDefaultTarget becomes true
    @endcode
*/
class Setup : public AnnotatedElement
{
    QEL_OBJECT (Setup, AnnotatedElement)

public:
    /** Declares enableCopyPaste False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares parameters, virtualScreens, contentMaps, compos, stage, outputs and pipelineDirty. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Empty pipeline with default parameters. */
    Setup();

    /** Sets isDefaultTarget on every area of every content map and on every virtual screen to
        whether it is target, with notification. */
    void updateDefaultTargetFlags (SceneTarget* target);
    /** Appends the scene targets: each content map's areas depth first, then the virtual
        screens. */
    void collectSceneTargets (std::vector<SceneTarget*>& targets);
    /** Appends the rasterizers of the content maps, then of the projectors' processors, then of
        the compositions. */
    void collectVideoRasterizers (std::vector<VideoRasterizer*>& rasterizers);

    /** Re-declares everything the connections depend on (creating and deleting automatic
        outputs on the way), then marks the content maps and compositions required here: with
        per-server loading in a session of several servers, those the local video outputs need;
        otherwise all of them. */
    void updateConnections();
    /** Adds the processors of the video projectors and the set-up's own compositions, as asked,
        declaring what the list depends on to declarator when given. */
    void collectProcessorCompos (qel::ObjectSelection& selection, bool withProjectorProcessors, bool withSetupCompos, qel::VariableDependenciesDeclarator* declarator);
    /** Whether a composition holds a renderable of class "MasterScene3dRenderable". */
    bool hasMasterScene3dRenderable();

    /** The output whose device selector resolves to device; else, with an effective local
        server, the output naming that server and the device's configured name; null when none. */
    VideoOutput* findOutputForDevice (Device* device);
    /** With networking on, the session's server that stands for this machine, followed along its
        spareOf links to the last one reached (a server met twice ends the walk); null otherwise. */
    SessionServer* findEffectiveLocalServer() const;
    /** The first output naming that machine and device name; null when none. */
    VideoOutput* findOutput (const RemoteMachineSelector& machine, const juce::String& deviceName);

    /** The visitor's visitSetup. */
    void accept (ElementVisitor& visitor) override;
    /** With per-server loading active, a content map or composition loads when required here,
        a virtual screen when one of its maps is, and a video output when it names this machine. */
    bool shouldLoadChild (Element& child) const override;
    /** Arms the connections invalidator. */
    bool preload() override;
    /** A new defaultTarget updates the flags (on the data service's thread). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Every variable in State order, but the stage last. */
    bool load (qel::ObjectImporter& importer) override;
    /** Older names: "contentProcessors" is contentMaps, "outputMaps" and "mappers" are compos,
        "videoOutputDeviceWrappers" is skipped; "outputs" stored as a map from device selector to
        source becomes one output per entry, in order (false, outputs unchanged, when an entry
        cannot be read). */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The pipeline's defaults. */
    SetupParameters parameters;
    /** Scene targets with a resolution of their own. */
    qel::ObjectOwnedVector virtualScreens;
    /** The content maps. */
    qel::ObjectOwnedVector contentMaps;
    /** The free-standing processor compositions. */
    qel::ObjectOwnedVector compos;
    /** The venue and every stage element. */
    RootStageNode stage;
    /** The outputs, one per video output device. */
    qel::ObjectOwnedVector outputs;
    /** Fired when something the pipeline's connections depend on changed. */
    qel::AsyncTrigger pipelineDirty;

private:
    SetupConnectionsInvalidator connectionsInvalidator;

    static bool isOlderOutputMap (const qel::State* state);
    bool loadOlderOutputMap (qel::ObjectImporter& importer);
};

/** The set-up object belongs to: itself, else its nearest set-up ancestor, else the pipeline of
    the project findProject finds (with useSession); null when none. */
Setup* findSetup (qel::Object* object, bool useSession = false);

/** The stage of the set-up object belongs to (findSetup, with useSession); null when none. */
RootStageNode* findStage (qel::Object* object, bool useSession = false);

} // namespace vimor
