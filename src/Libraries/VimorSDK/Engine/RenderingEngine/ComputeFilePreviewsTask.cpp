// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/RenderingEngine/ComputeFilePreviewsTask.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Graphics/Buffer/ImagePreview.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
namespace
{
// Works through the files waiting in the data root directory, one at a time, and tries to give
// each a preview picture. One call of step selects a file, adds a user to it and remembers it;
// later calls wait until its user count is positive, render it through makeFilePreview or draw a
// name card, and release it. Rendering takes place in the task's own space and context, at exact
// frame times instead of the clock's. With no file left, or with previews disabled on air, the
// task pauses itself.
constexpr int framesPerPreview = 50;
// Frames 0 to 49 at 5 per second last 0.2 s each, so the picture kept is that of frame 49, at 49 /
// 5 = 9.8 s.
constexpr double previewFrameRate = 5.0;

juce::String getPreviewRelativePath (File& file)
{
    auto* root = findDataRootDirectory (&file);
    return root != nullptr ? root->getRelativePath (&file, nullptr) : file.getDataPath();
}

// Closes a section of an execution context on every way out.
struct PreviewSection
{
    PreviewSection (qel::ExecutionContext& c, const juce::String& name) : context (c) { context.beginSection (name); }
    ~PreviewSection() { context.endSection(); }
    // A copy would end the same section a second time.
    PreviewSection (const PreviewSection&) = delete;
    PreviewSection& operator= (const PreviewSection&) = delete;
    qel::ExecutionContext& context;
};
} // namespace

void ComputeFilePreviewsTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ComputeFilePreviewsTask::renderingContext, "LocalElementRenderingContext", "renderingContext");
}

ComputeFilePreviewsTask::ComputeFilePreviewsTask()
{
    qel::parentDeclaredMembers (*this);
    space.setParent (this);
    setName ("Compute File Previews");
}

ComputeFilePreviewsTask::~ComputeFilePreviewsTask()
{
    // The task may be destroyed between selecting a file and finishing it; the user added in step
    // must then be given back here. The space is emptied in the body, while the renderingContext
    // its element uses still exists.
    if (auto* current = getFile())
        current->removeUser (nullptr);
    file.set (nullptr, false);
    space.clear();
}

File* ComputeFilePreviewsTask::getFile()
{
    return qel::dynamicCast<File> (file.get());
}

bool ComputeFilePreviewsTask::initialize (juce::String&)
{
    loadRequestTime = 0xffffffffu;
    return true;
}

bool ComputeFilePreviewsTask::step (double& progression, juce::String& text)
{
    // Tested before the current file is looked at, so a file already selected keeps its user and
    // is taken up again when the task resumes.
    if (auto* configuration = findEngineConfiguration (this))
        if (configuration->general.onAir.getValue() && ! configuration->general.automaticPreviewsWhenOnAir.getValue())
        {
            text = "Automatic previews disabled (On-air)";
            status.setSuccess ({});
            qel::VolatileTransactionBuilder transaction (*this);
            setPaused (true);
            return true;
        }

    auto* root = findDataRootDirectory (this);
    if (root == nullptr)
    {
        status.setError ("Could not find data root directory");
        return true;
    }
    status.setSuccess ({});

    if (auto* current = getFile())
    {
        // A count not above 0 although step added a user is treated as a load still under way.
        // Until loadTimeOut has passed the call returns and the next one looks again; after that
        // the error is logged and the file is finished without a picture or name card.
        if (current->numUsers.getValue() <= 0)
        {
            if (juce::Time::getMillisecondCounter() - loadRequestTime < loadTimeOut)
                return true;
            qel::getExecutionContext()->error ("Time-out while trying to load file " + getPreviewRelativePath (*current));
        }
        else if (! makeFilePreview (*qel::getExecutionContext(), *current))
        {
            const auto card = makeNameCard (*current);
            qel::VolatileTransactionBuilder transaction (*current);
            graphics::storePreview (current->getPreview(), card);
        }
        {
            // The file is marked whatever the outcome, time-out and name card included. Otherwise
            // the scan below would select the same failing file again and never reach those behind
            // it.
            qel::VolatileTransactionBuilder transaction (*root);
            root->previewedFiles.add (current, true, true);
        }
        current->removeUser (nullptr);
        file.set (nullptr, false);
        return true;
    }

    auto& waiting = root->filesToPreview;
    const int count = waiting.size();
    for (int i = 0; i < count; ++i)
    {
        auto* candidate = qel::dynamicCast<File> (waiting.get (i));
        if (candidate == nullptr || root->previewedFiles.contains (candidate))
            continue;
        // Counts the entries behind this one, without checking whether they still need a preview.
        // With 4 entries and i = 1, after is 2, the text ends in "(2 files left)" and progression
        // is 2 / 4 = 0.5.
        const int after = count - 1 - i;
        text = getPreviewRelativePath (*candidate);
        if (after == 1)
            text << " (one file left)";
        else if (after > 1)
            text << " (" << juce::String (after) << " files left)";
        progression = (double) (i + 1) / (double) count;
        candidate->addUser (nullptr);
        file.set (candidate, false);
        loadRequestTime = juce::Time::getMillisecondCounter();
        return true;
    }

    text = "Not any file to preview";
    progression = 1.0;
    qel::VolatileTransactionBuilder transaction (*this);
    setPaused (true);
    return true;
}

