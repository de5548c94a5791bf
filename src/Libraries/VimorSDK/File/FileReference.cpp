// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/FileReference.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/MissingFilesDirectory.h"

namespace vimor
{
namespace fileReferenceHelpers
{
// The object's visited flag doubles as the re-entry flag: a path change made by a search, or
// by loading, starts no search of its own.
constexpr std::uint32_t reentryFlag = qel::Object::flagVisited;

/** Sets the re-entry flag for its lifetime when it was clear. */
class ReentryGuard : public qel::ScopedObjectFlag
{
public:
    explicit ReentryGuard (qel::Object& object) : ScopedObjectFlag (object, reentryFlag) {}
};
} // namespace fileReferenceHelpers

using fileReferenceHelpers::ReentryGuard;

void FileReference::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"File Selector\"");
}

void FileReference::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FileReference::path, "String", "path");
    c.variable (&FileReference::reload, "Trigger", "reload");
    c.variable (&FileReference::file, "WeakPointer(File)", "file");
}

FileReference::FileReference()
{
    qel::parentDeclaredMembers (*this);
}

// Starts from a known file, so no search is needed: the path is stored without notification, and
// the guard stays up while setting the file notifies.
FileReference::FileReference (File* target) : FileReference()
{
    if (target != nullptr)
    {
        ReentryGuard guard (*this);
        path.setValue (target->getDataPath(), false);
        file.set (target, true);
    }
}

FileReference::~FileReference()
{
    // The entry in the file's users goes with this object; only the count is left to lower.
    if (auto* registered = userFile.get())
        registered->removeUser (nullptr);
}

//==============================================================================
juce::String FileReference::toString() const
{
    return path.getValue();
}

// Brings the stored path up to date before writing, so a file that has moved since it was found is
// saved under its present location. Without a found file, or when no relative path results, the
// old text is written unchanged.
void FileReference::save (qel::ObjectExporter& exporter) const
{
    auto& self = const_cast<FileReference&> (*this);
    if (auto* found = self.file.get())
    {
        auto* root = findDataRootDirectory (found);
        const auto relative = root != nullptr ? root->getRelativePath (found, findEnclosingDocument()) : found->getDataPath();
        if (relative.isNotEmpty() && relative != path.getValue())
        {
            // The path change notifies, and without the guard childChanged would answer it with a
            // search in the middle of saving.
            ReentryGuard guard (self);
            self.path.setValue (relative, true);
        }
    }
    qel::Object::save (exporter);
}

// Accepts a bare string as shorthand for the path alone; other input goes through the normal
// object loading. Setting the path notifies, so childChanged starts the search unless the flag is
// already set.
bool FileReference::load (qel::ObjectImporter& importer)
{
    if (importer.getCurrentKind() == qel::State::Type::stringType)
    {
        juce::String text;
        if (! importer.readString (text))
            return false;
        path.setValue (text, true);
        return true;
    }
    return qel::Object::load (importer);
}

void FileReference::saveVariable (qel::ObjectExporter& exporter, int index) const
{
    // With exporter flag 2 the file pointer is left out, while the path is still written and can
    // find the file again.
    if (exporter.hasFlag (2) && getVariable (index) == &file)
        return;
    qel::Object::saveVariable (exporter, index);
}

void FileReference::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    // A path change made under a guard falls through here and does nothing, which is how setFile,
    // setPath, clear and save avoid a second search.
    if (child == &path && ! hasFlag (fileReferenceHelpers::reentryFlag))
    {
        ReentryGuard guard (*this);
        search();
    }
    else if (child == &reload && isDataServiceThread())
    {
        // The search runs even when a file is already held, so a reload also picks up a path that
        // now leads to a different file. Its guard ends with this block, because resolveFile skips
        // its own search while the flag is set.
        if (path.getValue().isNotEmpty())
        {
            ReentryGuard guard (*this);
            search();
        }
        if (auto* found = resolveFile (true).get())
            found->reload (false);
    }
}

void FileReference::initializeVariables()
{
    qel::Object::initializeVariables();
    // A file set earlier, for instance by the constructor taking a target, is kept.
    if (file.get() == nullptr)
        resolve();
}

bool FileReference::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
qel::WeakPointer<File>& FileReference::resolveFile (bool shouldResolve)
{
    // Searches only when it can help: there is a path, no search or guarded change is under way on
    // this object, and the current file is null or a MissingFile. A placeholder is therefore
    // retried on each call, while a real file is returned at once.
    if (shouldResolve && path.getValue().isNotEmpty() && ! hasFlag (fileReferenceHelpers::reentryFlag))
    {
        auto* current = file.get();
        if (current == nullptr || dynamic_cast<MissingFile*> (current) != nullptr)
        {
            ReentryGuard guard (*this);
            search();
        }
    }
    return file;
}

// Unlike resolveFile, searches whatever file is held now and even when the flag is already set.
void FileReference::resolve()
{
    ReentryGuard guard (*this);
    search();
}

