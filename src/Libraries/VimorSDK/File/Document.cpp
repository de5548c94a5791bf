// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Document.h"

#include "Libraries/Framework/Exchange/LegacyClassRenames.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Libraries/Framework/Transaction/Transaction.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Time.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/Message/DocumentMessages.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"
#include "Platform/Trash.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
namespace documentHelpers
{
/** The text of the State's own class expression; empty without one. */
juce::String getClassText (const qel::State& state)
{
    auto* expression = state.getClassExpression();
    return expression != nullptr ? expression->toString() : juce::String();
}

/** The pointee of an owned-pointer State; null for anything else. */
std::shared_ptr<qel::State> getPointee (const std::shared_ptr<qel::State>& state)
{
    // The null test comes first, so a caller can pass the result of findVariable straight in,
    // whether or not the entry exists, and chain on the answer.
    if (state == nullptr || state->getType() != qel::State::Type::ownedPointerType)
        return nullptr;
    return state->getOwnedPointer();
}

/** Replaces the value of entry name, or appends it. */
void setEntry (qel::State& state, const juce::String& name, std::shared_ptr<qel::State> value)
{
    // A negative index stands for an absent entry. An existing entry is overwritten in place, so
    // the state never gains a second entry of the same name through this function.
    const int index = state.getVariableIndex (name);
    if (index >= 0)
        state.setVariableValue (index, std::move (value));
    else
        state.addVariable (name, std::move (value));
}

/** A label made one plain path component: the characters Windows forbids in names become spaces;
    "", "." and ".." become the default name. */
juce::String makeSafeName (const juce::String& label, const juce::String& defaultName)
{
    auto name = label;
    // Replacement runs before the tests below, so they judge the final name. "Intro:1/2" becomes
    // "Intro 1 2", while a label ".." has nothing to replace and ends as the default name.
    for (auto c : juce::String ("/\\:*?\"<>|"))
        name = name.replaceCharacter (c, ' ');
    if (name.isEmpty() || name == "." || name == "..")
        return defaultName;
    return name;
}

/** Moves path to the user's trash; true when nothing is left there. */
bool moveToTrash (const juce::File& path)
{
    // A path with nothing at it counts as success without asking the platform. That lets callers
    // pass a companion file that may not exist.
    return ! path.exists() || platform::moveToTrash (path);
}

/** Whether path lies in directory without leaving it through a symbolic link. */
bool isSafeChild (const juce::File& path, const juce::File& directory)
{
    // Comparing the parent catches a name that resolves outside directory or deeper inside it, and
    // the link test catches an entry that sits in directory but points elsewhere.
    return path.getParentDirectory() == directory && ! path.isSymbolicLink();
}

// Writes the pointee of the item's "content" entry as a file of its own in directory. The class of
// the content chooses the extension, so a "SetupContent" named "Setup" becomes "Setup.setup", and
// a class outside the three known ones gets no extension. An item without an owned content is
// skipped silently.
void writeContentFile (qel::ExecutionContext& context, const qel::State& item, const juce::File& directory, const juce::String& name)
{
    auto value = getPointee (item.findVariable ("content"));
    if (value == nullptr)
        return;
    // The uid is cleared on a copy, which leaves the state tree that the item came from unchanged.
    auto copy = std::make_shared<qel::State> (*value);
    copy->setUid (0);
    const auto cls = getClassText (*copy);
    juce::String extension;
    if (cls == "LayerGeneratorContent")
        extension = ".compo";
    else if (cls == "RenderableContent")
        extension = ".scene";
    else if (cls == "SetupContent")
        extension = ".setup";
    // A file already at the target is kept. The same legacy project may be read again before it is
    // saved in the current form, and the files written by the first reading, perhaps edited since,
    // must not be replaced.
    const auto target = directory.getChildFile (name + extension);
    if (! isSafeChild (target, directory) || target.exists())
        return;
    qel::saveToFile (*copy, context, target);
}

// Recreates the tree of legacy items on disk: a "GroupProjectItem" becomes a sub-folder and is
// descended into, a "ContentProjectItem" becomes a file, and any other class is ignored. The depth
// starts at 0 and grows by one per group, so level 64 is still converted and level 65 is not.
void convertItems (qel::ExecutionContext& context, const qel::State& source, const juce::File& directory, int depth)
{
    // Items nest as deep as the file does; the reader bounds that depth already.
    if (! directory.isDirectory() || depth > 64)
        return;
    auto items = source.findVariable ("items");
    if (items == nullptr || items->getType() != qel::State::Type::variablesType)
        return;
    for (int i = 0; i < items->getNumVariables(); ++i)
    {
        auto item = getPointee (items->getVariable (i));
        if (item == nullptr)
            continue;
        auto labelState = item->findVariable ("label");
        // A label that is absent or not a string reads as empty, which makes makeSafeName fall
        // back on the numbered default.
        const auto label = labelState != nullptr && labelState->getType() == qel::State::Type::stringType ? labelState->getString() : juce::String();
        const auto cls = getClassText (*item);
        if (cls == "GroupProjectItem")
        {
            // The number in the default name is the position among all items, not among the
            // groups: an unlabelled group at index 2 becomes "Group 3" even when the two items
            // before it are contents.
            const auto folder = directory.getChildFile (makeSafeName (label, "Group " + juce::String (i + 1)));
            if (! isSafeChild (folder, directory))
                continue;
            // The result needs no test here, because convertItems begins by returning when its
            // directory is not there.
            folder.createDirectory();
            convertItems (context, *item, folder, depth + 1);
        }
        else if (cls == "ContentProjectItem")
        {
            writeContentFile (context, *item, directory, makeSafeName (label, "Content " + juce::String (i + 1)));
        }
    }
}

/** Writes a legacy project's items and set-up into directory as files. */
void splitLegacyProject (qel::ExecutionContext& context, qel::State& project, const juce::File& directory)
{
    // Each part is taken out of the project state once it has been handed on for writing, so the
    // project loaded from this state no longer carries the items that now live as files beside it.
    if (auto items = project.findVariable ("content"))
    {
        convertItems (context, *items, directory, 0);
        project.removeVariable ("content");
    }
    if (auto setup = project.findVariable ("setup"))
    {
        // writeContentFile looks for an entry named "content", so the set-up is wrapped in a
        // temporary item that offers it under that name.
        qel::State item;
        item.addVariable ("content", setup);
        writeContentFile (context, item, directory, "Setup");
        project.removeVariable ("setup");
    }
    // This name has to match the file written above: the name "Setup" plus the extension that
    // writeContentFile gives to a "SetupContent".
    project.addVariable ("currentSetup", std::make_shared<qel::State> ("Setup.setup"));
}

/** Adds the file of every element's file reference to a selection, inactive elements included. */
class GetFileDependenciesVisitor : public AllElementVisitor
{
public:
    explicit GetFileDependenciesVisitor (FileSelection& target) : target (target) {}
    bool shouldVisitInactiveElement (Element&) override { return true; }
    void visitAnyElement (Element& element) override
    {
        // Elements without a file reference, and references that resolve to no file, add nothing
        // to the selection.
        if (auto* reference = findFileReference (element))
            if (auto* file = reference->resolveFile (true).get())
                target.add (file, true, true);
    }

private:
    FileSelection& target;
};

qel::Class* findNamedClass (const char* name)
{
    return qel::findClassByName (name);
}

// A null class and a name that no registered class has both give false, so callers can test for
// classes of components that may not be registered.
bool inheritsFromNamed (qel::Class* cls, const char* name)
{
    auto* named = findNamedClass (name);
    return cls != nullptr && named != nullptr && cls->inheritsFrom (named);
}

/** Whether the content's main timeline is saved with a negative length (its transport's length,
    or the former length of the cue itself). The transport's type keeps no negative value, so the
    saved State is asked; loading the timeline reports it. */
bool hasNegativeTimelineLength (const std::shared_ptr<qel::State>& contentState)
{
    // Only a state holding variables is searched. A null or differently typed state gives null,
    // which lets the lookups below be nested without a test at each level.
    const auto variable = [] (const std::shared_ptr<qel::State>& state, const char* name) {
        return state != nullptr && state->getType() == qel::State::Type::variablesType ? state->findVariable (name) : nullptr;
    };
    // The length may have been saved as a real or as an integer, and both are accepted. An integer
    // -1 and a real -0.5 count as negative, while 0 and a missing entry do not.
    const auto isNegative = [] (const std::shared_ptr<qel::State>& number) {
        return number != nullptr && ((number->getType() == qel::State::Type::realType && number->getReal() < 0.0) || (number->getType() == qel::State::Type::integerType && number->getInteger() < 0));
    };
    auto timeline = getPointee (variable (getPointee (contentState), "mainAnimation"));
    if (timeline == nullptr || ! inheritsFromNamed (qel::getUpgradedClass (*timeline), "TimelineCue"))
        return false;
    return isNegative (variable (variable (timeline, "transport"), "length")) || isNegative (variable (timeline, "length"));
}
} // namespace documentHelpers

