// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DataFiles.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/Directory.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/File/StreamFile.h"
#include "Libraries/VimorSDK/File/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vimor
{
namespace dataFiles
{
std::atomic<DataFiles*> instance { nullptr };
std::atomic<PlainDocumentFactory> plainDocumentFactory { nullptr };
std::thread::id creatingThread;
bool creating = false;

juce::CriticalSection& getLock()
{
    static juce::CriticalSection lock;
    return lock;
}

/** path.getFileExtension() ("." and what follows the last dot of the file name; empty without
    one), read from the path's bytes: the toolkit decodes the whole path twice, and a listing
    asks for every file. Both characters it looks for are single bytes in UTF-8. */
juce::String getFileExtension (const juce::File& path)
{
    const auto& full = path.getFullPathName();
    const auto* dot = std::strrchr (full.toRawUTF8(), '.');
    return dot != nullptr && std::strchr (dot, '/') == nullptr ? textOfBytes (dot, std::strlen (dot)) : juce::String();
}

/** Whether the text of bytes (UTF-8) is literal (ASCII), compared as bytes. */
bool isText (const char* bytes, const char* literal) noexcept
{
    // A file's kind is found by a chain of such compares, most of which fail within the first
    // two bytes (the extensions' dot and first letter).
    if (bytes[0] != literal[0] || bytes[0] == 0)
        return bytes[0] == literal[0];
    return bytes[1] == literal[1] && (bytes[1] == 0 || std::strcmp (bytes + 2, literal + 2) == 0);
}

/** Whether text is literal (ASCII): compared as bytes, where the toolkit decodes both sides; a
    listing compares each file's extension with a few dozen. */
bool isText (const juce::String& text, const char* literal) noexcept
{
    return isText (text.toRawUTF8(), literal);
}

/** toLowerCaseText (getFileExtension (path)), as bytes: an ASCII extension of a few bytes (nearly
    every one) is lowered into the object itself, without making a text. */
class LowerCaseExtension
{
public:
    explicit LowerCaseExtension (const juce::File& path)
    {
        const auto* dot = std::strrchr (path.getFullPathName().toRawUTF8(), '.');
        if (dot == nullptr || std::strchr (dot, '/') != nullptr)
            return;
        size_t length = 0;
        for (; dot[length] != 0 && (unsigned char) dot[length] < 0x80 && length < sizeof (lowered) - 1; ++length)
            lowered[length] = dot[length] >= 'A' && dot[length] <= 'Z' ? (char) (dot[length] + ('a' - 'A')) : dot[length];
        lowered[length] = 0;
        if (dot[length] == 0)
            bytes = lowered;
        else
        {
            text = toLowerCaseText (getFileExtension (path));
            bytes = text.toRawUTF8();
        }
    }
    LowerCaseExtension (const LowerCaseExtension&) = delete;
    LowerCaseExtension& operator= (const LowerCaseExtension&) = delete;

    /** The extension with its dot; empty without one. */
    const char* get() const noexcept { return bytes; }

private:
    char lowered[16];
    juce::String text;
    const char* bytes = "";
};

/** The document kinds, by extension. */
struct DocumentKind
{
    const char* extension;
    const char* documentClass;
    const char* contentClass;
};
const DocumentKind documentKinds[] = {
    { ".compo", nullptr, "LayerGenerator" },
    { ".scene", "SceneDocument", "Scene" },
    { ".light", nullptr, "Light" },
    { ".layer", nullptr, "Renderable" },
    { ".2dm", nullptr, "LayerModifier" },
    { ".3dg", nullptr, "NodeGenerator" },
    { ".3dm", nullptr, "NodeModifier" },
    { ".3df", nullptr, "Field" },
    { ".3dpr", nullptr, "ParticleRule" },
    { ".3dr", nullptr, "NodeUser" },
    { ".project", "ProjectDocument", "Project" },
};

/** The extensions of 3D scene files (lower case). */
const char* const sceneExtensions[] { ".fbx", ".blend", ".3ds", ".obj", ".dxf", ".lwo", ".ply", ".stl", ".led", ".ledobj", ".glb", ".dae" };

/** The other extensions createFileForPath compares with. */
const char* const otherExtensions[] { ".cubemap", ".presets", ".psd", ".cube", ".look", ".svg", ".zelba", ".txt", ".bin" };

/** The first eight bytes of text as one number (zeros after its end); ~0 for a longer text. */
std::uint64_t extensionKey (const char* text) noexcept
{
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i, ++text)
    {
        if (*text == 0)
            return key;
        key |= (std::uint64_t) (unsigned char) *text << (8 * i);
    }
    return *text == 0 ? key : ~(std::uint64_t) 0;
}

/** Whether createFileForPath compares with ext (lower-cased, with its dot): most files have an
    extension it has no class for, and ruling them out at once saves a few dozen compares each.
    Every extension listed has at most eight bytes. */
bool isComparedExtension (const char* ext)
{
    static const std::vector<std::uint64_t> compared = [] {
        std::vector<std::uint64_t> all;
        for (const auto& kind : documentKinds)
            all.push_back (extensionKey (kind.extension));
        for (const auto* e : sceneExtensions)
            all.push_back (extensionKey (e));
        for (const auto* e : otherExtensions)
            all.push_back (extensionKey (e));
        jassert (std::find (all.begin(), all.end(), ~(std::uint64_t) 0) == all.end());
        std::sort (all.begin(), all.end());
        return all;
    }();
    const auto key = extensionKey (ext);
    return key != ~(std::uint64_t) 0 && std::binary_search (compared.begin(), compared.end(), key);
}

/** A new instance of cls on path, its nativeFile set with notification; null when cls is null or
    makes no file. */
File* createThroughClass (qel::Class* cls, const juce::File& path)
{
    auto* object = cls != nullptr ? cls->createInstance() : nullptr;
    auto* file = qel::dynamicCast<File> (object);
    if (file == nullptr)
    {
        delete object;
        return nullptr;
    }
    file->nativeFile.setValue (path, true);
    file->nativeFileWritable.setValue (isNativeFileWritable (path), false);
    return file;
}

/** The document for a path whose extension is a document extension, else null. Content classes
    of components that are not loaded give a document without content class (when the document
    classes are registered). */
File* createDocument (const char* extension, const juce::File& path)
{
    for (const auto& kind : documentKinds)
    {
        if (! dataFiles::isText (extension, kind.extension))
            continue;
        if (kind.documentClass != nullptr)
            if (auto* document = createThroughClass (qel::findClassByName (kind.documentClass), path))
                return document;
        if (auto* content = qel::findClassByName (kind.contentClass))
            if (auto* document = createThroughClass (qel::findTemplateClass ("Document", content), path))
                return document;
        const auto factory = plainDocumentFactory.load();
        return factory != nullptr ? factory (path) : nullptr;
    }
    return nullptr;
}
} // namespace dataFiles

