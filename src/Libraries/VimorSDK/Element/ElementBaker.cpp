// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/ElementBaker.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/File.h"

namespace vimor
{
namespace elementBaker
{
/** The document of the baked element for graphics users: its parent when that is a document,
    else the document one level up. */
Document* findUserDocument (Element* baked)
{
    auto* parent = baked != nullptr ? baked->getParent() : nullptr;
    if (parent == nullptr)
        return nullptr;
    if (auto* document = qel::dynamicCast<Document> (parent))
        return document;
    // Covers an element held in a slot of the document: the parent is the slot and the slot's
    // parent is the document.
    return qel::dynamicCast<Document> (parent->getParent());
}

/** Asks on context with the answers "Delete" and "Keep"; true only for "Delete". A context that
    cannot answer cancels, which keeps the file. */
bool askDelete (qel::ExecutionContext& context, const juce::String& title, const juce::String& question)
{
    bool canceled = false;
    // ask returns true for the first answer, so "Delete" has to stay first; swapping the two would
    // delete on "Keep".
    const bool first = context.ask (title + "\n" + question, canceled, "Delete", "Keep", {});
    return first && ! canceled;
}

// A bake may leave a single file or a whole directory under its path, and both are removed. A path
// that does not exist is ignored.
void deletePath (const juce::File& path)
{
    if (path.isDirectory())
        path.deleteRecursively();
    else if (path.exists())
        path.deleteFile();
}
} // namespace elementBaker

void ElementBaker::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("animatable", "False");
}

void ElementBaker::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementBaker::useProxy, "Boolean", "useProxy", { { "default", "False" } });
    c.variable (&ElementBaker::bakeFile, "FileReference", "bakeFile");
}

ElementBaker::ElementBaker()
{
    qel::parentDeclaredMembers (*this);
    // proxySpace is not a variable listed in declareVariables, so it is given its parent
    // separately.
    proxySpace.setParent (this);
}

ElementBaker::~ElementBaker()
{
    // Detaches from the task first, so that a bake still running cannot call objectChanged on a
    // half-destroyed baker.
    stopWatchingTask();
    proxySpace.clear();
}

//==============================================================================
void ElementBaker::updateProxy (FrameInformation& frame)
{
    // A proxy that is loaded but inactive is not updated.
    if (auto* proxy = getProxyElement(); proxy != nullptr && proxy->isActive())
        proxy->update (frame);
}

// Copies the proxy's problem into result. A warning also returns false, and an error is tested
// first so that it is the one reported.
bool ElementBaker::checkValidity (qel::SuccessStatus& result)
{
    auto* proxy = getProxyElement();
    if (proxy == nullptr)
    {
        result.setError ("Missing baker local element");
        return false;
    }
    if (proxy->status.isError())
    {
        result.setError (proxy->status.getMessage());
        return false;
    }
    if (proxy->status.isWarning())
    {
        result.setWarning (proxy->status.getMessage());
        return false;
    }
    return true;
}

void ElementBaker::onProxyActivated() {}

void ElementBaker::onProxyDeactivated() {}

//==============================================================================
Element* ElementBaker::getBakedElement() const
{
    // The baker sits in an owned-pointer slot of the element it bakes, so the element is two
    // levels up. A baker outside such a slot gives null, which the callers handle.
    auto* pointer = getParent();
    return pointer != nullptr ? dynamic_cast<Element*> (pointer->getParent()) : nullptr;
}

Element* ElementBaker::getProxyElement() const
{
    return proxySpace.getRootElement();
}

bool ElementBaker::isProxyReady()
{
    // The path is tested first, so an empty one is not resolved at all.
    return bakeFile.path.getValue().isNotEmpty() && bakeFile.resolveFile (true).get() != nullptr;
}