//==============================================================================
void Document::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("keepNameInFriendlyNames", "True");
}

// Most read-only variables are results that the document fills in itself: open sets the software
// version and codec, copyInformationFromContent sets the author and description, and the history
// drives hasUnsavedChanges. The members uiState and content are not declared here, because the
// type of content depends on the class parameter; DocumentClass declares them.
void Document::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Document::name, "String", "name");
    c.readOnlyVariable (&Document::author, "String", "author");
    c.readOnlyVariable (&Document::description, "MultiLineString", "description");
    c.readOnlyVariable (&Document::softwareVersion, "SoftwareVersion", "softwareVersion");
    c.readOnlyVariable (&Document::codec, "String", "codec");
    c.readOnlyVariable (&Document::resolution, "PixelSize", "resolution");
    c.readOnlyVariable (&Document::pixelFormat, "PixelFormat", "pixelFormat");
    c.variable (&Document::timeBase, "Rational", "timeBase", { { "default", "{p=0,q=1}" } });
    c.variable (&Document::length, "Seconds", "length");
    c.readOnlyVariable (&Document::hasBeenEdited, "Trigger", "hasBeenEdited");
    c.readOnlyVariable (&Document::hasUnsavedChanges, "Boolean", "hasUnsavedChanges");
    c.readOnlyVariable (&Document::versions, "StringVector", "versions");
    c.variable (&Document::history, "History", "history", { { "internal", "True" } });
    c.readOnlyVariable (&Document::fileDependencies, "FileSelection", "fileDependencies");
    c.variable (&Document::refreshFileDependencies, "Trigger", "refreshFileDependencies");
}

Document::Document()
{
    initializeMembers();
}

// Looks for the document class made for contentClass and takes it when there is one, which also
// gives the content pointer its type through setClass. The content itself is not read here;
// loadContent does that later.
Document::Document (const juce::File& nativePath, qel::Class* contentClass) : CompositeFile (nativePath)
{
    initializeMembers();
    if (auto* cls = qel::findTemplateClass ("Document", contentClass))
        setClass (cls);
    name.setValue (nativePath.getFileNameWithoutExtension(), false);
}

// The rendered element is shut down for rendering while both pointers still hold it. Clearing
// content, the owning pointer, before that step could destroy the element on which
// deinitializeForRendering has to run.
Document::~Document()
{
    if (auto* rendered = dynamic_cast<Element*> (renderedContent.get()))
        rendered->deinitializeForRendering();
    renderedContent.set (nullptr, false);
    content.set (nullptr, false);
}

void Document::initializeMembers()
{
    // This call covers the declared members. The two that declareVariables leaves out, uiState and
    // content, get their parent by hand below; childChanged expects content to report to this
    // document.
    qel::parentDeclaredMembers (*this);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &uiState, &content })
        member->setParent (this);
}

// Wraps an existing element in a new document that has no native file yet. The result is null when
// getDocumentClassForContent knows no document class for the element, or when that class does not
// create a Document.
Document* Document::createForElement (Element& element, const juce::String& newName)
{
    auto* cls = getDocumentClassForContent (element.getClass());
    if (cls == nullptr)
        return nullptr;
    auto* document = dynamic_cast<Document*> (cls->createObject (nullptr));
    if (document == nullptr)
        return nullptr;
    document->content.set (&element, true);
    document->name.setValue (newName, true);
    return document;
}

//==============================================================================
void Document::setClass (qel::Class* cls)
{
    // The content pointer takes the type named by the class attribute "fileContent", so the class
    // has to be set before content is loaded. A null class, or one without that attribute, leaves
    // the pointer's type as it was.
    CompositeFile::setClass (cls);
    if (auto* contentClass = cls != nullptr ? cls->getClassAttribute ("fileContent", nullptr) : nullptr)
        if (auto* pointerClass = qel::getOwnedPointerClass (contentClass))
            content.setClass (pointerClass);
}

juce::String Document::getFriendlyName() const
{
    // The file name wins and keeps its extension, so a document stored as "Intro.scene" shows
    // "Intro.scene" although its name variable holds "Intro". Without a file the name is used, and
    // without a name the friendly name of the class.
    const auto path = getNativeFile();
    if (path != juce::File())
        return path.getFileName();
    if (name.getValue().isNotEmpty())
        return name.getValue();
    auto* cls = getClass();
    return cls != nullptr ? cls->getFriendlyName() : juce::String();
}

bool Document::load (qel::ObjectImporter& importer)
{
    const bool result = CompositeFile::load (importer);
    // An empty history receives one placeholder transaction, so that the clean point has a
    // transaction to remember. A history that already has entries keeps its present clean point.
    if (history.transactions.size() == 0)
    {
        history.add (new qel::DummyTransaction ("Open " + getFriendlyName()));
        setCleanPoint();
    }
    return result;
}

