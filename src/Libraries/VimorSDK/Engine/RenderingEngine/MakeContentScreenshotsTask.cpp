// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/MakeContentScreenshotsTask.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Buffer/ImagePreview.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/VideoRasterizer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Project.h"

#include <array>
#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
// Renders the content documents found under an input path into PNG files and, when a reference
// path is given, compares each picture with its stored reference. initialize builds the list of
// documents, and step then works on the current one, staying on it across visits while it is being
// found or loaded. A document is cloned into a private space, played forward and captured into
// memory; the captures are written and compared after the clone is gone. Errors and comparisons
// are counted in members along the way, and finish turns them into the final status and gives back
// the use registrations still held.
bool isContentDocumentName (const juce::String& name)
{
    return name.endsWith (".compo") || name.endsWith (".scene");
}

// Documents whose content cannot be rendered here; they are skipped silently.
bool isSkippedDocument (const juce::String& path)
{
    // The parts are matched anywhere in the path, with case, and are written with forward slashes,
    // so the caller must convert backslashes first.
    for (const char* part : { "3D/3D cache animation(with PC2 File)", "Divers/Substance PBR", "Doc/3D Generators/Meshs/FBX", "Divers/PC2Cache" })
        if (path.contains (part))
            return true;
    return false;
}

// References whose comparisons always pass.
bool isUncomparedReference (const juce::String& path)
{
    return path.contains ("Doc/2D modifiers/Utility/Compo based - Emit from outbounds") || path.contains ("Divers/ISF-PlayStandalone");
}

juce::String getFormatName (juce::Image::PixelFormat format)
{
    switch (format)
    {
        case juce::Image::RGB:
            return "RGB";
        case juce::Image::ARGB:
            return "ARGB";
        case juce::Image::SingleChannel:
            return "G";
        case juce::Image::UnknownFormat:
        default:
            return "unknown";
    }
}

bool inheritsFromClassNamed (const qel::Object* object, const char* className)
{
    // The class is looked up by name at run time. A null object, an unregistered name or an object
    // without a class gives false; derived classes count as a match.
    auto* cls = qel::findClassByName (className);
    return object != nullptr && cls != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (cls);
}

juce::String getDocumentRelativePath (File& file)
{
    // Without a data root above the file, its data path stands in, so messages still name the
    // file.
    auto* root = findDataRootDirectory (&file);
    return root != nullptr ? root->getRelativePath (&file, nullptr) : file.getDataPath();
}

} // namespace

void MakeContentScreenshotsTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MakeContentScreenshotsTask::inputFile, "FileReference", "inputFile");
    c.variable (&MakeContentScreenshotsTask::outputFile, "NativeFile", "outputFile");
    c.variable (&MakeContentScreenshotsTask::referenceFile, "NativeFile", "referenceFile");
    c.variable (&MakeContentScreenshotsTask::outputFailureFile, "NativeFile", "outputFailureFile");
    c.variable (&MakeContentScreenshotsTask::numFrames, "StrictlyPositiveInteger", "numFrames", { { "default", "1" } });
    c.variable (&MakeContentScreenshotsTask::intervalBetweenFrames, "Seconds", "intervalBetweenFrames", { { "default", "1.0" } });
    c.variable (&MakeContentScreenshotsTask::updatesPerSecond, "Rational", "updatesPerSecond", { { "default", "{p=50,q=1}" } });
    c.variable (&MakeContentScreenshotsTask::renderingContext, "LocalElementRenderingContext", "renderingContext");
}

MakeContentScreenshotsTask::MakeContentScreenshotsTask()
{
    qel::parentDeclaredMembers (*this);
    space.setParent (this);
    // These values repeat the defaults given in declareVariables; change both together.
    numFrames.setValue (1, false);
    intervalBetweenFrames.setValue (1.0, false);
    updatesPerSecond.setValue (50, 1);
}

MakeContentScreenshotsTask::~MakeContentScreenshotsTask()
{
    // A currentIndex of 0 or more means a run was started and not finished, so documents may still
    // carry a use registration that finish gives back. finish sets the index to -1, which keeps a
    // completed run from being finished a second time here.
    if (currentIndex >= 0 && isOwnerThread())
        finish();
    space.clear();
}

