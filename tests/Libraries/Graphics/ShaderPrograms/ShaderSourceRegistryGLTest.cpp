// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The registry's life on Mesa: gathering class sources, name conflicts, replacing a class's
// source, tearing down; the program binary cache on disk; dumps of failing stages.
#include "ShaderProgramTestLibrary.h"

#include "../OpenGL/DrawTestSupport.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"

using namespace shaderProgramTestLibrary;
using drawtest::Counted;

namespace shaderSourceRegistryGLTest
{
using Pixel = std::array<std::uint8_t, 4>;
// Red, green, blue and alpha as bytes: a shader value of 1.0 is stored as 255.
const Pixel red { 255, 0, 0, 255 };

/** A class that repeats the include "Common.kglsl" with another text. */
class TestConflict : public qel::Object
{
    QEL_OBJECT (TestConflict, qel::Object)

public:
    // The attribute has the same name as the one in TestPassThrough, so both stand for
    // "Common.kglsl". This text lacks the vertex and fragment structs; if it were the one kept,
    // the stages could not be built.
    static void declareAttributes (qel::DeclarationContext& c) { declareSource (c, "shaderIncludeCommon", "struct Other { float x; };\n"); }
    TestConflict() : Object (staticMetaClass) {}
};

// Kept apart from the main test library so that the conflict exists only while a test has this
// library added.
class ConflictLibrary : public qel::Library
{
public:
    ConflictLibrary() { qel::declareClass<TestConflict> (*this, "TestConflict", "Object"); }
    juce::String getName() const override { return "ShaderProgramConflicts"; }
};

// Holds the stages, target and scratch folder that the registry tests share; each test gets a
// fresh set, with a red source in the fill.
class ShaderSourceRegistryGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base's, so the base version has to be called by name. The
        // classes are added before the first SetUp, where a test starts to use the registry.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureLibrary();
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skipped or failed base setup may leave no context to ask, so nothing below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        fill.source.set (new TestRed(), false);
        // The random part keeps runs at the same time out of each other's files. This only forms a
        // path; nothing is created on disk yet.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("VimorShaderPrograms" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    }

    void TearDown() override
    {
        // The base closes first, so files written up to that point are removed as well.
        opengltest::OpenGLContextTest::TearDown();
        root.deleteRecursively();
    }

    /** Draws a triangle covering the 16 by 16 target with the program of the stages and reads the centre. */
    Pixel draw (qel::Object* fragmentStage, bool expectProgram = true)
    {
        // Made on the first draw and reused by later ones in the same test.
        if (target == nullptr)
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        EXPECT_TRUE (target != nullptr && target->bind());
        // Cleared to zero, alpha included, so a draw without a program cannot be mistaken for
        // opaque red.
        context->clearColor (0, 0, 0, 0);

        bool changed = false;
        EXPECT_EQ (registry->useProgram (&vertex, nullptr, fragmentStage, nullptr, nullptr, changed), expectProgram);

        // Where no program is expected nothing is drawn, and the pixel returned is the cleared
        // one.
        if (expectProgram)
        {
            EXPECT_TRUE (drawCoveringTriangle());
        }
        return readPixel (8, 8);
    }

    /** Deinitialises and initialises the registry again, as a new process would start. */
    void restart()
    {
        // Initialising is what gathers the class sources again, so classes added since the last
        // time are seen only after this. Its messages go to initialisation.
        registry->deinitializeGlsl();
        registry->initializeGlsl (initialisation);
    }

    /** The cache files of the card folder. */
    juce::Array<juce::File> cacheFiles() const { return registry->getProgramCache().getFolder().findChildFiles (juce::File::findFiles, false, "*.shdr"); }

    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    TestPassThrough vertex;
    TestFill fill;
    juce::File root;
};

