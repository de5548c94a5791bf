// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Generators referencing a geometry file of a running data root: one shared content object,
// reloads on a new modification time, missing and empty paths, and a failing file read once.
#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/ReferencedGeometryNodeGenerator.h"

#include <atomic>

namespace referencedGeometryNodeGeneratorTest
{
/** Reads ".cgeo" files: "fail" fails, any other text gives a geometry of that many vertices.
    Counts its loads on the rendering side (the data service holds a copy of its own). */
class CountedGeometryFormat : public vimor::FileFormat
{
    QEL_OBJECT (CountedGeometryFormat, vimor::FileFormat)

public:
    const char* const* getFileExtensions() const override
    {
        static const char* const extensions[] = { "cgeo", nullptr };
        return extensions;
    }
    bool canLoad (vimor::FileLoadContext& context) const override { return context.nativeFile.existsAsFile(); }
    qel::Object* loadFileContent (vimor::FileLoadContext& context) const override
    {
        // Only loads on the rendering side are counted, so a load by the data service does not
        // disturb the expected totals.
        if (vimor::isRenderingServiceThread())
            ++loads;
        const auto text = context.nativeFile.loadFileAsString().trim();
        // A null result is how this format signals failure. It comes after the count, so failed
        // attempts are counted as well.
        if (text == "fail")
            return nullptr;
        auto* geometry = new vimor::OwnedBufferArrayGeometry();
        // The text "5" gives five vertices at x = 0 to 4. Text without a leading number reads as 0
        // and gives an empty geometry, which is not a failure.
        for (int i = 0; i < text.getIntValue(); ++i)
            geometry->addVertex ({ (float) i, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f }, {});
        return geometry;
    }
    // Static, so the count covers all instances of the format; SetUp resets it before each test.
    static inline std::atomic<int> loads { 0 };
};

/** The data-file kind of ".cgeo" files, holding a geometry. */
class CountedGeometryFile : public vimor::DataFile
{
    QEL_OBJECT (CountedGeometryFile, vimor::DataFile)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.attribute ("extension", "\"cgeo\"");
        // The content type matches the FileFormat(Geometry) base under which the format is
        // registered below, tying the extension, the file class and the format together.
        c.attribute ("fileContent", "Geometry");
    }
};

class CountedFormatLibrary : public qel::Library
{
public:
    CountedFormatLibrary()
    {
        qel::declareClass<CountedGeometryFile> (*this, "CountedGeometryFile", "DataFile");
        qel::declareClass<CountedGeometryFormat> (*this, "CountedGeometryFormat", "FileFormat(Geometry)");
    }
    juce::String getName() const override { return "CountedGeometryFormat"; }
};

/** Counts the new contents it is told about. */
class CountingGenerator : public vimor::ReferencedGeometryNodeGenerator
{
public:
    void onContentChanged() override
    {
        // The base handler still runs, so counting does not replace the generator's normal
        // reaction to new content.
        ++changes;
        ReferencedGeometryNodeGenerator::onContentChanged();
    }
    int changes = 0;
};

/** A running data root whose "Show" holds mesh.cgeo (5 vertices); the generators hang below the
    mirrored root, on the test thread, which stands for the rendering service. */
class FileGenerators : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        _3dLayersTestSupport::ensure3dLayersLibrary();
        fileTestSupport::ensureFileClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("CountedGeometryFormat") == nullptr)
            top.addChildLibrary (new CountedFormatLibrary());
    }

    void SetUp() override
    {
        DataServiceFixture::SetUp();
        // The file is written before the test calls start(), so it is already there when the data
        // root begins to run.
        folders.file ("Show/mesh.cgeo", "5");
        CountedGeometryFormat::loads = 0;
    }

    void TearDown() override
    {
        for (auto* generator : generators)
        {
            // Each generator is unloaded, detached from the mirrored root and then released, which
            // balances the addReference in makeGenerator. This has to happen before the base class
            // tears down the mirror the generators hang from.
            generator->unload();
            generator->setParent (nullptr);
            generator->releaseReference();
        }
        generators.clear();
        DataServiceFixture::TearDown();
    }

    /** A generator on path below the mirrored root, its file resolved when it exists. */
    CountingGenerator* makeGenerator (const juce::String& path)
    {
        auto* generator = new CountingGenerator();
        // CountingGenerator is not a registered class of its own, so it is created with new and
        // then initialized as an instance of the registered base class.
        qel::classOf<vimor::ReferencedGeometryNodeGenerator>()->initializeInstance (generator, nullptr);
        generator->addReference();
        // The generator is recorded before the first check that can fail, so TearDown releases it
        // however the test ends.
        generators.push_back (generator);
        generator->setParent (mirror.getRoot());
        generator->file.path.setValue (path);
        // An empty path or one containing "missing" is not waited for, as such a file would never
        // resolve. A test for an absent file therefore needs that word in its path.
        if (path.isNotEmpty() && ! path.contains ("missing"))
        {
            // The file becomes known to the mirror only as the mirror is stepped, so resolving is
            // retried until it succeeds.
            EXPECT_TRUE (stepMirrorUntil ([&] { return generator->file.resolveFile (true).get() != nullptr; })) << path;
        }
        return generator;
    }

    std::vector<CountingGenerator*> generators;
};