DataFiles::DataFiles() : qel::AutoDeclaredSingletons ("DataFile") {}

DataFiles::~DataFiles()
{
    auto* self = this;
    dataFiles::instance.compare_exchange_strong (self, nullptr);
}

DataFiles* DataFiles::getInstance()
{
    if (auto* existing = dataFiles::instance.load (std::memory_order_acquire))
        return existing;
    const juce::ScopedLock lock (dataFiles::getLock());
    if (auto* existing = dataFiles::instance.load())
        return existing;
    if (dataFiles::creating && dataFiles::creatingThread == std::this_thread::get_id())
        return nullptr;
    dataFiles::creating = true;
    dataFiles::creatingThread = std::this_thread::get_id();
    auto* created = new DataFiles();
    dataFiles::instance.store (created, std::memory_order_release);
    dataFiles::creating = false;
    return created;
}

DataFiles* DataFiles::getInstanceIfCreated() noexcept
{
    return dataFiles::instance.load (std::memory_order_acquire);
}

File* DataFiles::createFileForPath (const juce::File& path) const
{
    return createFileForPath (path, toLowerCaseText (dataFiles::getFileExtension (path).substring (1)));
}

File* DataFiles::createFileForPath (const juce::File& path, const juce::String& extension) const
{
    return createFileForExtension (path, extension.getCharPointer());
}

