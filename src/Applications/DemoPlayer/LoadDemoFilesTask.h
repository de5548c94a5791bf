// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Runtime/Task.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

#include <cstdint>

namespace qel
{
class Percentage;
}

namespace vimor
{
class Compo;
class DataRootDirectory;
class MediaDirectory;

/** Lists every file that an element tree refers to, active or not, each once, in visiting order. */
class ListAllFilesToLoadVisitor : public AllElementVisitor
{
public:
    /** Fills selection. */
    explicit ListAllFilesToLoadVisitor (qel::ObjectSelection& selection) : files (selection) {}

    /** True: inactive elements and their children hold files to load too. */
    bool shouldVisitInactiveElement (Element& element) override;
    /** Adds the file the element's file reference names, when there is one. */
    void visitAnyElement (Element& element) override;

private:
    qel::ObjectSelection& files;
};

/** The progress parameter of a composition: the first Percentage "value" of an item of a
    "ParameterBank" among its tools; null when there is none. */
qel::Percentage* findLoadingParameter (Compo& compo);

/** The media directory labelled name among the data root's, the level made up to date first;
    null when there is none. */
MediaDirectory* findMediaDirectory (DataRootDirectory& root, const juce::String& name);

/**
    The player's first loading task, run by the data service: builds the loading screen (the
    logo and a progress bar, in an unsaved document "Loading"), finds the show's document in the
    show's media directory and makes every file the show refers to loaded, one per step.

    @code
    task->mediaDirectory.setValue (folder, true);
    task->demoCompoFile.setValue (folder.getChildFile ("demo.compo"), true);
    root.tasks.tasks.append (task, true);   // in a volatile transaction on the mirrored root
    @endcode
*/
class LoadDemoFilesTask : public qel::Task
{
    QEL_OBJECT (LoadDemoFilesTask, qel::Task)

public:
    /** Declares loadingCompoFile, demoCompoFile, mediaDirectory, monitorResolution and
        defaultLoadingBarSize. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Nothing to load yet. */
    LoadDemoFilesTask();

    /** True. */
    bool isPausable() override { return true; }
    /** Builds the loading screen and lists the show's files; false with the reason when the data
        root, the media directory, the show's document or its composition is missing (followed,
        for a document that could not be read, by the first error its opening reported). */
    bool initialize (juce::String& error) override;
    /** Makes the next listed file loaded; false once every file is. */
    bool step (double& progress, juce::String& label) override;
    /** Nothing. */
    void onCancel() override {}

    /** The number of files listed to load. */
    int getNumFilesToLoad() const { return filesToLoad.size(); }
    /** The listed file at index. */
    qel::Object* getFileToLoad (int index) { return filesToLoad.get (index); }

    /** Not read: the loading screen is built in code. */
    qel::NativeFile loadingCompoFile;
    /** Its file name names the show's document in the media directory. */
    qel::NativeFile demoCompoFile;
    /** Its file name is the label of the show's media directory. */
    qel::NativeFile mediaDirectory;
    /** The resolution of the loading composition. */
    graphics::IVector2d monitorResolution;
    /** The width of the loading screen's bar, for the shader task. */
    qel::WeakPointer<HorizontalCanvasValue> defaultLoadingBarSize;

private:
    qel::WeakPointer<qel::Percentage> loadingParameter;
    qel::ObjectSelection filesToLoad;
    std::uint64_t numLoaded = 0;

    Compo* buildLoadingCompo();
};

} // namespace vimor