// An edit passes through here in steps: a new history position updates hasUnsavedChanges and fires
// hasBeenEdited, and that trigger registers the document with the data service. Changes of content
// and of refreshFileDependencies are acted on just when they arrive on the service thread that
// handles them.
void Document::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &nativeFile)
    {
        // The name follows the native file without its extension. Clearing the native file leaves
        // the last name in place.
        if (getNativeFile() != juce::File())
            name.setValue (getNativeFile().getFileNameWithoutExtension(), true);
    }
    else if (child == &history && origin == &history.position)
    {
        qel::VolatileTransactionBuilder transaction (*this);
        // Undoing back to the saved point clears the flag again, just as leaving that point sets
        // it.
        if (isHistoryAtCleanPoint())
            hasUnsavedChanges.setValue (false, true);
        else
        {
            // The flag is raised before the trigger fires, because the branch for hasBeenEdited
            // registers the document only if it finds the flag already true.
            hasUnsavedChanges.setValue (true, true);
            hasBeenEdited.trig();
        }
    }
    else if (child == &hasBeenEdited)
    {
        if (hasUnsavedChanges.getValue())
            if (auto* service = getCurrentDataService())
                service->addDocumentWithUnsavedChanges (this);
    }
    else if (child == &content)
    {
        // Rendered content is switched on the rendering service's thread, the same thread on which
        // the graphics users are counted. A content change reported on another thread leaves it
        // alone here.
        if (isRenderingServiceThread())
            updateRenderedContent();
    }
    else if (child == &refreshFileDependencies)
    {
        if (isDataServiceThread())
            collectFileDependencies();
    }
    else if (child == &editable)
    {
        // The element follows the document in two cases only. If the document becomes active, an
        // element in activationRequested becomes active; if the document is not active, an active
        // element falls back to activationRequested. An element in any other state is left as it
        // is.
        if (auto* element = dynamic_cast<Element*> (content.get()))
        {
            qel::VolatileTransactionBuilder transaction (*element);
            const auto value = element->editable.getValue();
            if (editable.getValue() == qel::ActivationState::active && value == qel::ActivationState::activationRequested)
                element->editable.setValue (qel::ActivationState::active);
            else if (editable.getValue() != qel::ActivationState::active && value == qel::ActivationState::active)
                element->editable.setValue (qel::ActivationState::activationRequested);
        }
    }
    // The base class hears of every change, after the document's own reaction, whichever branch
    // ran.
    CompositeFile::childChanged (child, origin);
}

bool Document::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // These two stay editable whatever the base class would answer for them.
    if (variable == &content || variable == &refreshFileDependencies)
        return true;
    return CompositeFile::isVariableEditable (variable, declarator);
}

//==============================================================================
void Document::reload (bool recursive)
{
    // When the message is posted, the work is left to the data service and this call ends.
    // Otherwise the body below runs at once. The other methods that use postToDataService follow
    // the same pattern.
    ReloadFileMessage message (this, recursive);
    if (postToDataService (message))
        return;
    // The reload is passed on to the children; the document's own loaded content is not touched in
    // this body.
    if (recursive)
        for (int i = 0; i < getNumChildren(); ++i)
            if (auto* child = getChild (i))
                child->reload (true);
}

void Document::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    CompositeFile::declareVariableDependencies (declarator);
    for (qel::Object* variable : std::initializer_list<qel::Object*> { &author, &description, &softwareVersion, &codec, &resolution, &pixelFormat, &timeBase, &length })
        declarator.declareDependency (variable);
}

bool Document::isContentLoaded() const
{
    return content.get() != nullptr;
}

juce::AttributedString Document::getInformationText() const
{
    auto text = CompositeFile::getInformationText();
    auto line = [&text] (const juce::String& label, const juce::String& value) {
        text.append (label, juce::Font (12.0f, juce::Font::bold));
        text.append (value, juce::Font (12.0f));
        text.append ("\n");
    };
    line ("Vimor Version: ", softwareVersion.toString());
    if (author.getValue().isNotEmpty())
        line ("Author: ", author.getValue());
    // Trimming serves the test alone: a description made of blanks gets no line, while any other
    // appears with its own spaces and breaks.
    if (description.getValue().trim().isNotEmpty())
        line ("Description:\n", description.getValue());
    return text;
}

juce::Time Document::getLastModificationTime() const
{
    // Without a file of its own there is no time on disk to read, so the program's start time
    // stands in, or the epoch when there is no program.
    if (isUnsaved() || getNativeFile() == juce::File())
    {
        auto* program = qel::getProgram();
        return program != nullptr ? program->getStartTime().getValue() : juce::Time();
    }
    // For a document stored as a folder the later of two times counts: with the folder changed at
    // 10:00 and its ".content" at 10:05, the answer is 10:05. For a single file both paths are the
    // same. If neither exists, the epoch is returned.
    juce::Time latest;
    for (const auto& path : { getNativeFile(), getContentFile() })
        if (path.exists())
            latest = std::max (latest, getNativeModificationTime (path));
    return latest;
}

bool Document::loadContent()
{
    if (isContentLoaded())
        return true;
    // The empty version name selects the current content instead of an entry of ".versions".
    return open ({});
}

// Drops the content unless there are unsaved edits. In that case the content stays and
// keptForUnsavedEdits records the postponed release, which markSavedAndReloadReferences carries
// out after a save if nobody uses the document any more.
void Document::unloadContent()
{
    // Edits that were never saved stay with the document until they are.
    keptForUnsavedEdits = ! isHistoryAtCleanPoint() || hasUnsavedChanges.getValue();
    if (keptForUnsavedEdits)
        return;
    auto& context = *qel::getExecutionContext();
    context.beginSection ("Close document " + getDataPath());
    content.set (nullptr, true);
    // Runs after the content is gone, so that whatever clearing it did to the flag or the history,
    // the closed document counts as having nothing to save.
    markSaved();
    context.endSection();
}

std::vector<juce::String> Document::listChildPaths()
{
    // An unsaved document has no folder to list. For the others listDirectoryEntries leaves out
    // names starting with a dot, so ".content" and ".versions" do not show up as children, and a
    // document stored as a single file has none.
    if (isUnsaved())
        return {};
    std::vector<juce::String> names;
    for (auto& entry : listDirectoryEntries (getNativeFile()))
        names.push_back (entry.name);
    return names;
}

File* Document::findChild (const juce::String& childName)
{
    const auto path = getChildNativePath (childName);
    return path == juce::File() ? nullptr : createFileForPath (path);
}

//==============================================================================
void Document::saveExtraContent (qel::ObjectExporter&) const {}

bool Document::loadExtraVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    // The false returned below reaches open, which then reports failure although it still goes on
    // to load the content. An entry that should be accepted must therefore be handled before it
    // gets here.
    importer.sendUnknownVariableWarning (getClass() != nullptr ? getClass()->getName() : juce::String ("Document"), variableName);
    return false;
}

void Document::markSaved()
{
    // The flag gives the answer for now, and the new clean point below decides it at the next
    // history move. Setting the flag alone would leave childChanged comparing with the previous
    // saved position.
    hasUnsavedChanges.setValue (false, true);
    modified.setValue (true, true);
    setCleanPoint();
}

void Document::collectFileDependencies()
{
    if (auto* element = dynamic_cast<Element*> (content.get()))
    {
        // The visitor covers the files that elements refer to, and the loop below adds the
        // document's direct children, which need not be referred to by any element.
        documentHelpers::GetFileDependenciesVisitor visitor (fileDependencies);
        element->accept (visitor);
    }
    for (int i = 0; i < getNumChildren(); ++i)
        if (auto* child = getChild (i))
            fileDependencies.add (child, true, true);
}