// Climbs from the baker to the baked element, then to that element's parent, and past a slot to
// the slot's owner. An element in a slot of an object named "Blue Sky" gives "Blue_Sky"; a baker
// with no element uses its own name.
juce::String ElementBaker::getBaseName() const
{
    const qel::Object* named = this;
    if (auto* baked = getBakedElement())
    {
        named = baked;
        if (auto* parent = baked->getParent())
        {
            named = parent;
            if (qel::dynamicCast<qel::ObjectOwnedPointer> (parent) != nullptr && parent->getParent() != nullptr)
                named = parent->getParent();
        }
    }
    // The name comes from documents and labels: it must stay one file name inside the folder.
    return juce::File::createLegalFileName (named->getFriendlyName().replaceCharacter (' ', '_'));
}

// On false, directory is left untouched, which computeBakeFilePath relies on. A missing document
// or document path fails silently; a folder that cannot be created is also reported on context.
bool ElementBaker::getBakeDirectory (qel::ExecutionContext& context, juce::File& directory)
{
    auto* baked = getBakedElement();
    auto* document = baked != nullptr ? baked->findParentOfClass<Document>() : nullptr;
    if (document == nullptr)
        return false;
    const auto path = document->getNativeFile();
    if (path == juce::File())
        return false;
    // A document stored as a directory keeps its bakes inside it. Otherwise the folder goes beside
    // the file: a document named "Scene 1" gets "Scene_1_bake_files".
    auto folder = path.isDirectory() ? path.getChildFile ("bake_files")
                                     : path.getParentDirectory().getChildFile (juce::File::createLegalFileName (document->getFriendlyName().replaceCharacter (' ', '_')) + "_bake_files");
    // A plain file occupying the folder's name is left alone and a free sibling name is used.
    if (folder.existsAsFile())
        folder = folder.getNonexistentSibling (true);
    if (! folder.isDirectory() && folder.createDirectory().failed())
    {
        context.error ("Could not create " + folder.getFullPathName() + " directory. Write access problems ?");
        return false;
    }
    directory = folder;
    return true;
}

// Takes the next version after the highest one present, leaving gaps unfilled: with Sky_V1.mov and
// Sky_V3.mov in the folder, the result is Sky_V4.mov. An empty folder gives Sky_V1.mov. The result
// is an empty path when there is no bake directory.
juce::File ElementBaker::computeBakeFilePath()
{
    juce::File directory;
    getBakeDirectory (*qel::getExecutionContext(), directory);
    const auto base = getBaseName();
    int highest = 0;
    // Directories are listed as well, because a bake output may be one. Text after _V that does
    // not start with a number reads as 0 and does not raise the highest version.
    if (directory.isDirectory())
        for (const auto& entry : directory.findChildFiles (juce::File::findFilesAndDirectories, false, base + "_V*.mov"))
            highest = juce::jmax (highest, entry.getFileNameWithoutExtension().replace (base + "_V", {}).getIntValue());
    if (directory == juce::File())
        return {};
    auto path = directory.getChildFile (base + "_V" + juce::String (highest + 1) + ".mov");
    return path.exists() ? path.getNonexistentSibling (true) : path;
}

//==============================================================================
qel::Task* ElementBaker::startBaking (juce::String& error)
{
    auto* baked = getBakedElement();
    // The casts give both branches the common type qel::Object&, which the conditional operator
    // needs here.
    qel::VolatileTransactionBuilder transaction (baked != nullptr ? static_cast<qel::Object&> (*baked) : static_cast<qel::Object&> (*this));
    // Must come before targetPath is replaced: canceling runs onBakeTaskFinished, which handles
    // the old task's file through targetPath and then clears it.
    cancelBaking();
    targetPath = computeBakeFilePath();
    auto* created = bake (error);
    task.set (created, true);
    if (created != nullptr)
    {
        created->setName ("Baking of " + (baked != nullptr ? baked->getFriendlyName() : juce::String()) + " into " + getClass()->getFriendlyName());
        attachTo (created, false);
    }
    else
    {
        // bake returned no task, so no end notification will come to clean up; whatever it wrote
        // is removed here, and error is left as bake filled it.
        elementBaker::deletePath (targetPath);
        targetPath = juce::File();
    }
    return created;
}

