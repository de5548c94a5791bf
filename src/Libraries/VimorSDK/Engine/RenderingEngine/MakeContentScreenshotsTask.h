// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/Type/VimorTask.h"

#include <glm/vec2.hpp>
#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace graphics
{
class GammaValue;
class GraphicsContext;
} // namespace graphics

namespace vimor
{
class DataRootDirectory;
class Document;
class Element;
class Renderable;
class Texture;

/**
    Renders composition and scene documents off screen on a clock of its own, writes PNG
    screenshots of them into a tree that mirrors the input tree and, when a reference tree is
    given, compares each screenshot with its reference: the engine's image-regression harness. A
    missing reference is made from the current screenshot; a failed comparison leaves
    "FailedScreenshot_<name>_Current.png" and "..._Reference.png" in outputFailureFile. One
    document per step, on the rendering thread; documents are loaded by the data service across
    steps.

    @code
    task->inputFile.setNativePath (testsFolder);
    task->outputFile.setValue (outFolder.getChildFile ("Shots"), false);
    task->referenceFile.setValue (refFolder.getChildFile ("Shots"), false);
    engine.tasks.tasks.append (task, true);   // "Num successfull comparisons: 2 / 2"
    @endcode
*/
class MakeContentScreenshotsTask : public VimorTask
{
    QEL_OBJECT (MakeContentScreenshotsTask, VimorTask)

public:
    /** Declares inputFile, outputFile, referenceFile, outputFailureFile, numFrames,
        intervalBetweenFrames, updatesPerSecond and renderingContext. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No run prepared; one frame, 1 s apart, at 50 updates per second. */
    MakeContentScreenshotsTask();
    /** Finishes a prepared run first when called on the thread that stepped the task. */
    ~MakeContentScreenshotsTask() override;

    /** Lists the documents and zeroes the counters; false with the reason when the input is
        missing, no output is given or no document is found. With a reference, the failure
        images of an earlier run are deleted from outputFailureFile. */
    bool initialize (juce::String& error) override;
    /** Handles the current document; false after the last, with the run's report. */
    bool step (double& progression, juce::String& text) override;
    /** Nothing to undo. */
    void onCancel() override {}

    /** One document of the run. */
    struct Entry
    {
        /** The document's native path. */
        juce::File input;
        /** Where its screenshot is written. */
        juce::File screenshot;
        /** Its reference image; empty for no comparison. */
        juce::File reference;
        /** The document once found in the data tree. */
        qel::ObjectWeakPointer document;
        /** Whether this task holds a use registration of document. */
        bool inUse = false;
        /** Whether the entry is waiting, since waitStart (millisecond counter), for its file to
            be listed or its content to be loaded. */
        bool waiting = false;
        std::uint32_t waitStart = 0;
    };

    /** One rendered picture of a document: its name (empty for the document's own) and image. */
    struct Capture
    {
        juce::String name;
        juce::Image image;
    };

    /** Appends the documents (".compo" and ".scene") found at or below input, children in name
        order, mapping each to its screenshot under output and its reference under reference. */
    void collectDocuments (const juce::File& input, const juce::File& output, const juce::File& reference);
    /** Advances the entry: finds and requests its document, then screenshots it once loaded.
        True while the entry needs another step. A file not listed, or a document not loaded,
        within the load time-out is one error and the entry is done. */
    bool processDocument (Entry& entry);
    /** Points projectDocument at document, moving this task's use registration. */
    void setProjectDocument (Document* document);
    /** Renders a copy of document's content in the private space, writes the captures and
        compares them with their references. */
    void screenshotDocument (Document& document, const juce::File& screenshot, const juce::File& reference);
    /** Captures the rasterizers of the project of projectDocument for a scene's renderable;
        false when there is no project to capture. */
    bool captureProjectRasterizers (Renderable& renderable, const juce::String& frameSuffix);
    /** Reads texture back at resolution with gamma (alpha kept when asked) and appends the
        capture; false, counted as an error, when nothing could be read. */
    bool captureTexture (graphics::GraphicsContext& context, const juce::String& name, Texture* texture, const graphics::GammaValue& gamma, glm::vec2 resolution,
                         bool alpha, const juce::String& frameSuffix);
    /** Compares current with the image at referencePath (reporting every difference); false
        when no comparison could be made (unreadable, other size or format). */
    bool compareWithReference (const juce::Image& current, const juce::File& referencePath);
    /** Releases the run and reports its outcome; the summary of the comparisons, when any,
        becomes the progress text. */
    void finish();

    /** Whether two pixels count as equal (colours with alpha 0 are all equal); distance is the
        Euclidean distance of their RGBA components in 0..1. */
    static bool comparePixels (juce::Colour current, juce::Colour reference, float& distance);
    /** path with "_" + name inserted before its extension (A.png gives A_2.png for name 2). */
    static juce::File insertCaptureName (const juce::File& path, const juce::String& name);

    /** How long an entry may wait for its file to be listed, then for its content to load,
        before it counts as an error. */
    void setLoadTimeOut (std::uint32_t milliseconds) noexcept { loadTimeOut = milliseconds; }

    /** The documents of the run, in order. */
    const std::vector<std::unique_ptr<Entry>>& getDocuments() const noexcept { return documents; }
    /** The captures of the document being screenshot. */
    const std::vector<Capture>& getCaptures() const noexcept { return captures; }
    /** The entry handled next; -1 when no run is prepared. */
    std::int64_t getCurrentIndex() const noexcept { return currentIndex; }
    /** The errors of the run. */
    std::int64_t getErrorCount() const noexcept { return errorCount; }
    /** The comparisons of the run that stayed within the thresholds. */
    std::int64_t getSuccessfulComparisons() const noexcept { return successfulComparisons; }
    /** The comparisons of the run. */
    std::int64_t getComparisonCount() const noexcept { return comparisonCount; }
    /** The documents that failed, in order. */
    qel::ObjectSelection& getFailedDocuments() noexcept { return failedDocuments; }

    /** A document or a folder of documents. */
    FileReference inputFile;
    /** The screenshot, or the root of the screenshot tree. */
    qel::NativeFile outputFile;
    /** The reference image or tree; empty for no comparison. */
    qel::NativeFile referenceFile;
    /** The folder receiving the images of failed comparisons. */
    qel::NativeFile outputFailureFile;
    /** Captures per document. */
    qel::StrictlyPositiveInteger numFrames;
    /** Seconds of the document's time between two captures. */
    qel::Seconds intervalBetweenFrames;
    /** The clock's rate. */
    qel::Rational updatesPerSecond;
    /** The context of the rendered copy. */
    LocalElementRenderingContext renderingContext;

private:
    LocalElementObjectSpace space;
    std::vector<std::unique_ptr<Entry>> documents;
    std::vector<Capture> captures;
    std::int64_t currentIndex = -1;
    qel::ObjectWeakPointer projectDocument;
    std::int64_t errorCount = 0;
    std::int64_t successfulComparisons = 0;
    std::int64_t comparisonCount = 0;
    qel::ObjectSelection failedDocuments;
    juce::String finalText;
    bool lastComparisonFailed = false;
    std::uint32_t loadTimeOut = 30000;

    // Starts or continues the entry's wait; true once the time-out has passed.
    bool hasWaitedTooLong (Entry& entry);

    void addFailedDocument (Document& document);
    void writeCaptures (Document& document, const juce::File& screenshot, const juce::File& reference);
};

} // namespace vimor