void Document::setCleanPoint()
{
    // The transaction is remembered along with the position because positions are reused. After a
    // save at position 3, undoing to 2 and making a new edit leads to position 3 again, but with
    // another transaction, so the document is not clean.
    cleanPosition = history.getPosition();
    cleanTransaction = cleanPosition < history.transactions.size() ? history.transactions.getElement (cleanPosition) : nullptr;
}

bool Document::isHistoryAtCleanPoint() const
{
    // A position past the last transaction gives null here, just as in setCleanPoint, so the two
    // remain comparable. The remembered transaction is compared by address and not read.
    const int position = history.getPosition();
    const qel::Object* current = position < history.transactions.size() ? history.transactions.getElement (position) : nullptr;
    return position == cleanPosition && current == cleanTransaction;
}

//==============================================================================
std::shared_ptr<qel::State> Document::readContentState (const juce::File& nativePath, const juce::String& versionName)
{
    return readContentState (*qel::getExecutionContext(), nativePath, versionName);
}

// Finds the file to read, loads it and brings the older forms to one shape: a state of variables
// with the document's object under "content". The order matters, since each step relies on the
// shape left by the one before. Null means that nothing usable was read.
std::shared_ptr<qel::State> Document::readContentState (qel::ExecutionContext& context, const juce::File& nativePath, const juce::String& versionName)
{
    using namespace documentHelpers;
    if (nativePath == juce::File() || ! nativePath.exists())
    {
        context.error (nativePath.getFullPathName() + " does not exists");
        return nullptr;
    }

    auto file = nativePath;
    if (nativePath.isDirectory())
    {
        // In a folder "Show" the empty version name reads "Show/.content" and the version "A"
        // reads "Show/.versions/A". For a single file "Intro.scene" the version "A" is
        // "Intro.scene.A" in the ".versions" folder beside it.
        if (versionName.isEmpty())
            file = nativePath.getChildFile (".content");
        else if (isPlainFileName (versionName))
            file = nativePath.getChildFile (".versions").getChildFile (versionName);
        else
        {
            // A version is a name inside ".versions", never a path leading elsewhere.
            context.error (nativePath.getChildFile (".versions").getFullPathName() + "/" + versionName + " does not exists");
            return nullptr;
        }
    }
    else if (versionName.isNotEmpty())
    {
        // A single-file document's versions are named after it in the ".versions" beside it.
        file = nativePath.getSiblingFile (".versions").getChildFile (nativePath.getFileName() + "." + versionName);
        // The path has been put together by now, but nothing is read from it until the version
        // name has proved to be a plain name and the file to exist.
        if (! isPlainFileName (versionName) || ! file.existsAsFile())
        {
            context.error (nativePath.getSiblingFile (".versions").getFullPathName() + "/" + nativePath.getFileName() + "." + versionName + " does not exists");
            return nullptr;
        }
    }

    auto state = qel::loadFromFile (context, file);
    if (state == nullptr)
        return nullptr;

    // This form keeps the actual state one level down, under "object". It is unwrapped first, so
    // that the tests below see the same shapes as for other files.
    if (getClassText (*state) == "FileContent")
    {
        state = state->findVariable ("object");
        if (state == nullptr)
            return nullptr;
    }

    // Here the file holds a bare pointer to the content, with no document around it. A document
    // state is built with the pointer under "value", which the last step renames. If the content's
    // class is not found, the state stays a pointer and is refused below as an unrecognized
    // format.
    if (auto pointee = getPointee (state))
    {
        if (auto* contentClass = qel::getUpgradedClass (*pointee))
        {
            auto wrapper = std::make_shared<qel::State>();
            wrapper->setType (qel::State::Type::variablesType);
            if (auto* documentClass = getDocumentClassForContent (contentClass))
                wrapper->setClass (documentClass);
            // The class expression is dropped from a copy, so the state that was loaded keeps its
            // own.
            auto pointer = std::make_shared<qel::State> (*state);
            pointer->setClassExpression (nullptr);
            wrapper->addVariable ("value", pointer);
            state = wrapper;
        }
    }

    // Reading has an effect on disk here: the items of a legacy project are written as files into
    // its folder. This needs a folder to write to, and it must come before "value" is renamed,
    // since it looks the project up under that name.
    if (state->getType() == qel::State::Type::variablesType && getClassText (*state) == "ProjectContent" && nativePath.isDirectory())
    {
        if (auto project = getPointee (state->findVariable ("value")))
            splitLegacyProject (context, *project, nativePath);
    }

    if (state->getType() != qel::State::Type::variablesType)
    {
        context.error ("Unrecognized document format");
        return nullptr;
    }

    // From here on the object is called "content", the one name that open looks for.
    if (auto value = state->findVariable ("value"))
    {
        state->addVariable ("content", value);
        state->removeVariable ("value");
    }
    return state;
}

// Reads the state and hands each entry to its reader, keeping the content for last. After a
// failure it carries on where it can, so a false result does not mean that nothing was loaded:
// content may be there although another entry was refused.
bool Document::open (const juce::String& versionName)
{
    ensureIsUpToDate();
    auto& context = *qel::getExecutionContext();
    const auto label = getDataPath() + (versionName.isNotEmpty() ? " (version " + versionName + ")" : juce::String());
    context.beginSection ("Open document " + label);

    bool result = false;
    if (auto state = readContentState (context, getNativeFile(), versionName))
    {
        result = true;
        std::shared_ptr<qel::State> contentState;
        for (int i = 0; i < state->getNumVariables(); ++i)
        {
            const auto entryName = state->getVariableName (i);
            const auto& entry = state->getVariable (i);
            if (entry == nullptr)
                continue;
            entry->setSourceLabel (label);
            if (entryName == "softwareVersion")
            {
                qel::loadObjectFromState (softwareVersion, context, entry, qel::importDiscardsOutdated);
                // The codec text is derived from the version just loaded, so it must follow that
                // load. A version that prints as "1.2" gives "Vimor 1.2".
                codec.setValue ("Vimor " + softwareVersion.toString(), true);
            }
            else if (entryName == "signature")
            {
            }
            else if (entryName == "content")
            {
                // The content is set aside and loaded after the loop, so the software version, the
                // interface state and the extra entries are in place first, whatever their order
                // in the file.
                contentState = entry;
                // The entry is written into the saved state before the content is created from it,
                // replacing a "loading" value that the file may hold. A content that is null or
                // not made of variables is left alone.
                if (auto pointee = documentHelpers::getPointee (entry); pointee != nullptr && pointee->getType() == qel::State::Type::variablesType)
                    documentHelpers::setEntry (*pointee, "loading", std::make_shared<qel::State> ("active"));
            }
            else if (entryName == "uiState")
            {
                qel::loadObjectFromState (uiState, context, entry, qel::importDiscardsOutdated);
            }
            else
            {
                // Entries reach this branch when no test above matched. The empty branch for
                // "signature" keeps that entry away from it, since loadExtraVariable would warn
                // and make the opening fail.
                qel::ObjectImporter importer (context, entry, nullptr, qel::importDiscardsOutdated);
                // The call stands before "&& result" so that it runs even after an earlier
                // failure. The other way round, the first refused entry would stop the later ones
                // from being read.
                result = loadExtraVariable (importer, entryName) && result;
            }
        }

        if (contentState == nullptr)
        {
            context.error ("Could not find document content");
            result = false;
        }
        else
        {
            result = qel::loadObjectFromState (content, context, contentState, qel::importDiscardsOutdated) && result;
            // The information is copied before the timeline is checked, so the author, description
            // and length remain visible even when the content is dropped just below.
            copyInformationFromContent();
            if (documentHelpers::hasNegativeTimelineLength (contentState))
            {
                // Its main timeline reported an invalid length: the content cannot be played.
                content.set (nullptr, true);
                result = false;
            }
            // The history position reached by loading becomes the saved state; a later move away
            // from it counts as an edit.
            setCleanPoint();
        }
    }

    context.endSection();
    return result;
}