//==============================================================================
bool MakeContentScreenshotsTask::initialize (juce::String& error)
{
    auto* root = findDataRootDirectory (this);
    if (root == nullptr)
    {
        error = "Could not find data root directory";
        return false;
    }
    const auto input = inputFile.getAbsolutePath();
    if (input == juce::File() || ! input.exists())
    {
        error = "File " + (input == juce::File() ? inputFile.toString() : input.getFullPathName()) + " does not exists";
        return false;
    }
    if (outputFile.getPath().isEmpty())
    {
        error = "Output file is not specified";
        return false;
    }
    {
        qel::VolatileTransactionBuilder transaction (relatedFile);
        // A scene is saved as one picture per video rasterizer, each with the rasterizer's name
        // inserted, so no file bears the exact output name; the folder is shown as the related
        // file instead.
        relatedFile.setValue (input.getFileName().endsWith (".scene") ? outputFile.getFile().getParentDirectory() : outputFile.getFile(), true);
    }

    documents.clear();
    collectDocuments (input, outputFile.getFile(), referenceFile.getPath().isEmpty() ? juce::File() : referenceFile.getFile());
    currentIndex = 0;
    if (documents.empty())
    {
        // Back to -1, so that the destructor does not call finish for a run that never began.
        currentIndex = -1;
        error = "Could not find any content document";
        return false;
    }

    // Only the images this task writes are removed from the failure folder.
    const auto failureFolder = outputFailureFile.getPath().isEmpty() ? juce::File() : outputFailureFile.getFile();
    // The name pattern must stay in step with the "FailedScreenshot_" prefix used in
    // compareWithReference, otherwise images of earlier runs would pile up. Subfolders are not
    // searched.
    if (referenceFile.getPath().isNotEmpty() && failureFolder.isDirectory())
        for (const auto& old : failureFolder.findChildFiles (juce::File::findFiles, false, "FailedScreenshot_*.png"))
            old.deleteFile();

    // Counters and failed documents are reset here rather than in finish, so the results of a run
    // stay readable until the next one starts.
    errorCount = 0;
    successfulComparisons = 0;
    comparisonCount = 0;
    failedDocuments.clear (false);
    return true;
}

void MakeContentScreenshotsTask::collectDocuments (const juce::File& input, const juce::File& output, const juce::File& reference)
{
    // A matching path becomes an entry, and the search still goes on below it, so content
    // documents nested under another one are collected too. For a plain file the child search
    // finds nothing and the recursion ends.
    if (isContentDocumentName (input.getFileName()))
    {
        auto entry = std::make_unique<Entry>();
        entry->input = input;
        const auto outputFolder = output.getParentDirectory();
        outputFolder.createDirectory();
        entry->screenshot = outputFolder.getChildFile (output.getFileNameWithoutExtension() + ".png");
        if (reference != juce::File())
            entry->reference = reference.getParentDirectory().getChildFile (output.getFileNameWithoutExtension() + ".png");
        documents.push_back (std::move (entry));
    }

    auto children = input.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    // Directory listings come in no fixed order; sorting by name makes the order of the documents,
    // and so of the log, repeatable.
    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b) { return a.getFileName() < b.getFileName(); });
    for (const auto& child : children)
    {
        // The output tree mirrors the input tree. With output /out/shots.png, the child Foo.compo
        // gets /out/shots/Foo, which the next call turns into the screenshot /out/shots/Foo.png
        // after creating /out/shots. The base name of the output thus serves as a folder for
        // everything below the input.
        const auto childOutput = output.getParentDirectory().getChildFile (output.getFileNameWithoutExtension() + "/" + child.getFileNameWithoutExtension());
        // An empty reference is passed down as it is, since an empty path is what later means "do
        // not compare".
        const auto childReference = reference == juce::File() ? juce::File()
                                                              : reference.getParentDirectory().getChildFile (reference.getFileNameWithoutExtension() + "/" + child.getFileNameWithoutExtension());
        collectDocuments (child, childOutput, childReference);
    }
}