TEST_F (ShaderSourceRegistryGLTest, AnInheritedSourceIsRegisteredOnceUnderTheClassThatDeclaresIt)
{
    const auto& files = registry->getSourceLibrary()->getFiles();
    EXPECT_EQ (files.count ("TestRed.kglsl"), 1u);
    EXPECT_EQ (files.count ("TestDarkRed.kglsl"), 0u);
    EXPECT_EQ (files.count ("Common.kglsl"), 1u);
    // The attribute "shaderIncludeCommonOrigin" begins like an include but must not become one.
    EXPECT_EQ (files.count ("CommonOrigin.kglsl"), 0u);

    // The derived class has no file of its own, so red here shows that its base's text was used.
    fill.source.set (new TestDarkRed(), false);
    EXPECT_EQ (draw (&fill), red);
}

TEST_F (ShaderSourceRegistryGLTest, ARepeatedNameIsReportedAndTheFirstTextKept)
{
    // The conflicting class has to be present before the restart, which gathers the sources.
    // Removing it straight afterwards keeps it from later tests, while the registry keeps what it
    // gathered.
    qel::getTopLevelLibrary().addChildLibrary (new ConflictLibrary());
    initialisation.lines.clear();
    restart();
    qel::getTopLevelLibrary().removeChildLibrary ("ShaderProgramConflicts");
    EXPECT_TRUE (initialisation.lines.contains ("Error: Shader name conflict: Common.kglsl, keeping only the first occurence"))
        << initialisation.lines.joinIntoString ("\n");
    EXPECT_EQ (draw (&fill), red);
}

TEST_F (ShaderSourceRegistryGLTest, UpdatingAClassSourceRebuildsEverythingForEveryClassSharingIt)
{
    auto* cls = qel::findClassByName ("TestRed");
    // The class outlives this test, so its text is put back further down. The checks are EXPECT,
    // not ASSERT, so that a failure still reaches that step.
    const auto original = cls->getString ("shaderSourceCode", {});
    EXPECT_EQ (draw (&fill), red);

    registry->updateSourceCode (*cls, "struct TestRed : ColorSource { vec4 color (vec2 uv) { return vec4 (0.0, 1.0, 0.0, 1.0); } };\n");
    EXPECT_EQ (draw (&fill), (Pixel { 0, 255, 0, 255 }));
    // The derived class turns green without an update of its own, as it shares the base's text.
    fill.source.set (new TestDarkRed(), false);
    EXPECT_EQ (draw (&fill), (Pixel { 0, 255, 0, 255 }));
    registry->updateSourceCode (*cls, original);
    EXPECT_EQ (draw (&fill), red);

    initialisation.lines.clear();
    // The class has no source attribute to replace: the update is refused with this message and
    // the registry stays usable.
    registry->updateSourceCode (*qel::findClassByName ("TestNoSource"), "struct TestNoSource { float x; };\n");
    EXPECT_EQ (initialisation.lines, opengltest::lines ({ "Error: updateSourceCode fail due to missing shaderSourceCode parameter" }));
    EXPECT_TRUE (registry->isInitialized());
}

TEST_F (ShaderSourceRegistryGLTest, AfterDeinitialisationNoProgramIsCurrentAndTheCachesAreEmpty)
{
    // Makes a program current first; otherwise the zero after deinitialising would prove nothing.
    draw (&fill);
    EXPECT_NE (functions->getCurrentProgram(), 0u);
    registry->deinitializeGlsl();
    EXPECT_EQ (functions->getCurrentProgram(), 0u);
    EXPECT_FALSE (registry->isInitialized());
    EXPECT_EQ (registry->getProgramCache().size(), 0u);
    EXPECT_TRUE (registry->getInstances().empty());
    EXPECT_TRUE (registry->getBindings().empty());
    for (int stage = 0; stage < 3; ++stage)
        EXPECT_TRUE (registry->getShaderCache (stage).empty());
}