void Document::copyInformationFromContent()
{
    auto* element = dynamic_cast<AnnotatedElement*> (content.get());
    if (element == nullptr)
        return;
    // Without a description tool the author and description keep the values they had.
    if (auto* tool = dynamic_cast<DescriptionTool*> (element->findToolOfClass (qel::classOf<DescriptionTool>())))
    {
        author.setValue (tool->author.getValue(), true);
        description.setValue (tool->description.getValue(), true);
    }

    // The main timeline belongs to a later component: it is found by its class name.
    auto* pointer = element->findVariable ("mainAnimation");
    // The variable may be an owning or a weak pointer, so both kinds are tried. Any other kind
    // leaves this null and ends the copy below.
    qel::Object* animation = nullptr;
    if (auto* owned = dynamic_cast<qel::ObjectOwnedPointer*> (pointer))
        animation = owned->get();
    else if (auto* weak = dynamic_cast<qel::ObjectWeakPointer*> (pointer))
        animation = weak->get();
    if (animation == nullptr || ! documentHelpers::inheritsFromNamed (animation->getClass(), "TimelineCue"))
        return;
    auto* transport = animation->findVariable ("transport");
    if (transport == nullptr)
        return;
    if (auto* seconds = dynamic_cast<qel::Real*> (transport->findVariable ("length")))
        length.setValue (seconds->getValue(), true);
    // The rate may sit inside an option. It is unwrapped first, and an empty option gives null, in
    // which case the cast below fails and timeBase keeps its value.
    auto* rate = transport->findVariable ("timeBase");
    if (auto* option = dynamic_cast<qel::ObjectOption*> (rate))
        rate = option->getValue();
    if (auto* rational = dynamic_cast<qel::Rational*> (rate))
        timeBase.setValue (rational->getNumerator(), rational->getDenominator());
}

void Document::loadVersion (const juce::String& versionName)
{
    LoadVersionDocumentMessage message (this, versionName);
    if (postToDataService (message))
        return;
    // The version replaces the loaded content, while the native file stays the same. A later save
    // therefore writes the version's content to the document's current file.
    open (versionName);
}

bool Document::isUnsaved() const
{
    // The place in the object tree decides, not a flag: a document in a DocumentVector held
    // directly by the data root is unsaved. saveFirstTime ends this by moving the document into
    // the files of the folder that receives it.
    auto* vector = dynamic_cast<DocumentVector*> (getParent());
    return vector != nullptr && dynamic_cast<DataRootDirectory*> (vector->getParent()) != nullptr;
}

bool Document::hasNativeFile() const
{
    return ! isUnsaved() && getNativeFile() != juce::File();
}

juce::File Document::getContentFile() const
{
    // Callers get an empty path for a document without a native file. Otherwise a folder "Show"
    // gives "Show/.content", and a single file gives itself.
    if (! hasNativeFile())
        return {};
    const auto path = getNativeFile();
    return path.isDirectory() ? path.getChildFile (".content") : path;
}

juce::String Document::getContentExtension() const
{
    auto* contentClass = getFileContentClass (this);
    return contentClass != nullptr ? contentClass->getVariableStringAttribute (nullptr, "extension", {}) : juce::String();
}

//==============================================================================
bool Document::save (qel::ExecutionContext& context, const juce::File& contentFile)
{
    // save writes a file and leaves the unsaved flag and the clean point alone. saveVersion
    // depends on this, because writing a version must not make the document count as saved; saveAs
    // updates those marks itself afterwards.
    if (! isContentLoaded())
    {
        context.error ("Document " + getFriendlyName() + " (" + getNativeFile().getFullPathName() + ") is not opened, cannot save");
        return false;
    }
    // Weak references that their owner rebuilds from a stored path are left out.
    qel::StateObjectExporter exporter (qel::ObjectExporter::skipDefaults | qel::ObjectExporter::savingFile);
    auto* program = qel::getProgram();
    // The file records the version of the running program. The version that the document was
    // loaded with is used only when there is no program.
    exporter.exportVariable ("softwareVersion", program != nullptr ? static_cast<const qel::Object&> (program->getSoftwareVersion()) : softwareVersion);
    saveExtraContent (exporter);
    exporter.exportVariable ("content", content);
    exporter.exportVariable ("uiState", uiState);
    auto state = exporter.getState();
    state->setUid (0);
    return qel::saveToFile (*state, context, contentFile);
}

// The path counts only for a document that has no native file yet. One that has a file is written
// back to it whatever path says, and is named in the message by its data path.
void Document::saveAs (const juce::String& path)
{
    {
        const bool saved = hasNativeFile();
        SaveDocumentMessage message (saved ? nullptr : this, saved ? getDataPath() : path);
        if (postToDataService (message))
            return;
    }

    {
        // Characters that cannot stand in a file name become spaces, as in makeSafeName. The
        // variable is set only if that changed something, so a clean name causes no change of its
        // own.
        auto newName = name.getValue();
        for (auto c : juce::String ("/\\:*?\"<>|"))
            newName = newName.replaceCharacter (c, ' ');
        if (newName != name.getValue())
            name.setValue (newName, true);
    }

    auto& context = *qel::getExecutionContext();
    context.beginSection ("Save document " + getFriendlyName() + (path.isNotEmpty() ? " as " + path : juce::String()));
    if (getNativeFile() == juce::File())
        saveFirstTime (context, path);
    else if (save (context, getContentFile()))
        markSavedAndReloadReferences();
    context.endSection();
}