void ElementBaker::cancelBaking()
{
    auto* running = task.get();
    if (running == nullptr)
        return;
    {
        qel::VolatileTransactionBuilder transaction (*running);
        // Reaches objectChanged at once, which records the cancel.
        running->setState (qel::TaskState::canceled);
    }
    // Does nothing when the notification above already cleared task; otherwise it drops the task
    // here.
    stopWatchingTask();
}

void ElementBaker::stopWatchingTask()
{
    // Detaches while task still names the object; once the pointer is cleared, the baker no longer
    // knows what it was attached to.
    if (auto* running = task.get())
        detachFrom (running);
    if (! task.isNull())
        task.set (nullptr, true);
}

void ElementBaker::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    auto* running = task.get();
    // A task can report other changes too; just those of its state variable, from the current
    // task, are looked at.
    if (running == nullptr || viewed != running || changed != running->findVariable ("state"))
        return;
    const auto state = running->getState();
    if (state != qel::TaskState::canceled && state != qel::TaskState::terminated)
        return;
    // Only the first end counts: a canceled task terminates afterwards.
    detachFrom (running);
    // May run inside cancelBaking, within the setState call, and it clears task before returning.
    onBakeTaskFinished (running->getStatus(), state == qel::TaskState::canceled);
}

// Settles the files once a bake has ended. A failed bake loses its file without a question, a
// canceled one asks about the partial file, and a successful one becomes the new bakeFile.
void ElementBaker::onBakeTaskFinished (const qel::SuccessStatus& taskStatus, bool canceled)
{
    auto& context = *qel::getExecutionContext();
    {
        qel::VolatileTransactionBuilder transaction (*this);
        taskStatus.copyTo (status);
    }
    if (taskStatus.isError() || canceled)
    {
        qel::VolatileTransactionBuilder transaction (*this);
        // A task that is both canceled and in error counts as canceled, so the user is still
        // asked.
        if (taskStatus.isError() && ! canceled)
        {
            elementBaker::deletePath (targetPath);
            status.setError (taskStatus.getMessage());
            context.error (taskStatus.getMessage());
        }
        else if (targetPath.exists() && elementBaker::askDelete (context, "File from task canceled", "The task produced an incomplete file (" + targetPath.getFullPathName() + ")\nDo you want to delete or keep it ?"))
            elementBaker::deletePath (targetPath);
    }
    else
    {
        const auto previous = bakeFile.getAbsolutePath();
        // The previous bake is offered for deletion only when the proxy is not in use, the new
        // output really exists and the two paths differ; otherwise the question could cost the
        // user the sole usable file.
        if (! useProxy.getValue() && targetPath.exists() && previous != juce::File() && previous.exists() && previous != targetPath && elementBaker::askDelete (context, "Previous baking file", "Do you want to keep/delete the previous bake file (" + previous.getFullPathName() + ") ?"))
            elementBaker::deletePath (previous);
        qel::VolatileTransactionBuilder transaction (*this);
        // This change reaches childChanged, which unloads a loaded proxy on the rendering service
        // thread. It needs targetPath, which is cleared just after.
        bakeFile.setNativePath (targetPath);
    }
    qel::VolatileTransactionBuilder transaction (*this);
    targetPath = juce::File();
    stopWatchingTask();
}

//==============================================================================
void ElementBaker::preloadProxy()
{
    if (useProxy.getValue() && isProxyReady())
        loadProxy();
}

// Does nothing when a proxy is already loaded, so the file user and the graphics user are not
// added twice.
void ElementBaker::loadProxy()
{
    if (hasProxy() || ! isProxyReady())
        return;
    auto* file = bakeFile.resolveFile (true).get();
    // Registered before the proxy is created, so the file has a user while createProxyElement
    // runs; a failed creation takes it back.
    file->addUser (&bakeFile);
    auto* proxy = createProxyElement();
    if (proxy == nullptr)
    {
        file->removeUser (&bakeFile);
        return;
    }
    // proxyShown carries over an activateProxy or deactivateProxy call made before there was a
    // proxy.
    proxySpace.addElement (*proxy, nullptr, proxyShown);
    auto* baked = getBakedElement();
    if (auto* document = elementBaker::findUserDocument (baked))
        document->addGraphicsUser();
    // Comes after the proxy has entered proxySpace, so the children are rebound with the proxy in
    // place.
    if (baked != nullptr)
        rebindChildren (*baked);
    if (proxyShown)
        onProxyActivated();
}