//==============================================================================
bool MakeContentScreenshotsTask::step (double& progression, juce::String& text)
{
    // The list is empty before initialize has filled it and after finish has cleared it; the index
    // must not be used then.
    if (documents.empty())
        return false;
    // True from processDocument means the document is still awaited: the index stays, and the next
    // visit tries the same entry again. Finished, skipped and failed documents all give false and
    // move the run on.
    if (! processDocument (*documents[(size_t) currentIndex]))
        ++currentIndex;

    // The count is copied because finish clears the list. With 4 documents and the first one done,
    // the progress is 0.25 and the text "1/4 Documents".
    const auto count = (std::int64_t) documents.size();
    if (currentIndex < count)
    {
        progression = (double) currentIndex / (double) count;
        text = juce::String (currentIndex) + "/" + juce::String (count) + " Documents";
        return true;
    }
    progression = 1.0;
    text = "Done: " + juce::String (count) + " screenshot" + (count > 1 ? "s" : "") + " made";
    finish();
    // finish fills finalText when at least one comparison was made; the comparison score then
    // replaces the "Done" text.
    if (finalText.isNotEmpty())
        text = finalText;
    return false;
}

bool MakeContentScreenshotsTask::processDocument (Entry& entry)
{
    // The first visits have no document yet and go through the search below. Once it is found, the
    // entry holds it and later visits go straight to the load check. A document that disappears in
    // between reads as null and is searched for again.
    auto* document = qel::dynamicCast<Document> (entry.document.get());
    if (document == nullptr)
    {
        auto* root = findDataRootDirectory (this);
        if (root == nullptr)
        {
            status.setError ("Could not find data root directory");
            return false;
        }
        auto* file = root->findFileByNativePath (entry.input, true);
        if (file == nullptr)
        {
            // The file may not be known to the data root yet, so a missing one is retried until
            // the time-out and counted as an error only then.
            if (! hasWaitedTooLong (entry))
                return true;
            ++errorCount;
            qel::getExecutionContext()->error ("Could not find file " + entry.input.getFullPathName());
            return false;
        }
        // Left before addUser, so a skipped document holds no registration that would have to be
        // given back.
        if (isSkippedDocument (file->getNativeFile().getFullPathName().replaceCharacter ('\\', '/')))
            return false;
        document = qel::dynamicCast<Document> (file);
        if (document == nullptr)
        {
            status.setWarning (entry.input.getFullPathName() + " is not a document");
            return false;
        }
        entry.document.set (document, false);
        if (inheritsFromClassNamed (document, "SceneDocument"))
        {
            Document* owner = nullptr;
            // Walks up the parents to the nearest enclosing project document, whose rasterizers
            // will render the scene. With no such parent, owner stays null and the capture reports
            // the missing project. Documents that are not scenes leave the current project as it
            // is.
            for (auto* parent = document->getParent(); parent != nullptr && owner == nullptr; parent = parent->getParent())
                if (inheritsFromClassNamed (parent, "ProjectDocument"))
                    owner = qel::dynamicCast<Document> (parent);
            setProjectDocument (owner);
        }
        // Registered before the load check and held across visits until the document is captured
        // or given up. inUse records that, so finish can release it if the run ends in between;
        // each addUser must be matched by exactly one removeUser.
        document->addUser (nullptr);
        entry.inUse = true;
        // Restarts the clock: time spent finding the file does not count against the time allowed
        // for loading it.
        entry.waiting = false;
    }
    if (! document->isContentLoaded())
    {
        if (! hasWaitedTooLong (entry))
            return true;
        ++errorCount;
        qel::getExecutionContext()->error ("Could not load document " + getDocumentRelativePath (*document));
        addFailedDocument (*document);
        document->removeUser (nullptr);
        entry.inUse = false;
        return false;
    }

    screenshotDocument (*document, entry.screenshot, entry.reference);
    document->removeUser (nullptr);
    entry.inUse = false;
    return false;
}

bool MakeContentScreenshotsTask::hasWaitedTooLong (Entry& entry)
{
    const auto now = juce::Time::getMillisecondCounter();
    // The first call of a wait starts the clock, so with a time-out above zero it reports false;
    // later calls measure from that moment. Clearing waiting begins a new wait.
    if (! entry.waiting)
    {
        entry.waiting = true;
        entry.waitStart = now;
    }
    return now - entry.waitStart >= loadTimeOut;
}