// Each step waits for the one before: the name is checked, the target resolved, whatever stands
// there moved to the trash, the content written, and only then does the document join its folder
// and take the new path. A failure up to the writing leaves it an unsaved document.
bool Document::saveFirstTime (qel::ExecutionContext& context, const juce::String& path)
{
    auto* root = findDataRootDirectory (this);
    if (root == nullptr)
        return false;

    // The name given is one path component.
    const auto lastSlash = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    // With "Videos/Intro" the last separator is at 6 and the name starts at 7, giving "Intro".
    // Without a separator the position is -1, so the name starts at 0 and is the whole path.
    const auto fileName = path.substring (lastSlash + 1);
    if (! isPlainFileName (fileName))
    {
        context.error ("Invalid file name: " + fileName);
        return false;
    }

    CompositeFile* holder = nullptr;
    // Besides the path, the call may return the folder object that will hold the document. When
    // holder stays null, the document remains in its present vector.
    const auto target = root->resolveNewFilePath (context, path, getContentExtension(), &holder);
    if (target == juce::File())
        return false;

    // Nothing is deleted: what stands at the target goes to the trash.
    if (target.exists())
    {
        context.warning (target.getFullPathName() + " already exists, overriding");
        if (! documentHelpers::moveToTrash (target))
        {
            context.error ("Could not move " + target.getFullPathName() + " to thrash");
            return false;
        }
        documentHelpers::moveToTrash (qel::getCompanionFile (target));
    }

    // The file appears only once its content is written.
    if (! target.getParentDirectory().createDirectory() || ! save (context, target))
        return false;

    if (holder != nullptr && getParent() != &holder->files)
    {
        // Removing the document from the vector that owns it could delete it before it is appended
        // to the other one. This reference keeps it alive in between.
        const qel::ObjectReference keep (this);
        if (auto* vector = dynamic_cast<qel::ObjectOwnedVector*> (getParent()))
            vector->remove (this, true);
        holder->files.append (this, true);
    }
    // childChanged reacts to this by setting the name from the file, so the name finally agrees
    // with what was written.
    nativeFile.setValue (target, true);
    markSavedAndReloadReferences();
    return true;
}

void Document::markSavedAndReloadReferences()
{
    // This has to come first: unloadContent, called at the end, keeps the content for as long as
    // the document does not look saved.
    markSaved();
    // Elements referring to the document load it again.
    for (int i = 0; i < users.size(); ++i)
        for (auto* owner = users.get (i) != nullptr ? users.get (i)->getParent() : nullptr; owner != nullptr; owner = owner->getParent())
            if (auto* referencer = dynamic_cast<ElementReferencer*> (owner))
            {
                // For each user the search climbs through its owners and stops at the nearest
                // referencer, so an outer one that merely contains it is not reloaded for this
                // user.
                referencer->reloadInstance.trig();
                break;
            }
    // A document kept for its unsaved edits is released once they are saved.
    if (keptForUnsavedEdits && numUsers.getValue() <= 0)
        unloadContent();
    // A document that still has users keeps its content, but the postponed release is cancelled.
    // It will be unloaded in the ordinary way later.
    keptForUnsavedEdits = false;
}

//==============================================================================
juce::File Document::getVersionFolder() const
{
    // A document that cannot be modified must not write beside its own file, so its versions go to
    // the user's "autosaves" folder. Many documents share that folder, and getVersionEntryName
    // adds the uid to tell them apart.
    if (! isModifiable())
    {
        auto* program = qel::getProgram();
        return program != nullptr ? program->getUserDataDirectory ("autosaves") : juce::File();
    }
    const auto path = getNativeFile();
    return path.isDirectory() ? path.getChildFile (".versions") : path.getSiblingFile (".versions");
}

// Builds the entry name, and with a wildcard or an empty version name also the pattern and the
// prefix used to find entries again. For version "A" a folder document gives "A" and the file
// "Intro.scene" gives "Intro.scene.A". If "Intro.scene" is not modifiable, its uid is 31 and its
// extension "scene", the result is "Intro_A_1f.scene".
juce::String Document::getVersionEntryName (const juce::String& versionName) const
{
    const auto path = getNativeFile();
    if (! isModifiable())
    {
        const auto prefix = path != juce::File() && path.exists() ? path.getFileNameWithoutExtension() + "_" : juce::String();
        return prefix + versionName + "_" + juce::String::toHexString ((juce::int64) getUid()) + "." + getContentExtension();
    }
    return path.isDirectory() ? versionName : path.getFileName() + "." + versionName;
}

std::vector<juce::File> Document::listOwnVersionFiles (const juce::File& folder, const juce::String& versionPattern) const
{
    // A single-file document shares its ".versions" with its neighbours: only its own entries count.
    std::vector<juce::File> found;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, getVersionEntryName (versionPattern), juce::File::findFiles))
        if (! entry.getFile().hasFileExtension ("bin"))
            found.push_back (entry.getFile());
    // Oldest first is a rule that pruneAutoSaves relies on when it deletes from the front. Files
    // with equal times keep the order of the listing.
    std::stable_sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b) { return a.getLastModificationTime() < b.getLastModificationTime(); });
    return found;
}

// Besides working out the path, this creates the version folder when it is not there. An empty
// result means that the name was refused or that no folder could be had, so callers must test it
// before writing.
juce::File Document::getVersionFile (const juce::String& versionName)
{
    auto& context = *qel::getExecutionContext();
    if (! isPlainFileName (versionName))
    {
        context.error ("Invalid file name: " + versionName);
        return {};
    }
    const auto folder = getVersionFolder();
    if (folder == juce::File())
        return {};
    if (! folder.isDirectory())
    {
        // Something other than a folder occupies the place. It goes to the trash so that the
        // folder can be created there.
        if (folder.exists())
            documentHelpers::moveToTrash (folder);
        const auto result = folder.createDirectory();
        if (result.failed())
        {
            context.error ("Could not create directory " + folder.getFullPathName() + ": " + result.getErrorMessage());
            return {};
        }
    }
    return folder.getChildFile (getVersionEntryName (versionName));
}

void Document::saveVersion (const juce::String& versionName)
{
    SaveVersionDocumentMessage message (this, versionName);
    if (postToDataService (message))
        return;

    auto& context = *qel::getExecutionContext();
    const auto file = getVersionFile (versionName);
    context.beginSection ("Saving " + getFriendlyName() + " " + versionName);
    // The name joins the list only when the file was really written. Saving a version under a name
    // already listed overwrites the file and leaves the list as it is.
    if (file != juce::File() && save (context, file) && file.exists() && ! versions.contains (versionName))
    {
        auto names = versions.toStringArray();
        names.add (versionName);
        versions.assign (names, true);
    }
    context.endSection();
}

void Document::autoSave()
{
    if (! isContentLoaded())
        return;
    // The prefix "AutoSave" is what pruneAutoSaves searches for, so the two must change together.
    // Versions saved under names without that prefix are not pruned.
    saveVersion ("AutoSave" + qel::Time::formatFileName (juce::Time::getCurrentTime()));
    // The version name serves here only to obtain the folder. No file called "AutoSave" is created
    // by this call.
    const auto folder = getVersionFile ("AutoSave").getParentDirectory();
    auto* root = findDataRootDirectory (this);
    const int maximum = root != nullptr ? (int) root->configuration.autoSave.maxNumberOfVersions.getValue() : 10;
    pruneAutoSaves (*qel::getExecutionContext(), folder, maximum);
}

void Document::pruneAutoSaves (qel::ExecutionContext& context, const juce::File& folder, int maximum)
{
    const auto files = listOwnVersionFiles (folder, "AutoSave*");
    // With 12 files and a maximum of 10, indices 0 and 1 pass the test and the two oldest go.
    // Adding on the left avoids an unsigned subtraction, which would wrap round with fewer files
    // than the maximum. A negative maximum counts as 0 and deletes them all.
    for (size_t i = 0; i + (size_t) juce::jmax (0, maximum) < files.size(); ++i)
    {
        vimor::deleteNativeFile (context, files[i]);
        // listOwnVersionFiles leaves out the ".bin" companions, so each one is deleted along with
        // its version here.
        const auto companion = qel::getCompanionFile (files[i]);
        if (companion.existsAsFile())
            vimor::deleteNativeFile (context, companion);
    }
}