// Looks the path up and stores the result in file. Each caller holds a ReentryGuard first. With an
// empty path, no current service, no data root or an object in a prototype tree, found stays null
// and a file held before is dropped.
void FileReference::search()
{
    auto* service = qel::getCurrentService();
    auto* root = findDataRootDirectory (this);
    File* found = nullptr;
    if (path.getValue().isNotEmpty() && service != nullptr && ! hasFlag (qel::Object::flagPrototypeTree) && root != nullptr)
        found = root->findFile (path.getValue(), findEnclosingDocument(), true, service->getName() == "userinterface");
    // An unchanged result opens no transaction and sends no notification.
    if (found == file.get())
        return;
    qel::VolatileTransactionBuilder transaction (*this);
    file.set (found, true);
}

// Works from file to path, the reverse of setPath. The guard keeps the new path from starting a
// search that could replace the target just given. A null target also empties the path.
void FileReference::setFile (File* target)
{
    ReentryGuard guard (*this);
    file.set (target, true);
    juce::String relative;
    if (target != nullptr)
    {
        auto* root = findDataRootDirectory (target);
        // Relative to the data root and the enclosing document when a root is found, otherwise the
        // file's own data path.
        relative = root != nullptr ? root->getRelativePath (target, findEnclosingDocument()) : target->getDataPath();
    }
    path.setValue (relative, true);
}

// The guard silences childChanged, so the search is called directly and runs once, even when the
// text is the same as before.
void FileReference::setPath (const juce::String& newPath)
{
    ReentryGuard guard (*this);
    path.setValue (newPath, true);
    search();
}

void FileReference::setNativePath (const juce::File& nativePath)
{
    auto* root = findDataRootDirectory (this);
    // Without a data root the full native path is stored as it is.
    setPath (root != nullptr ? root->makePortablePath (nativePath, findEnclosingDocument()) : nativePath.getFullPathName());
}

void FileReference::clear()
{
    ReentryGuard guard (*this);
    path.setValue ({}, true);
    file.set (nullptr, true);
}

juce::String FileReference::getFileName() const
{
    const auto& text = path.getValue();
    // Takes the later of the two separators, so mixed paths work: in "a/b\c.png" the last one is
    // at index 3, leaving "c.png". A path ending in a separator gives an empty name.
    const int last = juce::jmax (text.lastIndexOfChar ('/'), text.lastIndexOfChar ('\\'));
    return last < 0 ? text : text.substring (last + 1);
}

// Starts no search. A file already held wins over the path text; after that an absolute path is
// converted directly and a relative one goes through the data root. An empty File means nothing
// could be determined.
juce::File FileReference::getAbsolutePath()
{
    if (auto* found = file.get())
        return found->getNativeFile();
    if (path.getValue().isEmpty())
        return {};
    if (isNativeDataPath (path.getValue()))
        return toNativeFile (path.getValue());
    auto* root = findDataRootDirectory (this);
    return root != nullptr ? root->resolveNativePath (path.getValue(), {}) : juce::File();
}

Element* FileReference::getReferencedContent()
{
    // The cast gives null for no file and for files that are not documents, and the second cast
    // does the same for content that is not an Element.
    auto* document = dynamic_cast<Document*> (resolveFile (true).get());
    return document != nullptr ? dynamic_cast<Element*> (document->content.get()) : nullptr;
}

// Moves this object's registration from the file in userFile to the one in file. userFile records
// where addUser was last called, so repeated calls with the same file do not register twice.
void FileReference::updateFileUser()
{
    auto* target = file.get();
    auto* registered = userFile.get();
    if (target == registered)
        return;
    if (registered != nullptr)
        registered->removeUser (this);
    if (target != nullptr)
        target->addUser (this);
    userFile.set (target, false);
}

Document* FileReference::findEnclosingDocument() const
{
    auto* owner = getParent();
    // A document that directly owns this reference is taken before the general search through the
    // parents.
    if (auto* document = dynamic_cast<Document*> (owner))
        return document;
    return findParentDocument (this, -1);
}

//==============================================================================
class FileReferenceClassGenerator::FileReferenceClass : public qel::FixedBaseGeneratedClass<FileReference>
{
public:
    FileReferenceClass() : qel::FixedBaseGeneratedClass<FileReference> ("FileReference", "%1 File Selector", "FileReference") {}
};

qel::TemplateGeneratedClass* FileReferenceClassGenerator::createGeneratedClass()
{
    return new FileReferenceClass();
}

void FileReferenceClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("fileContent", "Object");
}

FileReferenceSelection::FileReferenceSelection() = default;

//==============================================================================
FileReference* findFileReference (Element& element)
{
    auto* base = qel::classOf<FileReference>();
    for (int i = 0; i < element.getNumVariables(); ++i)
    {
        auto* variable = element.getVariable (i);
        // The class test is what makes the static_cast valid. It also matches classes derived from
        // FileReference, and the first match in variable order wins.
        if (variable != nullptr && variable->getClass() != nullptr && variable->getClass()->inheritsFrom (base))
            return static_cast<FileReference*> (variable);
    }
    return nullptr;
}

} // namespace vimor
