// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Runtime/Task.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace vimor
{
class Element;
class FrameInformation;

/**
    What a bakable element (a composition, a scene) holds in its "baker" owned pointer: it names
    the movie file to bake into, starts and watches the baking task, records the finished file in
    bakeFile and, while useProxy is set, plays that file through a proxy element that lives in a
    local object space of its own.

    Baked files go into the folder "bake_files" of a document stored as a directory, else into a
    folder beside the document named after it (spaces as underscores) with "_bake_files"; each is
    named after the baked element with "_V", a version one above the highest present, and ".mov".

    @code
    juce::String error;
    if (auto* task = baker->startBaking (error))
        root->tasks.append (task, true);       // the baker learns of its end from its state
    baker->useProxy.setValue (true, true);     // shows bakeFile once the task succeeded
    @endcode

    Threads: the proxy and the change handling run on the rendering service thread; the baker
    learns of the task's end only through the task's state changes. Questions go to the current
    execution context; one that cannot answer keeps the files.
*/
class ElementBaker : public qel::Object, public qel::View
{
    QEL_OBJECT (ElementBaker, qel::Object)

public:
    /** Declares animatable = False. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares useProxy and bakeFile. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An idle baker without proxy. */
    ElementBaker();
    /** Cancels a running baking and drops the proxy. */
    ~ElementBaker() override;

    //==============================================================================
    /** Updates the proxy element with the frame when it exists and is active. */
    virtual void updateProxy (FrameInformation& frame);
    /** Whether the proxy can be shown: false with "Missing baker local element" without proxy,
        false with the proxy status's text when that is an error or a warning. */
    virtual bool checkValidity (qel::SuccessStatus& result);
    /** Creates the baking task of the concrete baker, which writes getTargetPath; null with
        error set when it cannot. */
    virtual qel::Task* bake (juce::String& error) = 0;
    /** Creates the element that plays bakeFile; null when it cannot. */
    virtual Element* createProxyElement() = 0;
    /** Called when the proxy starts being shown; nothing here. */
    virtual void onProxyActivated();
    /** Called when the proxy stops being shown; nothing here. */
    virtual void onProxyDeactivated();

    //==============================================================================
    /** The element holding the baker: the parent of its "baker" pointer; null when detached. */
    Element* getBakedElement() const;
    /** The root element of the proxy space, or null. */
    Element* getProxyElement() const;
    /** Whether a proxy element exists. */
    bool hasProxy() const { return getProxyElement() != nullptr; }
    /** Whether bakeFile names a file that resolves. */
    bool isProxyReady();

    /** Starts a new baking into the next free file of the bake directory and returns its task,
        which the caller runs; null with the concrete baker's error (and nothing left at the
        target path) when there is none. */
    qel::Task* startBaking (juce::String& error);
    /** Stops watching the running task and cancels it. */
    void cancelBaking();
    /** The folder for baked files of the enclosing document, created when missing; false without
        document, or with "Could not create <path> directory. Write access problems ?" on context. */
    bool getBakeDirectory (qel::ExecutionContext& context, juce::File& directory);
    /** The file the next baking writes: the base name with "_V", one more than the highest
        version present, and ".mov", in the bake directory (an empty path without one). */
    juce::File computeBakeFilePath();
    /** The file being baked; empty when no baking runs. */
    const juce::File& getTargetPath() const noexcept { return targetPath; }
    /** The running task, or null. */
    qel::Task* getTask() { return task.get(); }
    /** The outcome of the last baking. */
    const qel::SuccessStatus& getBakeStatus() const noexcept { return status; }

    //==============================================================================
    /** From the baked element's preload: loadProxy when useProxy is set and the proxy is ready. */
    void preloadProxy();
    /** Creates the proxy element for bakeFile (nothing when one exists or the file is not ready). */
    void loadProxy();
    /** Deletes the proxy element and releases what it held. */
    void unloadProxy();
    /** Marks the proxy shown and activates it; false without proxy element. */
    bool activateProxy();
    /** Marks the proxy hidden and deactivates it. */
    void deactivateProxy();

    //==============================================================================
    /** Maps the older variable "lastBakedFile" to bakeFile. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** On the rendering thread: useProxy loads or unloads the proxy, a new bakeFile drops it. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Cancels a running baking first. */
    void deinitializeVariables() override;
    /** useProxy is editable exactly when the baked element is. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The end of the watched task (canceled or terminated) records its outcome. */
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** Show the baked file instead of the element computed each frame. */
    qel::Boolean useProxy;
    /** The last successfully baked file. */
    FileReference bakeFile;

private:
    juce::File targetPath;
    qel::WeakPointer<qel::Task> task;
    LocalElementObjectSpace proxySpace;
    qel::SuccessStatus status;
    bool proxyShown = false;

    void onBakeTaskFinished (const qel::SuccessStatus& taskStatus, bool canceled);
    void stopWatchingTask();
    juce::String getBaseName() const;
};

/** The element's variable "baker" when it is an owned pointer to an ElementBaker class; null
    otherwise. */
qel::ObjectOwnedPointer* findBaker (Element& element);
/** The baker that findBaker's pointer holds, or null. */
ElementBaker* getBaker (Element& element);

} // namespace vimor