File* DataFiles::createFileForExtension (const juce::File& path, juce::CharPointer_UTF8 extension) const
{
    if (extension.isEmpty())
        return nullptr;
    // The claims, read once per thread until the classes change (a listing asks for every file;
    // each class's attribute would otherwise be read and split each time). The first class to
    // claim an extension keeps it.
    struct Claims
    {
        const DataFiles* owner = nullptr;
        std::uint64_t revision = 0;
        size_t numSingletons = 0;
        std::vector<std::pair<juce::String, qel::Class*>> byExtension;
    };
    thread_local Claims claims;
    const auto& singletons = getSingletons();
    const auto revision = qel::getClassRevision();
    if (claims.owner != this || claims.revision != revision || claims.numSingletons != singletons.size())
    {
        claims = { this, revision, singletons.size(), {} };
        for (auto* singleton : singletons)
        {
            auto* cls = singleton != nullptr ? singleton->getClass() : nullptr;
            if (cls == nullptr)
                continue;
            juce::StringArray claimed;
            claimed.addTokens (cls->getVariableStringAttribute (nullptr, "extension", {}), ";", {});
            for (const auto& claim : claimed)
                claims.byExtension.emplace_back (claim, cls);
        }
    }
    for (const auto& [claim, cls] : claims.byExtension)
        if (claim == extension)
            return dataFiles::createThroughClass (cls, path);
    return nullptr;
}

//==============================================================================
File* createFileForPath (const juce::File& path)
{
    if (path == juce::File())
        return nullptr;
    // One status query for both answers (the toolkit asks the file system three times).
    std::error_code error;
    const auto status = std::filesystem::status (path.getFullPathName().toStdString(), error);
    const auto kind = std::filesystem::is_directory (status) ? NativeFileKind::directory
                      : std::filesystem::exists (status)     ? NativeFileKind::other
                                                             : NativeFileKind::missing;
    return createFileForPath (path, kind);
}

File* createFileForPath (const juce::File& path, NativeFileKind kind)
{
    if (path == juce::File())
        return nullptr;

    const dataFiles::LowerCaseExtension lowerCaseExtension (path);
    const auto* ext = lowerCaseExtension.get();
    const bool isDirectory = kind == NativeFileKind::directory;
    const bool isFile = kind == NativeFileKind::other;
    // Every compare of ext below is with an extension of dataFiles' lists.
    const bool compared = dataFiles::isComparedExtension (ext);
    using dataFiles::isText;

    if ((isDirectory && path.getChildFile (".content").existsAsFile()) || isFile)
    {
        if (auto* document = compared ? dataFiles::createDocument (ext, path) : nullptr)
            return document;
    }

    if (isDirectory)
    {
        if (compared && isText (ext, ".cubemap"))
            return new CubeMapFile (path);
        if (compared && isText (ext, ".presets"))
            if (auto* presets = dataFiles::createThroughClass (qel::findClassByName ("ElementPresetLibraryFile"), path))
                return presets;
        return new Directory (path);
    }

    if (compared && isText (ext, ".psd"))
        return new PsdImageFile (path);
    // Lower-cased already: compared exactly.
    if (compared && std::any_of (std::begin (dataFiles::sceneExtensions), std::end (dataFiles::sceneExtensions), [&] (const char* scene) { return isText (ext, scene); }))
        return new Scene3dFile (path);

    auto* contentClass = findFileContentClass (path);
    const auto contentName = contentClass != nullptr ? contentClass->getName() : juce::String();
    if (isText (contentName, "Color2dBuffer"))
        return new ImageFile (path);
    if (compared && (isText (ext, ".cube") || isText (ext, ".look")))
        return new ColorLutFile (path);
    if (compared && isText (ext, ".svg"))
        return new SvgFile (path);
    if (isText (contentName, "AudioVideoStreamFactory"))
    {
        const auto name = path.getFileName();
        const auto afterDot = name.containsChar ('.') ? name.fromLastOccurrenceOf (".", false, false).toLowerCase() : juce::String();
        if (getAudioFileExtensions().contains (afterDot))
            return new AudioFile (path);
        return new VideoFile (path);
    }
    if (isText (contentName, "Xml"))
        return new XmlFile (path);
    if (compared && isText (ext, ".zelba"))
        return new ZelbaFile (path);
    if (compared && isText (ext, ".txt"))
        return new TextFile (path);
    if (compared && isText (ext, ".bin"))
        if (auto* binary = dataFiles::createThroughClass (qel::findClassByName ("BinaryFile"), path))
            return binary;
    if (auto* kinds = DataFiles::getInstance())
        if (auto* file = ext[0] == 0 ? nullptr : kinds->createFileForExtension (path, juce::CharPointer_UTF8 (ext + 1)))
            return file;
    if (isFile)
        return new DataFile (path);
    return nullptr;
}