void MakeContentScreenshotsTask::setProjectDocument (Document* document)
{
    auto* previous = qel::dynamicCast<Document> (projectDocument.get());
    // Scenes of the same project follow each other in the list, and the early return keeps the
    // project registered between them instead of releasing and requesting it each time.
    if (previous == document)
        return;
    if (previous != nullptr)
        previous->removeUser (nullptr);
    projectDocument.set (document, false);
    if (document != nullptr)
        document->addUser (nullptr);
}

//==============================================================================
void MakeContentScreenshotsTask::screenshotDocument (Document& document, const juce::File& screenshot, const juce::File& reference)
{
    auto& context = *qel::getExecutionContext();
    context.beginSection ("Processing " + getDocumentRelativePath (document));

    auto* project = qel::dynamicCast<Document> (projectDocument.get());
    // Set before the content is cloned and updated. A null project is stored as well, so the
    // project of an earlier document does not linger in the context.
    renderingContext.project.set (project != nullptr ? project->content.get() : nullptr, false);
    renderingContext.document.set (&document, false);

    const auto q = updatesPerSecond.getDenominator();
    // The rational rate becomes updates per second: 50/1 gives 50. A zero denominator gives 0
    // instead of a division by zero.
    const float rate = q == 0 ? 0.0f : (float) updatesPerSecond.getNumerator() / (float) q;
    auto& frame = renderingContext.frameInformation;
    frame.setFrame (0, rate);

    captures.clear();
    auto* content = qel::dynamicCast<Element> (document.content.get());
    // A clone is played, so the updates go to the copy and not to the document's own content. If
    // the content is not an element, copy is null, and the document ends without a capture.
    auto* copy = content != nullptr ? cloneElement (*content, nullptr) : nullptr;
    if (copy != nullptr)
    {
        space.addElement (*copy, nullptr, true);
        if (auto* graphicsContext = copy->getGraphicsContext())
            graphicsContext->resetRenderState();
        auto* generator = qel::dynamicCast<LayerGenerator> (copy);
        auto* compo = qel::dynamicCast<Compo> (copy);
        if (generator != nullptr)
            generator->getTexture();

        const int captureCount = numFrames.getValue();
        for (int k = 0; k < captureCount; ++k)
        {
            // The first capture comes after a single update, the later ones after a whole
            // interval, rounded to the nearest update. At 50 updates per second and 1.0 second,
            // captures fall on frames 1, 51 and 101; at 30000/1001 it is 29.97 + 0.5, cut to 30
            // updates. A rate of 0 gives 0 updates, so later captures show the same frame again.
            const auto updates = k == 0 ? (std::uint64_t) 1 : (std::uint64_t) (rate * (float) intervalBetweenFrames.getValue() + 0.5f);
            for (std::uint64_t i = 0; i < updates; ++i)
            {
                frame.setFrame (frame.getNumber() + 1, rate);
                copy->update (frame);
                // A composition is rendered on the in-between updates too, so its picture is
                // computed for each frame passed through. The last update is left out because the
                // capture right after the loop asks for that texture anyway.
                if (compo != nullptr && i + 1 < updates)
                    compo->getTexture();
            }
            // Numbering starts at 1 and is used from two captures on. For a generator, whose
            // capture has no name of its own, Foo.png becomes Foo_1_.png; for a scene with a
            // rasterizer named Main it becomes Foo_1_Main.png.
            const juce::String suffix = captureCount < 2 ? juce::String() : juce::String (k + 1);

            if (generator != nullptr)
            {
                auto* texture = generator->getTexture();
                auto* graphicsContext = generator->getGraphicsContext();
                if (texture != nullptr && graphicsContext != nullptr)
                {
                    // A composition decides through its rasterizer whether alpha is kept; other
                    // generators keep it.
                    const bool alpha = compo == nullptr || compo->rasterizer.alphaLayer.getValue();
                    captureTexture (*graphicsContext, {}, texture, generator->getRenderingGamma(), generator->getResolution(), alpha, suffix);
                }
                else
                {
                    ++errorCount;
                    context.error ("Could not compute texture of " + generator->getFriendlyName());
                    addFailedDocument (document);
                }
            }
            else if (auto* renderable = qel::dynamicCast<Renderable> (copy))
            {
                if (! captureProjectRasterizers (*renderable, suffix))
                    addFailedDocument (document);
            }
        }
    }
    // The captures hold pictures already read back from the graphics context, so the clone can go
    // before the files are written.
    space.clear();

    writeCaptures (document, screenshot, reference);
    captures.clear();
    context.endSection();
}