bool Document::moveNativeFile (const juce::File& target, CompositeFile* destination, qel::ExecutionContext& context)
{
    const auto source = getNativeFile();
    if (! source.moveFileTo (target))
    {
        context.error ("Could not move document " + getFriendlyName());
        return false;
    }
    // The companion keeps the name of its state file, so it follows the target's name.
    const auto companion = qel::getCompanionFile (source);
    const auto movedCompanion = qel::getCompanionFile (target);
    if (companion.existsAsFile() && movedCompanion.existsAsFile())
        context.warning ("Bin file associated to document " + getFriendlyName() + " already exists in the folder " + (destination != nullptr ? destination->getFriendlyName() : target.getParentDirectory().getFileName()));
    if (companion.existsAsFile() && ! companion.moveFileTo (movedCompanion))
    {
        context.error ("Could not move bin file associated to document " + getFriendlyName());
        // The pair stays together where it was.
        target.moveFileTo (source);
        return false;
    }
    return true;
}

bool Document::prepareNativeFile (qel::ExecutionContext& context, const juce::File& path, bool asDirectory)
{
    // A document already at this path returns before the steps below, which would otherwise send
    // its own file to the trash.
    if (getNativeFile() == path)
        return true;
    // Nothing is deleted: what stands there goes to the trash.
    if (path.exists())
    {
        context.warning (path.getFullPathName() + " already exists, overriding");
        if (! documentHelpers::moveToTrash (path) || ! documentHelpers::moveToTrash (qel::getCompanionFile (path)))
        {
            context.error ((asDirectory ? "Could not delete directory " : "Could not delete ") + path.getFullPathName());
            return false;
        }
    }
    if (asDirectory)
    {
        if (const auto result = path.createDirectory(); result.failed())
        {
            context.error ("Could not create directory " + path.getFullPathName() + ": " + result.getErrorMessage());
            return false;
        }
        // The empty ".content" makes the folder a document: the directory listing takes a folder
        // without that file for a plain one. The real content is written over it by the save that
        // follows.
        if (path.getChildFile (".content").create().failed())
            return false;
    }
    else if (const auto result = path.create(); result.failed())
    {
        context.error ("Could not create file " + path.getFullPathName() + ": " + result.getErrorMessage());
        return false;
    }
    // The path is taken last, so after a failure the document still points to where it was before.
    nativeFile.setValue (path, true);
    return true;
}

// Copies the content as a state, builds a second document of the same class from it and saves that
// at target. The clone joins the destination's files only once its content has loaded and its
// place on disk is ready.
bool Document::cloneNativeFile (qel::ExecutionContext& context, const juce::File& target, qel::UidRemapper* remapping, CompositeFile* destination)
{
    if (! isDataServiceThread() || destination == nullptr || getClass() == nullptr)
        return false;

    // The content is turned into a state between addUser and removeUser. After that the clone is
    // built from the state alone, so it no longer matters whether this document keeps its content
    // loaded.
    const qel::ObjectReference keep (this);
    addUser (nullptr);
    auto state = isContentLoaded() ? qel::saveObjectToState (content, false) : nullptr;
    if (state != nullptr && remapping != nullptr)
        state = remapping->copy (*state);
    removeUser (nullptr);
    if (state == nullptr)
    {
        context.error ("Could not clone document " + getFriendlyName());
        return false;
    }
    state->setUid (0);

    // This reference holds the new document through the early returns below, until the
    // destination's vector takes it over.
    const qel::ObjectReference created (getClass()->createObject (nullptr));
    auto* clone = dynamic_cast<Document*> (created.get());
    if (clone == nullptr)
        return false;
    // The parent is set for the time of loading, so that the clone's objects find their
    // surroundings in the tree, but the clone is not yet in the list. It is cleared again on
    // failure and before the real append.
    clone->setParent (&destination->files);
    auto* service = getCurrentDataService();
    // The checks are suspended just for the load and resumed directly after it, ahead of the
    // failure test, so that no return can leave them suspended.
    if (service != nullptr)
        service->setFileChecksSuspended (true);
    const bool imported = qel::loadObjectFromState (clone->content, context, state, getSpace() != nullptr ? qel::importDiscardsOutdated : qel::importEveryState);
    if (service != nullptr)
        service->setFileChecksSuspended (false);
    auto* projectClass = qel::findClassByName ("ProjectDocument");
    // A document with children needs a folder to hold them, and a project gets one even when it
    // has none yet.
    const bool asDirectory = getNumChildren() > 0 || (projectClass != nullptr && getClass()->inheritsFrom (projectClass));
    // prepareNativeFile stands last in the test, so nothing at the target is moved to the trash or
    // created unless the content was loaded.
    if (! imported || clone->content.get() == nullptr || ! clone->prepareNativeFile (context, target, asDirectory))
    {
        if (imported)
            context.error ("Could not clone document " + getFriendlyName());
        clone->setParent (nullptr);
        return false;
    }
    clone->setParent (nullptr);
    destination->files.append (clone, true);
    // The native file is set by now, so the empty path is not used: the clone is saved into the
    // file that prepareNativeFile created.
    clone->saveAs ({});
    return true;
}

void Document::rename (const juce::String& newName)
{
    RenameFileMessage message (this, newName);
    if (postToDataService (message))
        return;
    // Without a file on disk, renaming is a change of the variable only.
    if (isUnsaved())
    {
        name.setValue (newName, true);
        return;
    }
    auto* root = findDataRootDirectory (this);
    // Asked before the rename, while the session still refers to the document by its present path.
    const bool sessionProject = root != nullptr && root->getSessionProjectDocument() == this;
    CompositeFile::rename (newName);
    // The session stores the project's path: it follows the new name.
    if (sessionProject)
        if (auto* reference = root->getSessionProjectFile())
            reference->setFile (this);
}

void Document::refreshFileInformation (qel::ExecutionContext& context)
{
    if (getNativeFile() == juce::File())
        return;
    CompositeFile::refreshFileInformation (context);
    // The versions of a document that cannot be modified lie in the shared folder, so they are not
    // listed here.
    if (! isModifiable())
        return;
    const auto folder = getVersionFolder();
    if (! folder.isDirectory())
        return;
    // The entry name for an empty version is the prefix to cut off. For "Intro.scene" it is
    // "Intro.scene.", 12 characters, so "Intro.scene.A" lists as "A". For a folder document it is
    // empty, and the whole file name is the version.
    const auto ownName = getVersionEntryName ({});
    juce::StringArray names;
    for (const auto& file : listOwnVersionFiles (folder, "*"))
        names.add (file.getFileName().substring (ownName.length()));
    versions.assign (names, true);
}