TEST_F (ShaderSourceRegistryGLTest, ACyclicChainGivesTheInstanceKeyZeroAndNoProgram)
{
    TestFill cyclic;
    cyclic.source.set (new TestNode(), false);
    // The node's next is the node itself. The pointer is weak, so only the fill's source owns the
    // node.
    static_cast<TestNode*> (cyclic.source.get())->next.set (cyclic.source.get(), false);
    // Zero stands for "no key", so the failure shows before a program is tried. The recorder
    // starts after this call, and its message therefore comes from the draw.
    EXPECT_EQ (registry->computeInstanceKey (&vertex, nullptr, &cyclic, nullptr, nullptr), 0u);
    opengltest::ReportRecorder recorder;
    draw (&cyclic, false);
    EXPECT_TRUE (recorder.lines.contains ("Error: Could not create shader signature")) << recorder.lines.joinIntoString ("\n");
}

TEST_F (ShaderSourceRegistryGLTest, ABinaryWrittenByOneRunIsLoadedByTheNextWithoutCompiling)
{
    if (! functions->hasProgramBinaries())
        GTEST_SKIP() << "no program binary format";
    registry->getProgramCache().prepareFolder (root.getChildFile ("shaders"));
    EXPECT_EQ (registry->getProgramCache().getFolder().getParentDirectory(), root.getChildFile ("shaders"));
    EXPECT_EQ (draw (&fill), red);
    // An ASSERT, because the next line takes the first element.
    ASSERT_EQ (cacheFiles().size(), 1);
    const auto file = cacheFiles()[0];

    // Drops the programs in memory and leaves the file. The counter starts after it, so zero calls
    // together with a red pixel mean the program came from disk.
    restart();
    opengltest::ReportRecorder recorder;
    Counted<&graphics::GLEntryPoints::compileShader> compiles (functions->gl);
    EXPECT_EQ (draw (&fill), red);
    EXPECT_EQ (compiles.calls, 0);
    EXPECT_TRUE (recorder.lines.contains ("[Loading " + file.getFileName())) << recorder.lines.joinIntoString ("\n");
}

TEST_F (ShaderSourceRegistryGLTest, ADamagedCacheFileIsReportedDeletedAndCompiledAgain)
{
    if (! functions->hasProgramBinaries())
        GTEST_SKIP() << "no program binary format";
    registry->getProgramCache().prepareFolder (root.getChildFile ("shaders"));
    draw (&fill);
    ASSERT_EQ (cacheFiles().size(), 1);
    const auto file = cacheFiles()[0];
    const auto size = file.getSize();

    juce::MemoryBlock whole;
    ASSERT_TRUE (file.loadFileAsData (whole));
    const std::uint8_t hugeLength[] = { 0xff, 0xff, 0xff, 0x7f };
    // Bytes 0 to 3 stay as they were, 4 to 7 become hugeLength, and 16 more follow from offset 8:
    // 24 bytes in all. The good file has to be at least that long.
    juce::MemoryBlock huge (whole.getData(), 4);
    huge.append (hugeLength, 4);
    huge.append (static_cast<const char*> (whole.getData()) + 8, 16);

    // The first variant is cut off after 6 bytes, the second is changed within; both must lead to
    // the same message.
    for (const auto& damaged : { juce::MemoryBlock (whole.getData(), 6), huge })
    {
        ASSERT_TRUE (file.replaceWithData (damaged.getData(), damaged.getSize()));
        // Without the restart the program would still be in memory and the damaged file would not
        // be read.
        restart();
        opengltest::ReportRecorder recorder;
        Counted<&graphics::GLEntryPoints::compileShader> compiles (functions->gl);
        EXPECT_EQ (draw (&fill), red);
        EXPECT_TRUE (recorder.lines.contains ("Error: Unexpected file length in " + file.getFullPathName())) << recorder.lines.joinIntoString ("\n");
        // One compilation each for the vertex and fragment stages. The file being back at its
        // first size shows that it was written anew.
        EXPECT_EQ (compiles.calls, 2);
        EXPECT_EQ (file.getSize(), size);
    }
}