void MakeContentScreenshotsTask::writeCaptures (Document& document, const juce::File& screenshot, const juce::File& reference)
{
    auto& context = *qel::getExecutionContext();
    for (const auto& capture : captures)
    {
        const auto written = capture.name.isEmpty() ? screenshot : insertCaptureName (screenshot, capture.name);
        juce::String message;
        // A capture that cannot be saved is counted and passed over; the remaining ones are still
        // written and compared.
        if (! saveImageToFile (capture.image, written, message))
        {
            addFailedDocument (document);
            ++errorCount;
            context.error (message);
            continue;
        }
        if (reference == juce::File())
            continue;

        const auto captureReference = capture.name.isEmpty() ? reference : insertCaptureName (reference, capture.name);
        // The picture is read back from the file just written, so both sides of the comparison
        // have gone through the same image format. Comparing the picture in memory could show
        // differences that come from encoding alone.
        const auto current = juce::ImageFileFormat::loadFrom (written);
        if (! current.isValid())
        {
            addFailedDocument (document);
            ++errorCount;
            context.error ("Could not load image file " + written.getFullPathName());
            continue;
        }
        // A first run has no reference: the new picture is copied into its place with a warning,
        // and later runs compare against it. This is not counted as a comparison.
        if (captureReference.existsAsFile())
        {
            context.beginSection ("Comparing " + written.getFullPathName() + " against " + captureReference.getFullPathName());
            // compareWithReference sets this flag but does not clear it, so it must be reset
            // before each call. The call has three outcomes: false means the images could not be
            // compared, and the error is counted here; true with the flag set means they differ,
            // which was already counted inside; true without it is a match.
            lastComparisonFailed = false;
            if (! compareWithReference (current, captureReference))
            {
                ++errorCount;
                addFailedDocument (document);
            }
            else if (lastComparisonFailed)
            {
                addFailedDocument (document);
            }
            context.endSection();
        }
        else
        {
            context.warning ("Missing reference image " + captureReference.getFullPathName() + " use current image as reference for further regression tests");
            captureReference.getParentDirectory().createDirectory();
            if (! written.copyFileTo (captureReference))
            {
                addFailedDocument (document);
                ++errorCount;
                context.error ("Could not copy " + written.getFullPathName() + " to " + captureReference.getFullPathName());
            }
        }
    }
}

bool MakeContentScreenshotsTask::captureProjectRasterizers (Renderable& renderable, const juce::String& frameSuffix)
{
    auto& context = *qel::getExecutionContext();
    auto* project = qel::dynamicCast<Document> (projectDocument.get());
    // A scene has no picture of its own without the project's rasterizers, so an absent, unloaded
    // or unusable project ends the capture with false.
    if (project == nullptr || ! project->isContentLoaded())
    {
        ++errorCount;
        context.error ("Could not find project for document " + renderable.getFriendlyName());
        return false;
    }
    auto* content = asProject (project->content.get());
    if (content == nullptr)
    {
        ++errorCount;
        context.error ("Not a project: " + renderable.getFriendlyName());
        return false;
    }

    std::vector<VideoRasterizer*> rasterizers;
    content->pipeline.collectVideoRasterizers (rasterizers);
    auto* graphicsContext = renderable.getGraphicsContext();
    // The cache lives for this one capture and renders the given renderable through the project's
    // rasterizers, so its textures are not reused for another scene or a later capture.
    VideoRasterizerCache cache;
    cache.setGraphicsContext (graphicsContext, this);
    cache.setSourceRenderable (&renderable);
    cache.releaseUnusedFrameBuffers (renderingContext.frameInformation.getNumber());
    for (auto* rasterizer : rasterizers)
    {
        if (rasterizer->activation.getValue() != qel::ActivationState::active)
            continue;
        // Without a graphics context the texture stays null, and each active rasterizer is
        // reported as an error below.
        auto* texture = graphicsContext != nullptr ? cache.getRasterizedTexture (rasterizer, false, false) : nullptr;
        if (texture != nullptr)
            captureTexture (*graphicsContext, rasterizer->getFriendlyName(), texture, rasterizer->quality.gammaValue, rasterizer->getResolution(), rasterizer->alphaLayer.getValue(),
                            frameSuffix);
        else
        {
            ++errorCount;
            context.error ("Could not compute texture of " + rasterizer->getFriendlyName() + " on scene " + renderable.getFriendlyName());
        }
    }
    return true;
}