TEST_F (FileGenerators, TwoGeneratorsOnOneFileShareOneContentAndUnloadingOneKeepsTheOthers)
{
    start();
    auto* first = makeGenerator ("Show/mesh.cgeo");
    auto* second = makeGenerator ("Show/mesh.cgeo");
    first->updateContent (true);
    second->updateContent (true);
    ASSERT_NE (first->getContent(), nullptr) << getReports().joinIntoString ("\n");
    EXPECT_EQ (first->getContent(), second->getContent());
    // Both generators have updated, yet the file was read once: the second one found the content
    // already loaded.
    EXPECT_EQ (CountedGeometryFormat::loads, 1);
    EXPECT_EQ (first->changes, 1);

    // The pointer is kept to show that unloading the first generator neither drops nor reloads
    // what the second one holds. Reading its five vertices afterwards confirms the geometry is
    // still intact.
    auto* shared = second->getContent();
    first->unload();
    EXPECT_EQ (first->getContent(), nullptr);
    EXPECT_EQ (second->getContent(), shared);
    auto* geometry = dynamic_cast<vimor::BufferArrayGeometry*> (shared);
    ASSERT_NE (geometry, nullptr);
    EXPECT_EQ (geometry->getNumVertices(), 5u);
}

TEST_F (FileGenerators, ANewModificationTimeRaisesOnContentChangedOnceAtTheNextUpdate)
{
    start();
    auto* generator = makeGenerator ("Show/mesh.cgeo");
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports().joinIntoString ("\n");
    ASSERT_EQ (generator->changes, 1);
    auto* file = generator->file.file.get();
    ASSERT_NE (file, nullptr);

    // The same text again: the format gives the same geometry, and it is new content all the same.
    const auto native = folders.root.getChildFile ("Show/mesh.cgeo");
    // Moving the time ten seconds ahead guarantees a value different from the one recorded when
    // the file was written moments ago.
    native.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    juce::Thread::sleep (1100); // modification checks run at most once a second
    // The old value is read before the data side is asked to check, so the wait below cannot miss
    // the change.
    const auto before = file->lastModificationTime.getValue();
    // The check has to run on the data service's side, which owns the original file object; the
    // mirrored one only receives the result.
    onData ([&] {
        if (auto* onDataSide = data.getDataRoot()->findFile ("Show/mesh.cgeo", nullptr, false))
            onDataSide->ensureIsUpToDate();
    });
    // Two things arrive in turn: the new modification time reaches the mirrored file, then the
    // generator marks its content dirty. Waiting for each separately shows which step is stuck if
    // one times out.
    ASSERT_TRUE (stepMirrorUntil ([&] { return file->lastModificationTime.getValue() != before; }));
    ASSERT_TRUE (stepMirrorUntil ([&] { return generator->isContentDirty(); }));
    EXPECT_EQ (generator->changes, 1) << "nothing before the update";
    generator->updateContent (true);
    EXPECT_EQ (generator->changes, 2);
    EXPECT_EQ (CountedGeometryFormat::loads, 2);
    ASSERT_NE (generator->getContent(), nullptr);
    // With nothing changed since, another update must neither notify nor read again.
    generator->updateContent (true);
    EXPECT_EQ (generator->changes, 2) << "once";
}

TEST_F (FileGenerators, AnEmptyPathClearsTheFlagAndAMissingFileIsReportedOnceActivated)
{
    start();
    auto* empty = makeGenerator ("");
    empty->updateContent (true);
    // With no file to load there is nothing left to retry, so the dirty flag is cleared, unlike
    // for a file that fails to load.
    EXPECT_FALSE (empty->isContentDirty());
    qel::SuccessStatus status;
    EXPECT_FALSE (empty->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");

    auto* missing = makeGenerator ("Show/missing.cgeo");
    missing->updateContent (true);
    EXPECT_EQ (missing->getContent(), nullptr);
    qel::SuccessStatus before;
    // Only the message matters here, so the returned bool is ignored: before activation the
    // missing file must not yet be named.
    missing->checkValidity (before);
    EXPECT_NE (before.getMessage(), "Could not find file Show/missing.cgeo");
    missing->activateRecursively();
    ASSERT_TRUE (missing->isActive());
    qel::SuccessStatus after;
    EXPECT_FALSE (missing->checkValidity (after));
    EXPECT_EQ (after.getMessage(), "Could not find file Show/missing.cgeo");
    // Undoes the activation above before TearDown unloads and detaches the generator.
    missing->deactivateRecursively (false, true);
}

TEST_F (FileGenerators, AFileThatFailsToLoadIsReadOnceOverTenFrames)
{
    folders.file ("Show/broken.cgeo", "fail");
    start();
    auto* generator = makeGenerator ("Show/broken.cgeo");
    // Each pass stands for one rendered frame asking for the content again.
    for (int frame = 0; frame < 10; ++frame)
        generator->updateContent (true);
    EXPECT_EQ (generator->getContent(), nullptr);
    // The generator stays dirty and keeps asking, but the failed result is remembered, so the file
    // is read only the first time. No change is announced either, as no content ever arrived.
    EXPECT_TRUE (generator->isContentDirty()) << "still retried at every update";
    EXPECT_EQ (CountedGeometryFormat::loads, 1);
    EXPECT_EQ (generator->changes, 0);
}

} // namespace referencedGeometryNodeGeneratorTest