namespace
{
/** findFileContentClass asking every converter about a probe data file on path. */
qel::Class* findFileContentClassWithProbe (const juce::File& path)
{
    DataFile probe;
    probe.nativeFile.setValue (path, false);
    std::vector<qel::ObjectConverter*> converters;
    qel::ObjectConverters::getInstance().findConvertersFrom (probe, converters);
    for (auto* converter : converters)
        if (auto* content = getFileContentClass (converter))
            return content;
    return qel::Object::staticMetaClass;
}
} // namespace

qel::Class* findFileContentClass (const juce::File& path)
{
    // The converters that take a data file and name a content class, in the registry's order,
    // read once per thread until the classes or the converters change: only they can answer,
    // and without one no probe is made (a listing asks for every file).
    struct Candidates
    {
        const qel::ObjectConverters* registry = nullptr;
        const qel::Class* fileClass = nullptr;
        std::uint64_t revision = 0;
        size_t numSingletons = 0;
        std::vector<std::pair<qel::ObjectConverter*, qel::Class*>> converters;
    };
    thread_local Candidates candidates;
    const auto& registry = qel::ObjectConverters::getInstance();
    auto* fileClass = qel::classOf<DataFile>();
    const auto revision = qel::getClassRevision();
    const auto& singletons = registry.getSingletons();
    if (fileClass == nullptr)
        return findFileContentClassWithProbe (path);
    if (candidates.registry != &registry || candidates.fileClass != fileClass || candidates.revision != revision || candidates.numSingletons != singletons.size())
    {
        candidates = { &registry, fileClass, revision, singletons.size(), {} };
        for (auto* singleton : singletons)
            if (auto* converter = qel::dynamicCast<qel::ObjectConverter> (singleton))
                if (auto* own = converter->getSourceClass(); own != nullptr && fileClass->inheritsFrom (own))
                    if (auto* content = getFileContentClass (converter))
                        candidates.converters.emplace_back (converter, content);
    }
    if (candidates.converters.empty())
        return qel::Object::staticMetaClass;

    // The converters look at the path only: the probe skips the writability check (a status
    // query and an open) that a listed file makes.
    DataFile probe;
    probe.nativeFile.setValue (path, false);
    if (probe.getClass() != fileClass)
        return findFileContentClassWithProbe (path);
    for (const auto& [converter, content] : candidates.converters)
        if (converter->canConvert (probe))
            return content;
    return qel::Object::staticMetaClass;
}

juce::String toLowerCaseText (const juce::String& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    const unsigned char* firstUpper = nullptr;
    for (const auto* b = bytes; *b != 0; ++b)
    {
        if (*b >= 0x80)
            return text.toLowerCase();
        if (firstUpper == nullptr && *b >= 'A' && *b <= 'Z')
            firstUpper = b;
    }
    if (firstUpper == nullptr)
        return text;
    std::string lowered (reinterpret_cast<const char*> (bytes));
    for (auto i = (size_t) (firstUpper - bytes); i < lowered.size(); ++i)
        if (lowered[i] >= 'A' && lowered[i] <= 'Z')
            lowered[i] = (char) (lowered[i] + ('a' - 'A'));
    return juce::String (juce::CharPointer_UTF8 (lowered.c_str()));
}

juce::String textOfBytes (const char* bytes, size_t length)
{
    // The toolkit copies the bytes of a range of its own encoding at once; for ASCII that is what
    // reading and writing each character gives.
    for (size_t i = 0; i < length; ++i)
        if ((unsigned char) bytes[i] >= 0x80)
            return juce::String (juce::CharPointer_UTF8 (bytes));
    return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + length));
}

juce::String joinedText (const juce::String& first, const juce::String& second)
{
    const auto* firstBytes = first.toRawUTF8();
    const auto* secondBytes = second.toRawUTF8();
    const auto firstLength = std::strlen (firstBytes), secondLength = std::strlen (secondBytes);
    if (firstLength + secondLength == 0)
        return {};
    juce::String joined;
    joined.preallocateBytes (firstLength + secondLength);
    auto* bytes = joined.getCharPointer().getAddress();
    std::memcpy (bytes, firstBytes, firstLength);
    std::memcpy (bytes + firstLength, secondBytes, secondLength);
    bytes[firstLength + secondLength] = 0;
    return joined;
}

void setPlainDocumentFactory (PlainDocumentFactory factory)
{
    dataFiles::plainDocumentFactory.store (factory);
}

} // namespace vimor