class ShaderCacheOffGLTest : public ShaderSourceRegistryGLTest
{
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the setting is in place
    // when the registry is set up.
    ShaderCacheOffGLTest() { configuration.useShaderCache.setValue (false, false); }
};

TEST_F (ShaderCacheOffGLTest, WithTheCacheOffNothingIsReadOrWritten)
{
    registry->getProgramCache().prepareFolder (root.getChildFile ("shaders"));
    EXPECT_TRUE (registry->getProgramCache().getFolder().isDirectory());
    EXPECT_FALSE (registry->getProgramCache().isInUse());
    draw (&fill);
    EXPECT_TRUE (cacheFiles().isEmpty());

    // A file that a run with the cache on left is not looked at either.
    const auto file = registry->getProgramCache().getFolder().getChildFile ("1.shdr");
    ASSERT_TRUE (file.replaceWithText ("x"));
    // Empties the memory cache, so that the two compilations below can be put down to the disk not
    // being used.
    restart();
    Counted<&graphics::GLEntryPoints::compileShader> compiles (functions->gl);
    draw (&fill);
    EXPECT_EQ (compiles.calls, 2);
}

TEST (ProgramBinaryCacheNames, CardIdentifierAndFileNameFollowTheirRules)
{
    // Spaces, dots and slashes of both kinds become underscores, while brackets and commas vanish:
    // "15.0.6, 256" gives "15_0_6_256". The four parts are joined by underscores.
    EXPECT_EQ (graphics::ProgramBinaryCache::makeCardIdentifier ("Card 1", "Mesa/X.org", "llvmpipe (LLVM 15.0.6, 256 bits)", "4.5 (Core) Mesa\\23"),
               "Card_1_Mesa_X_org_llvmpipe_LLVM_15_0_6_256_bits_4_5_Core_Mesa_23");
    // Accented letters and the hyphen are dropped, leaving "nx". The three empty parts still add
    // their separators.
    EXPECT_EQ (graphics::ProgramBinaryCache::makeCardIdentifier ("Ünï-x", "", "", ""), "nx___");
    // The key in lower-case hexadecimal, without prefix or leading zeros.
    EXPECT_EQ (graphics::ProgramBinaryCache::makeFileName (0), "0.shdr");
    EXPECT_EQ (graphics::ProgramBinaryCache::makeFileName (0xABCDEF0123456789ull), "abcdef0123456789.shdr");
}

TEST_F (ShaderSourceRegistryGLTest, AFailingStageIsDumpedWithItsHeaderAndAsTheLastFailedShader)
{
    const auto folder = root.getChildFile ("dumps");
    // The folder has to be made here, since SetUp only names its parent.
    ASSERT_TRUE (folder.createDirectory().wasOk());
    registry->setDumpFolder (folder);

    TestBroken broken;
    opengltest::ReportRecorder recorder;
    draw (&broken, false);
    EXPECT_TRUE (recorder.lines.contains ("Error: Last Failed Shader generated")) << recorder.lines.joinIntoString ("\n");

    // The name is the stage's class followed by a running number.
    const auto dump = folder.getChildFile ("TestBroken1.kglsl");
    ASSERT_TRUE (dump.existsAsFile());
    const auto text = dump.loadFileAsString();
    EXPECT_EQ (folder.getChildFile ("LastFailedShader.kglsl").loadFileAsString(), text);
    EXPECT_TRUE (text.contains ("#version 330 core"));
    // The line ends are part of the expected text. Date and time are checked by their labels only,
    // as their values differ from run to run.
    for (const char* line : { "\r\n\r\n// Signature: TestBroken\r\n", "// Compilation Date: ", "// Compilation Status: error", "// Processing Time: ",
                              "\r\n==================================\r\n\r\n" })
        EXPECT_TRUE (text.contains (line)) << line << "\n"
                                           << text;

    // The failure is cached: no second dump for the same shader.
    draw (&broken, false);
    EXPECT_FALSE (folder.getChildFile ("TestBroken2.kglsl").exists());
}
} // namespace shaderSourceRegistryGLTest
