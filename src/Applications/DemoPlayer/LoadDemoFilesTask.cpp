// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/LoadDemoFilesTask.h"

#include "Applications/DemoPlayer/EmbeddedImageLayerGenerator.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/ScopedErrorCapture.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/MediaDirectories.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Element/Bank.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

namespace vimor
{
// Builds the loading screen, lists the files the show needs, then loads them one per step.
// initialize() finds the media directory, puts the loading composition in an unsaved document,
// opens the show's document and walks its composition with the visitor, which fills filesToLoad.
// step() goes through that list with numLoaded as its position and writes the ratio to the
// progress parameter, if the loading composition has one. initialize() must succeed before step()
// is called, as it fills the list and resets the position.
bool ListAllFilesToLoadVisitor::shouldVisitInactiveElement (Element&)
{
    return true;
}

void ListAllFilesToLoadVisitor::visitAnyElement (Element& element)
{
    // An element without a file reference, or one whose reference resolves to no file, adds
    // nothing and does not stop the visit.
    if (auto* reference = findFileReference (element))
        if (auto* file = reference->resolveFile (true).get())
            files.add (file, true, true);
}

qel::Percentage* findLoadingParameter (Compo& compo)
{
    auto* bankClass = qel::findClassByName ("ParameterBank");
    if (bankClass == nullptr)
        return nullptr;
    auto* tools = dynamic_cast<qel::ObjectOwnedVector*> (compo.findVariable ("tools"));
    if (tools == nullptr)
        return nullptr;
    for (int i = 0; i < tools->size(); ++i)
    {
        auto* bank = dynamic_cast<Bank*> (tools->getElement (i));
        // Classes derived from "ParameterBank" count too, as the test is on inheritance and not on
        // the exact class.
        if (bank == nullptr || ! bank->getClass()->inheritsFrom (bankClass))
            continue;
        auto& items = bank->getItems();
        for (int j = 0; j < items.size(); ++j)
            if (auto* item = items.getElement (j))
                if (auto* value = dynamic_cast<qel::Percentage*> (item->findVariable ("value")))
                    return value;
    }
    return nullptr;
}

MediaDirectory* findMediaDirectory (DataRootDirectory& root, const juce::String& name)
{
    root.mediaDirectories.ensureIsUpToDate();
    // The cast turns a child of another type into null, so callers handle it like a missing
    // directory.
    return dynamic_cast<MediaDirectory*> (root.mediaDirectories.findChildByName (name));
}

//==============================================================================
void LoadDemoFilesTask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoadDemoFilesTask::loadingCompoFile, "NativeFile", "loadingCompoFile");
    c.variable (&LoadDemoFilesTask::demoCompoFile, "NativeFile", "demoCompoFile");
    // Each type string names the class matching the member's C++ type, so the two must be changed
    // together.
    c.variable (&LoadDemoFilesTask::mediaDirectory, "NativeFile", "mediaDirectory");
    c.variable (&LoadDemoFilesTask::monitorResolution, "IVector2d", "monitorResolution");
    c.variable (&LoadDemoFilesTask::defaultLoadingBarSize, "WeakPointer(HorizontalCanvasValue)", "defaultLoadingBarSize");
}