// Returns false when no picture could be made, upon which step stores a name card instead. Once
// the element has joined the space, each way out clears the space, so the next file starts with an
// empty one.
bool ComputeFilePreviewsTask::makeFilePreview (qel::ExecutionContext& context, File& previewed)
{
    const auto relativePath = getPreviewRelativePath (previewed);
    PreviewSection section (context, "Making screenshot of file " + relativePath);

    auto* directory = previewed.getParentFile();
    auto* root = findDataRootDirectory (&previewed);
    if (directory == nullptr || root == nullptr || root->getRelativePath (directory, nullptr) == "Standard Pack/Visualizer")
        return false;

    auto* element = createPreviewLayerGenerator (previewed, false, nullptr);
    if (element == nullptr)
        if (auto* document = qel::dynamicCast<Document> (&previewed))
            if (auto* content = qel::dynamicCast<LayerGenerator> (document->content.get()))
                element = cloneElement (*content, nullptr);
    // The document's content is cloned because the space deletes its root when cleared; the
    // document keeps its own.
    if (element == nullptr)
        return false;

    renderingContext.document.set (nullptr, false);
    auto& frame = renderingContext.frameInformation;
    // Set before the element joins, so that initialisation finds frame 0 and not frame 49 left by
    // the previous file.
    frame.setFrame (0, previewFrameRate);
    space.addElement (*element, nullptr, true);
    auto* generator = qel::dynamicCast<LayerGenerator> (element);
    if (generator == nullptr)
    {
        space.clear();
        return false;
    }
    auto* graphicsContext = generator->getGraphicsContext();
    if (graphicsContext != nullptr)
        graphicsContext->resetRenderState();

    Texture* texture = nullptr;
    for (int i = 0; i < framesPerPreview; ++i)
    {
        // Every frame is updated in order, so content that builds up over time has advanced by the
        // last one; the texture of that last frame is the one encoded.
        frame.setFrame (i, previewFrameRate);
        generator->update (frame);
        texture = generator->getTexture();
    }
    if (texture == nullptr || graphicsContext == nullptr)
    {
        context.error ("Failed to render the preview of " + relativePath);
        space.clear();
        return false;
    }

    juce::String message;
    const auto resolution = generator->getResolution();
    const auto picture = encodeTextureToImage (*graphicsContext, texture, generator->getRenderingGamma(), (int) resolution.x, (int) resolution.y, false, message);
    if (! picture.isValid())
    {
        context.error ("Could not encode texture");
        space.clear();
        return false;
    }
    graphics::storePreview (image, picture);
    {
        qel::VolatileTransactionBuilder transaction (previewed);
        graphics::storePreview (previewed.getPreview(), picture);
    }
    space.clear();
    return true;
}

juce::Image ComputeFilePreviewsTask::makeNameCard (File& named)
{
    // The image is created without clearing its pixels, so the opaque fill must come before the
    // text.
    juce::Image card (juce::Image::ARGB, 320, 180, false);
    juce::Graphics g (card);
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xffff0000));
    g.setFont (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain));
    g.drawText (named.getFriendlyName(), card.getBounds(), juce::Justification::centred, false);
    return card;
}

} // namespace vimor
