// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point-cache animation without GL: its component's classes, the cache of a running data root
// reaching the modifier and the file, the loop length, the messages of animateGeometry, the legacy
// frame rate and the size of the normals target.
#include "../../FileFormat/PC2FileTestSupport.h"
#include "../../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateFile.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"

#include <functional>

namespace pc2AnimationTest
{
using pc2FileTestSupport::Pc2Fixture;

// Compares whole arrays, so a class that is missing, added or registered in another position fails
// the test. The second half follows one conversion, from a file object to an animation that refers
// to it.
TEST (PC2AnimationLibrary, RegistersItsClassesInOrderAndConvertsPC2Files)
{
    auto& root = _3dLayersTestSupport::ensure3dLayersLibrary();
    // The first lookup is repeated so that a missing "Generator" library ends in the assertion
    // below and not in a null dereference.
    auto* library = root.findChildLibrary ("Generator") != nullptr ? root.findChildLibrary ("Generator")->findChildLibrary ("Animation") : nullptr;
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    EXPECT_EQ (names, juce::StringArray ({ "NodeGeneratorAnimation", "PC2VertexModifier", "PC2ParticleEmitterGeometry", "ReferencedPC2FileNodeGeneratorAnimation",
                                           "PC2FileToReferencedNodeGenerator" }));
    EXPECT_TRUE (qel::findClassByName ("NodeGeneratorAnimation")->isAbstract());
    EXPECT_EQ (qel::findClassByName ("PC2VertexModifier")->getString ("mainValue", {}), "transport");
    EXPECT_EQ (qel::findClassByName ("PC2VertexModifier")->getString ("shaderSourceCodeOrigin", {}),
               "src/Plugins/Standard/3dLayers/Generator/Animation/PC2VertexModifier");
    EXPECT_EQ (qel::findClassByName ("PC2FileContent")->getString ("friendlyName", {}), ".pc2 Content");

    auto* file = new vimor::PC2File (juce::File ("/shows/walk.pc2"));
    // The test holds its own reference on the file, so the file outlives the animation that will
    // point at it.
    file->addReference();
    vimor::PC2FileToReferencedNodeGenerator converter;
    EXPECT_EQ (converter.toString(), "Reference as animation");
    EXPECT_TRUE (converter.canConvert (*file));
    qel::ObjectOwnedPointer made;
    EXPECT_TRUE (converter.convert (*qel::getExecutionContext(), *file, made));
    auto* animation = dynamic_cast<vimor::ReferencedPC2FileNodeGeneratorAnimation*> (made.get());
    ASSERT_NE (animation, nullptr);
    EXPECT_EQ (animation->file.file.get(), file);
    // These checks compare addresses, not values: the animation exposes the modifier's own
    // transport and autoloopStart, so an edit made through the animation by name lands directly in
    // the modifier.
    EXPECT_EQ (animation->findCueTransport(), &animation->getModifier().transport);
    EXPECT_EQ (animation->getVariableByName ("transport"), &animation->getModifier().transport);
    EXPECT_EQ (animation->getVariableByName ("autoloopStart"), &animation->getModifier().autoloopStart);
    // The animation goes first, because its file member still points at the file whose last test
    // reference is released next.
    made.set (nullptr, false);
    file->releaseReference();
}

TEST (PC2AnimationLibrary, EveryDeclaredDefaultLoadsIntoItsVariable)
{
    _3dLayersTestSupport::ensure3dLayersLibrary();
    // Counts the defaults actually loaded. Without the lower bound at the end, the test would also
    // pass if the signatures were all skipped.
    int checked = 0;
    for (const char* name : { "PC2FileContent", "PC2File", "PC2VertexModifier", "PC2ParticleEmitterGeometry", "ReferencedPC2FileNodeGeneratorAnimation" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // A signature without a declared default, or without a class to create, has nothing to
            // load and does not count.
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            auto* variable = signature->variableClass->createObject (nullptr);
            ASSERT_NE (variable, nullptr) << name << "::" << signature->name;
            variable->addReference();
            auto declared = signature->getState ("default");
            // The declared state is given the class's current version before it is loaded, as the
            // load runs with importDiscardsOutdated.
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            // The error string is new for each variable, so a failure shows only the messages of
            // the signature it names.
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable, context, declared, qel::importDiscardsOutdated);
            EXPECT_EQ (errors, "") << name << "::" << signature->name;
            variable->releaseReference();
            ++checked;
        }
    }
    EXPECT_GE (checked, 5);
}