LoadDemoFilesTask::LoadDemoFilesTask()
{
    setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

namespace loadDemoFilesTask
{
/** A new object of the class named name, of type T; null (nothing kept) when there is none. */
template <class T>
T* create (const char* name)
{
    auto* cls = qel::findClassByName (name);
    auto* object = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (auto* typed = dynamic_cast<T*> (object))
        return typed;
    // An object that is not a T is released here, because the caller receives only null and could
    // not do it.
    if (object != nullptr)
        object->releaseReference();
    return nullptr;
}

/** A layer of a uniform generator of colour (8-bit components) placed at (0.5, 0.64), of width
    and height pixels; its width, or null when the placement classes are missing (the layer then
    covers its canvas, so it is left out). */
HorizontalCanvasValue* addBar (Compo& compo, juce::Colour colour, double width, double height)
{
    auto* generator = create<LayerGenerator> ("UniformLayerGenerator");
    if (generator == nullptr)
        return nullptr;
    if (auto* color = dynamic_cast<qel::ColorWithAlpha*> (generator->findVariable ("color")))
        color->setColour (colour);
    auto* layer = Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement"));
    // Each lookup yields null when the one before it did, so testing the three ends of the chain
    // below is enough: scalePointer implies placement, and widthValue implies scale and size.
    auto* renderer = dynamic_cast<Placement2dLayerRenderer*> (layer->getRenderer());
    auto* placement = renderer != nullptr ? renderer->placement.get() : nullptr;
    auto* scale = placement != nullptr ? create<qel::Object> ("SizePlacement2dScale") : nullptr;
    auto* scalePointer = placement != nullptr ? dynamic_cast<qel::ObjectOwnedPointer*> (placement->findVariable ("scale")) : nullptr;
    auto* size = scale != nullptr ? scale->findVariable ("size") : nullptr;
    auto* widthValue = size != nullptr ? dynamic_cast<HorizontalCanvasValue*> (size->findVariable ("width")) : nullptr;
    auto* heightValue = size != nullptr ? dynamic_cast<CanvasValue*> (size->findVariable ("height")) : nullptr;
    if (scalePointer == nullptr || widthValue == nullptr || heightValue == nullptr)
    {
        // The placement does not hold the scale until scalePointer is set further down, so
        // releasing the layer alone would leak it.
        if (scale != nullptr)
            scale->releaseReference();
        layer->releaseReference();
        return nullptr;
    }
    // Nothing is added to compo before all parts are known to exist, so a failed call leaves the
    // composition as it was.
    compo.renderables.append (layer, true);
    if (auto* position = dynamic_cast<Canvas2dPosition*> (placement->findVariable ("position")))
        position->setVector ({ 0.5f, 0.64f });
    // Unlinked before the sizes are set, since width and height have to differ: the progress bar
    // starts 0 pixels wide and 24 high.
    if (auto* linked = dynamic_cast<qel::Boolean*> (size->findVariable ("linked")))
        linked->setValue (false, true);
    scalePointer->set (scale, true);
    // The pixel sizes come last, once layer and scale are attached, so that they are converted
    // against compo's canvas.
    widthValue->setPixelValue (width);
    heightValue->setPixelValue (height);
    return widthValue;
}
} // namespace loadDemoFilesTask

Compo* LoadDemoFilesTask::buildLoadingCompo()
{
    auto* logo = new EmbeddedImageLayerGenerator();
    logo->resource.setValue ("madewithvimor.png", true);
    auto* logoLayer = Layer::createLayer (logo, qel::findClassByName ("Parametric2dPlacement"));

    auto* compo = loadDemoFilesTask::create<Compo> ("Compo");
    if (compo == nullptr)
    {
        // The logo's layer was created first and belongs to no composition yet, so it has to be
        // released here.
        logoLayer->releaseReference();
        return nullptr;
    }
    compo->rasterizer.alphaLayer.setValue (false, true);
    compo->rasterizer.quality.gammaValue.setValue (2.2);
    compo->rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
    // The bars' pixel sizes are converted against the canvas known when they are set: the
    // monitor's, not the default resolution.
    compo->rasterizer.resolution.setResolution (monitorResolution.getVector());
    compo->renderables.append (logoLayer, true);
    // The dark track goes in before the white bar, which shares its position and starts at width
    // 0. Its 400 pixels match the factor in LoadDemoShadersTask::showProgress(): with another
    // value the full bar would no longer fill the track.
    loadDemoFilesTask::addBar (*compo, juce::Colour (25, 25, 25), 400.0, 24.0);
    // Without the bar the composition is still returned with its logo, and defaultLoadingBarSize
    // is left unset.
    if (auto* bar = loadDemoFilesTask::addBar (*compo, juce::Colour (255, 255, 255), 0.0, 24.0))
        defaultLoadingBarSize.set (bar, true);
    else
        qel::getExecutionContext()->warning ("The loading bar is not shown: its placement classes are not available");
    return compo;
}

bool LoadDemoFilesTask::initialize (juce::String& error)
{
    auto* root = findDataRootDirectory (this);
    if (root == nullptr)
    {
        error = "Could not find data root directory";
        return false;
    }
    // Only the last part of the path counts: "shows/demo" looks for the media directory "demo".
    const auto directoryName = mediaDirectory.getFile().getFileName();
    auto* directory = findMediaDirectory (*root, directoryName);
    if (directory == nullptr)
    {
        error = "Could not find media directory " + directoryName;
        return false;
    }
    // Has to come before the show's document is looked up by name among the directory's children.
    directory->ensureIsUpToDate();

    // A null composition is no error: the show's files are then loaded without a loading screen.
    if (auto* compo = buildLoadingCompo())
    {
        auto* documentClass = qel::findTemplateClass ("Document", qel::findClassByName ("LayerGenerator"));
        auto* document = documentClass != nullptr ? dynamic_cast<Document*> (documentClass->createObject (nullptr)) : nullptr;
        if (document == nullptr)
        {
            // The document would have taken over the composition; without one it is released here.
            compo->releaseReference();
            error = "Could not create the loading document";
            return false;
        }
        document->content.set (compo, true);
        document->name.setValue ("Loading", true);
        root->addUnsavedDocument (document);
        document->addUser (nullptr);
        // The content is read back from the document, so that the parameter and the resolution
        // belong to what the document holds now.
        if (auto* content = dynamic_cast<Compo*> (document->content.get()))
        {
            // May be null; step() then reports its progress through its argument only.
            loadingParameter.set (findLoadingParameter (*content), false);
            const auto size = monitorResolution.getVector();
            content->rasterizer.resolution.setResolution (size);
        }
    }

    // The texts replace the empty error of a missing show, so that the log says why.
    const auto showName = demoCompoFile.getFile().getFileName();
    auto* show = dynamic_cast<Document*> (directory->findChildByName (showName));
    if (show == nullptr)
    {
        error = "Could not find " + showName + " in " + directory->getNativeFile().getFullPathName();
        return false;
    }
    // Opening the document reports why it fails on this thread's context only: the first
    // reason goes with the task's error to the terminal.
    juce::String openError;
    {
        const qel::ScopedErrorCapture capture (*qel::getExecutionContext());
        show->addUser (nullptr);
        openError = capture.getFirstError();
    }
    auto* compo = dynamic_cast<Compo*> (show->content.get());
    if (compo == nullptr)
    {
        // With a captured reason the text reads "demo.compo holds no composition: " followed by
        // the summarized first error; without one it ends after "composition".
        error = showName + " holds no composition";
        if (openError.isNotEmpty())
            error << ": " << qel::StateTextReader::summarizeError (openError);
        return false;
    }

    ListAllFilesToLoadVisitor visitor (filesToLoad);
    compo->accept (visitor);
    // The document's own children are added after the files its elements refer to.
    for (int i = 0; i < show->getNumChildren(); ++i)
        if (auto* child = show->getChild (i))
            filesToLoad.add (child, true, true);
    numLoaded = 0;
    return true;
}

bool LoadDemoFilesTask::step (double& progress, juce::String&)
{
    // The ratio is taken before this step's file is loaded. With 4 files, five calls report 0,
    // 0.25, 0.5, 0.75 and 1, and the fifth answers false. An empty list reports 1 and ends on the
    // first call.
    const auto count = (std::uint64_t) filesToLoad.size();
    progress = count > 0 ? (double) numLoaded / (double) count : 1.0;
    if (auto* parameter = loadingParameter.get())
        parameter->setValue (juce::jlimit (0.0, 1.0, progress), true);
    if (numLoaded >= count)
        return false;
    if (auto* file = dynamic_cast<File*> (filesToLoad.get ((int) numLoaded)))
        file->addUser (nullptr);
    // Counted even when the entry was no File, so that such an entry cannot hold up the task.
    ++numLoaded;
    return true;
}

} // namespace vimor