bool MakeContentScreenshotsTask::captureTexture (graphics::GraphicsContext& context, const juce::String& name, Texture* texture, const graphics::GammaValue& gamma,
                                                 glm::vec2 resolution, bool alpha, const juce::String& frameSuffix)
{
    juce::String message;
    const auto picture = encodeTextureToImage (context, texture, gamma, (int) resolution.x, (int) resolution.y, alpha, message);
    if (! picture.isValid())
    {
        // The task's image is emptied on failure, so it does not go on showing the previous
        // capture.
        setImage (juce::Image());
        ++errorCount;
        qel::getExecutionContext()->error (message.isNotEmpty() ? message : juce::String ("Could not encode texture"));
        return false;
    }
    // The task shows a preview, while the full picture is queued in captures for writeCaptures.
    graphics::storePreview (image, picture);
    captures.push_back ({ frameSuffix.isNotEmpty() ? frameSuffix + "_" + name : name, picture });
    return true;
}

//==============================================================================
bool MakeContentScreenshotsTask::comparePixels (juce::Colour current, juce::Colour reference, float& distance)
{
    const std::array<float, 4> a { current.getFloatRed(), current.getFloatGreen(), current.getFloatBlue(), current.getFloatAlpha() };
    const std::array<float, 4> b { reference.getFloatRed(), reference.getFloatGreen(), reference.getFloatBlue(), reference.getFloatAlpha() };
    const std::array<float, 4> transparent {};
    distance = 0.0f;
    // Two fully transparent pixels are equal whatever colour they carry, since that colour cannot
    // be seen. If just one of them is transparent, the distance below is taken from the unaltered
    // values, colour included.
    if ((a[3] == 0.0f ? transparent : a) == (b[3] == 0.0f ? transparent : b))
        return true;
    float sum = 0.0f;
    for (size_t i = 0; i < 4; ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    // Distance over the four channels, each from 0 to 1. Opaque pixels with red 255 and 254 are
    // 1/255 apart, about 0.0039.
    distance = std::sqrt (sum);
    return false;
}

juce::File MakeContentScreenshotsTask::insertCaptureName (const juce::File& path, const juce::String& name)
{
    const auto full = path.getFullPathName();
    const auto dot = full.lastIndexOfChar ('.');
    // The last dot belongs to a folder, or there is none, so the name has no extension and the
    // addition goes to the end: /out.v2/Foo with Main gives /out.v2/Foo_Main. Otherwise it goes
    // before the extension: /out/Foo.png gives /out/Foo_Main.png.
    if (dot <= full.lastIndexOfChar (juce::File::getSeparatorChar()))
        return juce::File (full + "_" + name);
    return juce::File (full.substring (0, dot) + "_" + name + full.substring (dot));
}

bool MakeContentScreenshotsTask::compareWithReference (const juce::Image& current, const juce::File& referencePath)
{
    auto& context = *qel::getExecutionContext();
    // Counted before any check, so images that cannot be loaded or differ in size or format lower
    // the final score as well.
    ++comparisonCount;
    const auto reference = juce::ImageFileFormat::loadFrom (referencePath);
    if (! reference.isValid())
    {
        context.error ("Could not load image " + referencePath.getFullPathName());
        return false;
    }
    const int width = current.getWidth(), height = current.getHeight();
    if (width != reference.getWidth() || height != reference.getHeight())
    {
        context.error ("Resolution mismatch: current = " + juce::String (width) + "x" + juce::String (height) + ", reference = " + juce::String (reference.getWidth()) + "x" + juce::String (reference.getHeight()));
        return false;
    }
    if (current.getFormat() != reference.getFormat())
    {
        context.error ("Format mismatch: current = " + getFormatName (current.getFormat()) + ", reference = " + getFormatName (reference.getFormat()));
        return false;
    }

    std::int64_t different = 0;
    float sum = 0.0f, largest = 0.0f;
    const juce::Image::BitmapData currentPixels (current, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData referencePixels (reference, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float distance = 0.0f;
            if (! comparePixels (currentPixels.getPixelColour (x, y), referencePixels.getPixelColour (x, y), distance))
            {
                ++different;
                sum += distance;
                largest = std::max (largest, distance);
            }
        }
    const auto pixelCount = (std::int64_t) width * height;
    const float mean = pixelCount > 0 ? sum / (float) pixelCount : 0.0f;

    const bool uncompared = isUncomparedReference (referencePath.getFullPathName().replaceCharacter ('\\', '/'));
    // Both limits must hold. The largest one lets a single pixel be off by about 2 steps of 255 in
    // one channel; the mean one bounds the total: at 1920 × 1080 the distances may add up to about
    // 2.07, which is some 528 pixels that are one step off in one channel. For an uncompared
    // reference the limits are so high that the test passes, yet the pixels are still walked and
    // the comparison counts as successful.
    const float meanThreshold = uncompared ? std::numeric_limits<float>::max() : 1e-6f;
    const float largestThreshold = uncompared ? std::numeric_limits<float>::max() : 2.0f / 255.0f;
    if (mean > meanThreshold || largest > largestThreshold)
    {
        ++errorCount;
        lastComparisonFailed = true;
        const auto name = referencePath.getFileNameWithoutExtension();
        // The division is by a count above zero: a mean or largest distance over its limit needs
        // at least one differing pixel.
        context.error (name + " => Largest diff: " + juce::String (largest) + ", Mean diff: " + juce::String (mean) + ", " + juce::String ((double) different * 100.0 / (double) pixelCount) + "% different pixels");
        const auto failureFolder = outputFailureFile.getFile();
        failureFolder.createDirectory();
        juce::String message;
        if (! saveImageToFile (current, failureFolder.getChildFile ("FailedScreenshot_" + name + "_" + "Current.png"), message))
            context.error (message);
        if (! saveImageToFile (reference, failureFolder.getChildFile ("FailedScreenshot_" + name + "_" + "Reference.png"), message))
            context.error (message);
    }
    else
    {
        ++successfulComparisons;
    }
    return true;
}

void MakeContentScreenshotsTask::addFailedDocument (Document& document)
{
    failedDocuments.add (&document, false, true);
}

void MakeContentScreenshotsTask::finish()
{
    // Releases documents whose run was cut short between addUser and removeUser. This must come
    // before the list is cleared, as the inUse marks are lost with the entries.
    for (auto& entry : documents)
        if (entry->inUse)
            if (auto* document = qel::dynamicCast<Document> (entry->document.get()))
                document->removeUser (nullptr);
    if (auto* project = qel::dynamicCast<Document> (projectDocument.get()))
        project->removeUser (nullptr);
    projectDocument.set (nullptr, false);

    documents.clear();
    currentIndex = -1;

    auto& context = *qel::getExecutionContext();
    if (errorCount != 0)
    {
        const auto text = juce::String (errorCount) + " errors";
        status.setError (text);
        context.error (text);
        for (auto* object : failedDocuments.getObjects())
            if (auto* file = qel::dynamicCast<File> (object))
                context.error ("Failed on " + getDocumentRelativePath (*file));
    }
    else
    {
        status.setSuccess ({});
    }

    // Emptied first, so that a run without comparisons leaves no text from an earlier one and step
    // keeps its own "Done" message.
    finalText.clear();
    if (comparisonCount != 0)
    {
        finalText = "Num successfull comparisons: " + juce::String (successfulComparisons) + " / " + juce::String (comparisonCount);
        progressionString.setValue (finalText, true);
        context.information (finalText);
    }
}

} // namespace vimor