// The state names only fileFrameRate and says nothing of a time base. Loading it must still leave
// the transport's time base enabled, with 30 stored as the fraction 30/1.
TEST (PC2AnimationLibrary, AStoredFileFrameRateSwitchesTheTimeBaseOn)
{
    _3dLayersTestSupport::ensure3dLayersLibrary();
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, "'ReferencedPC2FileNodeGeneratorAnimation {fileFrameRate = 30}", "test");
    ASSERT_NE (state, nullptr) << errors;
    auto* object = qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr);
    auto* animation = dynamic_cast<vimor::ReferencedPC2FileNodeGeneratorAnimation*> (object);
    ASSERT_NE (animation, nullptr) << errors;
    animation->addReference();
    EXPECT_EQ (errors, "");
    auto& timeBase = animation->getModifier().transport.timeBase;
    EXPECT_TRUE (timeBase.isEnabled());
    // Fatal, unlike the check before it, since the next lines dereference the time base.
    ASSERT_NE (timeBase.get(), nullptr);
    EXPECT_EQ (timeBase->getNumerator(), 30);
    EXPECT_EQ (timeBase->getDenominator(), 1);
    animation->releaseReference();
}

// The expected sides fit three texels per position, rounded up to a power of two, then the
// smallest square that holds them. For 41 positions: 123 texels, rounded up to 128, whose root is
// about 11.3, so the side is 12.
TEST (PC2AnimationLibrary, TheNormalsTargetHoldsThreeTexelsPerPosition)
{
    struct Case
    {
        std::uint64_t positions;
        int side;
    };
    // The last two cases straddle a step: 1365 positions need 4095 texels and fit 4096, a side of
    // 64, while 1366 need 4098, go up to 8192 and get a side of 91.
    for (auto c : { Case { 1000, 64 }, Case { 41, 12 }, Case { 1, 2 }, Case { 2, 3 }, Case { 1365, 64 }, Case { 1366, 91 } })
        EXPECT_EQ (vimor::ReferencedPC2FileNodeGeneratorAnimation::getNormalsTargetSide (c.positions), c.side) << c.positions;
}

//==============================================================================
/** A mesh of n vertices, vertex i at position i of numPositions; with numPositions 0 it has no
    vertex-to-position indices. */