//==============================================================================
void Document::addGraphicsUser()
{
    // The count changes on the rendering thread alone, so it needs no lock. A call from any other
    // thread is turned into a message to the rendering service, and without that service the count
    // stays as it was.
    if (isRenderingServiceThread())
    {
        ++numGraphicsUsers;
        auto& context = *qel::getExecutionContext();
        context.beginSection ("addGraphicsUser " + getFriendlyName() + " " + juce::String (numGraphicsUsers));
        context.endSection();
        updateRenderedContent();
        return;
    }
    auto* service = qel::getCurrentService();
    auto* rendering = service != nullptr ? service->findService ("rendering") : nullptr;
    if (rendering == nullptr)
    {
        qel::getExecutionContext()->error ("Could not connect to rendering service, skipping addGraphicsUser() message");
        return;
    }
    AddGraphicsUserDocumentMessage message (this);
    rendering->postMessage (message, nullptr);
}

void Document::removeGraphicsUser()
{
    if (isRenderingServiceThread())
    {
        auto& context = *qel::getExecutionContext();
        // The count cannot go below 0: a surplus call is noted in the section's title and nothing
        // is subtracted. Each branch opens exactly one section, which the shared endSection below
        // closes.
        if (numGraphicsUsers > 0)
        {
            --numGraphicsUsers;
            context.beginSection ("removeGraphicsUser " + getFriendlyName() + " " + juce::String (numGraphicsUsers));
        }
        else
            context.beginSection ("removeGraphicsUser called when no Graphics User !!!" + getFriendlyName() + " 0");
        context.endSection();
        updateRenderedContent();
        return;
    }
    auto* service = qel::getCurrentService();
    auto* rendering = service != nullptr ? service->findService ("rendering") : nullptr;
    if (rendering == nullptr)
    {
        qel::getExecutionContext()->error ("Don't know how to connect to rendering service, skipping removeGraphicsUser() message");
        return;
    }
    RemoveGraphicsUserDocumentMessage message (this);
    rendering->postMessage (message, nullptr);
}

// Brings renderedContent in line with the content and the number of graphics users: the element is
// rendered while there is at least one user, and nothing is otherwise. Calling it again without a
// change has no further effect on the element.
void Document::updateRenderedContent()
{
    auto* element = dynamic_cast<Element*> (content.get());
    auto* rendered = dynamic_cast<Element*> (renderedContent.get());
    // The content was replaced while its predecessor was being rendered. The old element is shut
    // down here, before the pointer to it is changed below.
    if (rendered != nullptr && rendered != element)
        rendered->deinitializeForRendering();
    if (element == nullptr)
        renderedContent.set (nullptr, false);
    else if (numGraphicsUsers == 0)
    {
        if (rendered == element)
            element->deinitializeForRendering();
        renderedContent.set (nullptr, false);
    }
    else
    {
        // The element is initialized when it first becomes the rendered one. A second graphics
        // user finds it already in place and does not initialize it again.
        if (rendered != element)
            element->initializeForRendering (findEngine (this), true);
        renderedContent.set (element, false);
    }
}

//==============================================================================
class DocumentClassGenerator::DocumentClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Document"); }
    qel::Object* createInstance() const override
    {
        // File kinds create documents through their class alone: the instance takes it at once.
        auto* document = new Document();
        // Setting the class also gives the content pointer its type, so the instance can load its
        // content as soon as it is returned. The cast is needed because this method is const.
        document->setClass (const_cast<DocumentClass*> (this));
        return document;
    }
    void declareVariables (qel::ExecutionContext& context) override
    {
        // The order of these two declarations fixes their indices, and getVariable answers by
        // index: 0 for uiState and 1 for content. A variable added here needs its case there.
        declareVariable (context, "State", "uiState", false, {});
        declareVariable (context, "OwnedPointer(fileContent)", "content", false, {});
        declareVariableAttribute ("content", "displayInElementTree", std::make_shared<qel::State> (true));
    }
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Indices run on from the base class. If the first own variable has index 20, then 19 goes
        // to the base, 20 is uiState and 21 is content.
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        auto* document = static_cast<Document*> (object);
        switch (own)
        {
            case 0: return &document->uiState;
            case 1: return &document->content;
            default: return nullptr;
        }
    }
};

qel::TemplateGeneratedClass* DocumentClassGenerator::createGeneratedClass()
{
    return new DocumentClass();
}

void DocumentClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The parameter's name is used as text in two other places, the type
    // "OwnedPointer(fileContent)" above and the class attribute read by Document::setClass, so all
    // three must agree.
    declareParameter ("fileContent", "Object");
}

File* createDocumentWithoutContentClass (const juce::File& nativePath)
{
    return new Document (nativePath, nullptr);
}

//==============================================================================
DocumentVector::DocumentVector() = default;

DocumentSelection::DocumentSelection() = default;

//==============================================================================
void LoadDocumentContentStateRemoteCall::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoadDocumentContentStateRemoteCall::file, "NativeFile", "file");
}

LoadDocumentContentStateRemoteCall::LoadDocumentContentStateRemoteCall()
{
    qel::parentDeclaredMembers (*this);
}

qel::Object* LoadDocumentContentStateRemoteCall::perform (qel::ExecutionContext& context, qel::MessageProcessor&)
{
    const auto path = file.getFile();
    auto* service = getCurrentDataService();
    auto* root = service != nullptr ? service->getDataRoot() : nullptr;
    // Only documents of this data root are read: the path comes from the caller.
    auto* found = root != nullptr && path != juce::File() ? root->findFileByNativePath (path, false) : nullptr;
    if (dynamic_cast<Document*> (found) == nullptr)
    {
        context.error (path.getFullPathName() + " is not a document of a media directory");
        // The caller receives an empty state object instead of null, so a refused path shows in
        // the reported error and in the lack of a state.
        return new qel::StateObject();
    }
    return new qel::StateObject (Document::readContentState (context, path, {}));
}

//==============================================================================
qel::Class* getDocumentClassForContent (qel::Class* contentClass)
{
    using namespace documentHelpers;
    // The first matching family wins. Generators and modifiers use the Document template made for
    // their base class, while scenes and projects have document classes of their own. For any
    // other class, null tells callers such as createForElement that the content cannot stand as a
    // document.
    if (inheritsFromNamed (contentClass, "LayerGenerator"))
        return qel::findTemplateClass ("Document", findNamedClass ("LayerGenerator"));
    if (inheritsFromNamed (contentClass, "LayerModifier"))
        return qel::findTemplateClass ("Document", findNamedClass ("LayerModifier"));
    if (inheritsFromNamed (contentClass, "Scene"))
        return findNamedClass ("SceneDocument");
    if (inheritsFromNamed (contentClass, "Project"))
        return findNamedClass ("ProjectDocument");
    return nullptr;
}

Document* findParentDocument (const qel::Object* object, int maxDepth)
{
    if (object == nullptr)
        return nullptr;
    int depth = 0;
    // The object itself is not tested. A negative maxDepth climbs to the root, 1 looks at the
    // direct parent only, and 0 looks at nothing and gives null.
    for (auto* parent = object->getParent(); parent != nullptr && (maxDepth < 0 || depth < maxDepth); parent = parent->getParent(), ++depth)
        if (auto* document = dynamic_cast<Document*> (parent))
            return document;
    return nullptr;
}

Document* findEnclosingDocument (qel::Object* object)
{
    // Unlike findParentDocument, this accepts the object itself, so a document is its own
    // enclosing document. A null object gives null.
    if (auto* document = dynamic_cast<Document*> (object))
        return document;
    return findParentDocument (object, -1);
}

} // namespace vimor