void ElementBaker::unloadProxy()
{
    if (! hasProxy())
        return;
    // Called while the proxy still exists, so that an override can still reach it through
    // getProxyElement.
    onProxyDeactivated();
    auto* baked = getBakedElement();
    if (auto* document = elementBaker::findUserDocument (baked))
        document->removeGraphicsUser();
    // Cleared before rebindChildren, so that the children are rebound without the proxy.
    proxySpace.clear();
    if (baked != nullptr)
        rebindChildren (*baked);
    if (isProxyReady())
        bakeFile.resolveFile (false).get()->removeUser (&bakeFile);
}

bool ElementBaker::activateProxy()
{
    // Recorded even when no proxy is loaded: this call then returns false, but a later loadProxy
    // adds the element as shown.
    proxyShown = true;
    auto* proxy = getProxyElement();
    if (proxy == nullptr)
        return false;
    proxy->setActivation (qel::ActivationState::active);
    onProxyActivated();
    return true;
}

void ElementBaker::deactivateProxy()
{
    proxyShown = false;
    if (auto* proxy = getProxyElement())
    {
        proxy->setActivation (qel::ActivationState::inactive);
        onProxyDeactivated();
    }
}

//==============================================================================
bool ElementBaker::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Data stored under the name lastBakedFile is read into bakeFile.
    if (name == "lastBakedFile")
        return importer.importObject (bakeFile);
    return qel::Object::loadVariable (importer, name);
}

void ElementBaker::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // Changes made while the variables are still being set up, or on another thread, do not load
    // or unload anything.
    if (! isInitialized() || ! isRenderingServiceThread())
        return;
    if (child == &useProxy)
    {
        status.setSuccess ({});
        auto* baked = getBakedElement();
        if (baked == nullptr)
            return;
        baked->propagateEditable();
        // An element that is not preloaded gets no proxy now; preloadProxy checks useProxy again
        // later.
        if (! baked->isPreloaded())
            return;
        if (! useProxy.getValue())
            unloadProxy();
        else if (isProxyReady())
            loadProxy();
    }
    else if (child == &bakeFile && hasProxy())
        unloadProxy();
}

void ElementBaker::deinitializeVariables()
{
    // Canceled before the base class deinitializes the variables, because ending the bake still
    // writes status and bakeFile.
    cancelBaking();
    qel::Object::deinitializeVariables();
}

bool ElementBaker::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable != &useProxy)
        return qel::Object::isVariableEditable (variable, declarator);
    auto* baked = getBakedElement();
    if (baked == nullptr)
        return true;
    // useProxy follows the baked element's editable state, so the dependency ties the answer to
    // later changes of that state.
    declarator.declareDependency (&baked->editable);
    return baked->editable.getValue() == qel::ActivationState::active;
}

//==============================================================================
qel::ObjectOwnedPointer* findBaker (Element& element)
{
    // Judges the slot by its declared class rather than its content, so an empty baker slot is
    // still returned. A variable of another kind, or a slot for an unrelated class, gives null.
    auto* pointer = qel::dynamicCast<qel::ObjectOwnedPointer> (element.findVariable ("baker"));
    auto* bakerClass = qel::classOf<ElementBaker>();
    if (pointer == nullptr || bakerClass == nullptr)
        return nullptr;
    auto* target = pointer->getTargetClass();
    return target != nullptr && target->inheritsFrom (bakerClass) ? pointer : nullptr;
}

ElementBaker* getBaker (Element& element)
{
    auto* pointer = findBaker (element);
    // Null means either that the element has no baker slot or that the slot is empty; findBaker
    // tells the two apart.
    return pointer != nullptr ? dynamic_cast<ElementBaker*> (pointer->get()) : nullptr;
}

} // namespace vimor