std::unique_ptr<vimor::OwnedBufferArrayGeometry> makeMesh (int n, std::uint64_t numPositions)
{
    auto mesh = std::make_unique<vimor::OwnedBufferArrayGeometry>();
    std::vector<std::uint32_t> indices;
    // The primitive is declared with n indices up front, and the loop then adds exactly that many,
    // one per vertex. As these are triangles, n should be a multiple of three; the tests pass 3.
    mesh->addPrimitive ("Triangles", graphics::PrimitiveType::triangles, (std::uint32_t) n);
    for (int i = 0; i < n; ++i)
    {
        mesh->addIndex (mesh->addVertex ({ (float) i, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, { 0.5f, 0.5f }));
        indices.push_back ((std::uint32_t) i);
    }
    // numPositions is passed on as given and may exceed n. That lets a mesh of three vertices
    // claim 1000 positions, so the mismatch tests need no large mesh.
    if (numPositions > 0)
        mesh->setVertexToPositionIndices (indices, numPositions);
    return mesh;
}

/** A running data root whose "Show" holds point caches written by numpy; animations hang below
    the mirrored root, on the test thread, which stands for the rendering service. */
class PC2Animations : public fileTestSupport::DataServiceFixture
{
protected:
    // Runs once before the tests of this fixture. makeAnimation looks its class up by name and
    // uses the result unchecked, so the classes must be registered by then.
    static void SetUpTestSuite()
    {
        _3dLayersTestSupport::ensure3dLayersLibrary();
        fileTestSupport::ensureFileClasses();
    }

    // Also runs after a fatal assertion, so animations are released even when a test stops
    // halfway. They leave the mirrored root before the base class tears down.
    void TearDown() override
    {
        for (auto* animation : animations)
        {
            animation->unload();
            animation->setParent (nullptr);
            animation->releaseReference();
        }
        animations.clear();
        DataServiceFixture::TearDown();
    }

    /** Writes Show/name with numpy. */
    void writeCache (const juce::String& name, const Pc2Fixture& fixture) { ASSERT_TRUE (pc2FileTestSupport::write (folders.root.getChildFile ("Show/" + name), fixture)); }

    /** An animation on path below the mirrored root, prepared, then its content fetched as a
        synchronous frame does. */
    vimor::ReferencedPC2FileNodeGeneratorAnimation* makeAnimation (const juce::String& path,
                                                                   std::function<void (vimor::ReferencedPC2FileNodeGeneratorAnimation&)> prepare = {})
    {
        auto* animation = dynamic_cast<vimor::ReferencedPC2FileNodeGeneratorAnimation*> (qel::findClassByName ("ReferencedPC2FileNodeGeneratorAnimation")->createObject (nullptr));
        animation->addReference();
        // Stored before anything can fail, so that TearDown finds the animation and gives back the
        // reference taken above.
        animations.push_back (animation);
        animation->setParent (mirror.getRoot());
        animation->file.path.setValue (path);
        // An empty path, or one that contains "missing", is not expected to resolve, so there is
        // no waiting for it. A cache that does exist must therefore not have "missing" in its
        // path.
        if (path.isNotEmpty() && ! path.contains ("missing"))
        {
            // The mirror has to be stepped until the file shows up in it. EXPECT is used because
            // the fatal assertions need a function that returns void.
            EXPECT_TRUE (stepMirrorUntil ([&] { return animation->file.resolveFile (true).get() != nullptr; })) << path;
        }
        // Runs after the file resolves but before the content is fetched, so values set here are
        // already in place when the cache arrives.
        if (prepare)
            prepare (*animation);
        animation->updateContent (true);
        return animation;
    }

    // Each entry holds one reference, taken in makeAnimation and released in TearDown.
    std::vector<vimor::ReferencedPC2FileNodeGeneratorAnimation*> animations;
};

TEST_F (PC2Animations, TheCacheReachesTheModifierAndTheFileAndSetsTheLoopLength)
{
    Pc2Fixture cache;
    cache.numPoints = 3;
    cache.numSamples = 100;
    writeCache ("walk.pc2", cache);
    start();
    // As a document stores them: 25 samples per second and a loop of 3 s, there before the cache.
    auto* animation = makeAnimation ("Show/walk.pc2", [] (vimor::ReferencedPC2FileNodeGeneratorAnimation& a) {
        auto& timeBase = a.getModifier().transport.timeBase;
        timeBase.enabled.setValue (true, true);
        timeBase->setFromReal (25.0);
        // The loop is longer than the limit of 2 s that the cache will impose, so the clamp seen
        // below must come from the arrival of the content, not from this edit.
        a.getModifier().autoloopStart.setValue (3.0, true);
    });
    auto* content = animation->getContent();
    ASSERT_NE (content, nullptr) << getReports().joinIntoString ("\n");
    auto& modifier = animation->getModifier();
    EXPECT_EQ (modifier.data.get(), content);
    auto* file = dynamic_cast<vimor::PC2File*> (animation->file.resolveFile (true).get());
    ASSERT_NE (file, nullptr);
    // Fetching the content also publishes the counts on the file object, where the information
    // text shows them.
    EXPECT_EQ (file->numVertices.getValue(), 3);
    EXPECT_EQ (file->numSamples.getValue(), 100);
    EXPECT_TRUE (file->getInformationText().getText().endsWith ("Num Vertices: 3\nNum Samples: 100\n"));

    // 100 samples at 25 per second last 4 s: the loop is clamped to half of that.
    EXPECT_DOUBLE_EQ (modifier.transportFrameRate.getValue(), 25.0);
    EXPECT_DOUBLE_EQ (modifier.autoloopStart.getValue(), 2.0);
    // The loop is taken off the duration: 4 s less 2 s leaves 2 s. With the loop at 0 further
    // down, the full 4 s return.
    EXPECT_DOUBLE_EQ (modifier.transport.getLength(), 2.0);
    const auto mesh = makeMesh (3, 3);
    // A pointer other than the input's means that the geometry was animated; getting the input
    // back means it was left alone.
    EXPECT_NE (animation->animateGeometry (mesh.get()), mesh.get());
    EXPECT_EQ (animation->getMessage(), "");
    // Edited as the element's own property.
    auto* loop = dynamic_cast<qel::Seconds*> (animation->getVariableByName ("autoloopStart"));
    ASSERT_NE (loop, nullptr);
    loop->setValue (0.0, true);
    EXPECT_DOUBLE_EQ (modifier.transport.getLength(), 4.0);
    // The same limit holds for an edit made after loading: 3 s is again cut to 2 s.
    loop->setValue (3.0, true);
    EXPECT_DOUBLE_EQ (modifier.autoloopStart.getValue(), 2.0);
    EXPECT_DOUBLE_EQ (modifier.transport.getLength(), 2.0);
}

TEST_F (PC2Animations, MismatchesAndMissingTopologyAreReportedAndTheGeometryStillAnimated)
{
    Pc2Fixture cache;
    cache.numPoints = 999;
    writeCache ("walk.pc2", cache);
    start();
    auto* animation = makeAnimation ("Show/walk.pc2");
    ASSERT_NE (animation->getContent(), nullptr) << getReports().joinIntoString ("\n");

    struct Case
    {
        int vertices;
        std::uint64_t positions;
        const char* message;
    };
    // The cache has 999 points and the mesh keeps three vertices; only the position count varies.
    // The matching case comes last, on the same animation, and so shows that an earlier message is
    // cleared.
    for (const auto& c : { Case { 3, 1000, "The input geometry and the PC2 file have different number of topology vertices (1000 in geometry and 999 in PC2 file)" },
                           Case { 3, 0, "The input geometry has no information on topology (please use .obj format and put this modifier first)" },
                           Case { 3, 999, "" } })
    {
        const auto mesh = makeMesh (c.vertices, c.positions);
        auto* animated = animation->animateGeometry (mesh.get());
        EXPECT_NE (animated, mesh.get()) << c.positions;
        EXPECT_NE (animated, nullptr) << c.positions;
        EXPECT_EQ (animation->getMessage(), c.message);
        qel::SuccessStatus status;
        // Validity follows the message left by the latest animateGeometry call: with a message the
        // check fails and reports it as an error, without one it passes and the status stays
        // empty.
        EXPECT_EQ (animation->checkValidity (status), juce::String (c.message).isEmpty());
        EXPECT_EQ (status.getMessage(), juce::String (c.message).isEmpty() ? juce::String() : juce::String (c.message));
        EXPECT_EQ (status.isError(), juce::String (c.message).isNotEmpty());
    }
}

TEST_F (PC2Animations, AnEmptyCacheOrNoCacheLeavesTheGeometryAlone)
{
    Pc2Fixture empty;
    // With no points the ten samples hold no data. The content still loads, but both counts are
    // published as 0 and the transport length is 0.
    empty.numPoints = 0;
    empty.numSamples = 10;
    writeCache ("empty.pc2", empty);
    start();
    auto* animation = makeAnimation ("Show/empty.pc2");
    ASSERT_NE (animation->getContent(), nullptr) << getReports().joinIntoString ("\n");
    auto* file = dynamic_cast<vimor::PC2File*> (animation->file.resolveFile (true).get());
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->numVertices.getValue(), 0);
    EXPECT_EQ (file->numSamples.getValue(), 0);
    EXPECT_DOUBLE_EQ (animation->getModifier().transport.getLength(), 0.0);
    const auto mesh = makeMesh (3, 3);
    EXPECT_EQ (animation->animateGeometry (mesh.get()), mesh.get());

    auto* missing = makeAnimation ("Show/missing.pc2");
    EXPECT_EQ (missing->getContent(), nullptr);
    EXPECT_EQ (missing->animateGeometry (mesh.get()), mesh.get());
    // animateGeometry stays silent about a missing file; the problem surfaces only through
    // checkValidity, which names the path.
    EXPECT_EQ (missing->getMessage(), "");
    qel::SuccessStatus status;
    missing->activateRecursively();
    EXPECT_FALSE (missing->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find file Show/missing.pc2");
}

// An empty path gets its own message, distinct from that of a path that cannot be found. The
// synchronous content update in makeAnimation also runs here, with no file to fetch.
TEST_F (PC2Animations, WithoutFileTheAnimationIsInvalid)
{
    start();
    auto* animation = makeAnimation ("");
    qel::SuccessStatus status;
    EXPECT_FALSE (animation->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
}

} // namespace pc2AnimationTest
