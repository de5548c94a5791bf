// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Point caches played on Mesa: a cube laid out as the OBJ reader lays it out (36 corners, each
// its own vertex, referring to 8 positions) is moved by the cache, captured by transform feedback
// and compared with the cache interpolated and cross-faded on the CPU in double precision. The
// animation element reads its cache from a running data root mirrored into a rendering service
// that has the suite's graphics context; its normals pass is compared with the normalised sums
// of the face normals around each position.
//
//        6 ──────── 7          position i at (±½, ±½, ±½): x from bit 2, y from bit 1, z from bit 0
//       /|         /|
//      2 ──────── 3 |          every quad is cut into the triangles (a b c) and (a c d)
//      | 4 ───────|─5
//      |/         |/
//      0 ──────── 1
#include "../../FileFormat/PC2FileTestSupport.h"
#include "../../Modifier/Utility/UtilityGLTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"

#include <glm/geometric.hpp>

namespace pc2AnimationGLTest
{
using namespace utilityGLTestSupport;

// Reads the three low bits of i as signs: 6 is binary 110, so x and y are +0.5 and z is -0.5.
glm::dvec3 cubePosition (int i)
{
    return { (i & 4) != 0 ? 0.5 : -0.5, (i & 2) != 0 ? 0.5 : -0.5, (i & 1) != 0 ? 0.5 : -0.5 };
}

/** The six quads, outward. */
const int quads[6][4] = { { 0, 1, 3, 2 }, { 4, 6, 7, 5 }, { 0, 4, 5, 1 }, { 2, 3, 7, 6 }, { 0, 2, 6, 4 }, { 1, 5, 7, 3 } };

/** The position index of every corner, in drawing order. */
std::vector<int> cubeCorners()
{
    // Cuts each quad a b c d into a b c and a c d, so { 0, 1, 3, 2 } gives 0 1 3 0 3 2. Six quads
    // make the 36 corners whose order the captured records are compared in.
    std::vector<int> corners;
    for (const auto& q : quads)
        for (int k : { q[0], q[1], q[2], q[0], q[2], q[3] })
            corners.push_back (k);
    return corners;
}

/** The cube as the OBJ reader builds it: one vertex per corner, one "Triangles" primitive. */
void buildCube (vimor::BufferArrayGeometry& mesh)
{
    const auto corners = cubeCorners();
    // One entry per corner in the cutting order a b c a c d, hence a and c appear twice.
    const glm::vec2 uv[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 0 }, { 1, 1 }, { 0, 1 } };
    mesh.addPrimitive ("Triangles", graphics::PrimitiveType::triangles, (std::uint32_t) corners.size());
    std::vector<std::uint32_t> toPosition;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        // Every vertex gets the normal (0, 1, 0) whatever its face. That makes it easy to tell a
        // normal that was kept from one that was cleared or computed anew.
        mesh.addIndex (mesh.addVertex (glm::vec3 (cubePosition (corners[i])), { 0, 1, 0 }, uv[i % 6]));
        toPosition.push_back ((std::uint32_t) corners[i]);
    }
    // Ties the 36 vertices to the 8 positions that a cache stores. A mesh without this call is the
    // one the animation reports as having no topology.
    mesh.setVertexToPositionIndices (toPosition, 8);
}

/** Sample s of the test caches: the cube sheared and lifted, a little differently per point. */
glm::dvec3 cachedPosition (int s, int p)
{
    // Sample 0 is the plain cube. For s = 1 and p = 2, the corner (-0.5, 0.5, -0.5) becomes about
    // (-0.475, 0.617, -0.485). The sine makes the motion uneven over time and different per point,
    // so mixing up samples or points shows in the result.
    const auto c = cubePosition (p);
    return c + glm::dvec3 (0.05 * s * c.y, 0.1 * s + 0.01 * p * std::sin ((double) s), -0.03 * s * c.x);
}

/** The cache's floats as numpy writes them: samples × 8 points × xyz. */
std::vector<float> cacheFloats (int samples)
{
    std::vector<float> floats;
    for (int s = 0; s < samples; ++s)
        for (int p = 0; p < 8; ++p)
        {
            // The values are rounded to float here, and the expectations are computed from these
            // floats, so both sides start from the same numbers.
            const auto v = cachedPosition (s, p);
            floats.insert (floats.end(), { (float) v.x, (float) v.y, (float) v.z });
        }
    return floats;
}

/** The cached position of point p at time t (seconds), interpolated between samples. */
glm::dvec3 cachedAt (const std::vector<float>& floats, int samples, int p, double t, double rate)
{
    // Point p of sample s starts at float (s * 8 + p) * 3; the 8 is the cube's number of
    // positions.
    auto point = [&] (int s) { return glm::dvec3 (floats[(size_t) (s * 8 + p) * 3], floats[(size_t) (s * 8 + p) * 3 + 1], floats[(size_t) (s * 8 + p) * 3 + 2]); };
    const double frame = t * rate;
    // The cast cuts off the fraction, which equals rounding down because t is not negative here.
    const int b = (int) frame;
    const double f = frame - b;
    // Both indices stop at the last sample, so a time past the end holds that sample: 100 samples
    // at 25 per second and t = 4.5 give frame 112, and both ends become 99.
    return glm::mix (point (std::min (b, samples - 1)), point (std::min (b + 1, samples - 1)), f);
}

/** What the transport shows at position t with a loop of a seconds. */
glm::dvec3 expectedAt (const std::vector<float>& floats, int samples, int p, double t, double rate, double a)
{
    // The loop is taken off the cache's duration: 100 samples at 25 per second with a loop of 1 s
    // leave 3 s.
    const double length = samples / rate - a;
    // Before the fade the cache is simply read a seconds ahead of the transport.
    if (t <= length - a)
        return cachedAt (floats, samples, p, t + a, rate);
    // In the last a seconds the picture fades to the time before the loop's start. With length 3
    // and a = 1, t = 2.4 mixes the cache at 3.4 s and at 0.4 s with w = 0.4. At t = 3, w is 1 and
    // the cache at 1 s appears, the same as at t = 0, so the loop closes without a jump. With a =
    // 0 the weight is 1 outright, which avoids dividing by zero.
    const double w = a > 0.0 ? (a + t - length) / a : 1.0;
    return glm::mix (cachedAt (floats, samples, p, t + a, rate), cachedAt (floats, samples, p, t - length + a, rate), w);
}

/** The corner records of geometry captured by transform feedback. */
std::vector<Record> capture (vimor::Geometry& geometry, vimor::GraphicsRenderer& renderer, graphics::GraphicsContext& context)
{
    // Wraps the geometry in a ComputedGeometry, has its triangles computed on the GPU and
    // downloads the copy. The geometry is only lent: it is taken out again before the wrapper
    // goes.
    vimortest::Held computedHeld (qel::findClassByName ("ComputedGeometry")->createObject (nullptr));
    auto& computed = *computedHeld.as<vimor::ComputedGeometry>();
    computed.geometry.set (&geometry, true);
    juce::String error;
    // Not an assertion, as those cannot end a function that returns a value. A failed computation
    // without a copy yields an empty vector, which the callers notice by its size.
    EXPECT_TRUE (computed.computeTriangles (renderer, error)) << error;
    auto* copy = computed.getTrianglesCopy();
    auto records = copy != nullptr ? download (*copy, context) : std::vector<Record>();
    // Done while the context is still at hand, before the holder lets go of the object.
    computed.releaseGpuResources (context);
    computed.geometry.set (nullptr, false);
    return records;
}

// Calls expected with the position index of a corner, not with the corner's own number, so up to
// six records are held against one expected point.
void expectPositions (const std::vector<Record>& records, const std::function<glm::dvec3 (int)>& expected, const std::string& what)
{
    const auto corners = cubeCorners();
    // Protects the indexing below, but leaves only this function; the calling test carries on.
    ASSERT_EQ (records.size(), corners.size()) << what;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto e = expected (corners[i]);
        // The first three floats of a record are the position.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (records[i][(size_t) k], e[k], 1e-5) << what << ", corner " << i << " (position " << corners[i] << "), axis " << k;
    }
}

//==============================================================================
using PC2VertexModifierGLTest = UtilityGLTest;

// Compares what the GPU captured with expectedAt for several sample counts, rates, loops and
// transport times. Content and modifier are made anew for every case, so no clamped loop or old
// position carries over.
TEST_F (PC2VertexModifierGLTest, PositionsFollowTheCacheAtTheTransportsTime)
{
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);

    struct Case
    {
        // Together with rate this gives the cache's duration, and from that the transport's
        // length.
        int samples;
        double rate, loop, transport;
        const char* what;
    };
    // With 2 samples at 1 per second, 0.5 s is frame 0.5, the mean of both. A loop of 2 s in a 4 s
    // cache leaves a transport of 2 s, whose end has weight 1 and shows the cache at 2 s. Without
    // a loop, 1.3 s at 5 per second is frame 6.5.
    const Case cases[] = {
        { 2, 1.0, 0.0, 0.5, "halfway between two samples" },
        { 100, 25.0, 2.0, 0.0, "the loop's start" },
        { 100, 25.0, 2.0, 0.73, "before the fade" },
        { 100, 25.0, 1.0, 2.4, "inside the fade" },
        { 100, 25.0, 2.0, 2.0, "the transport's end" },
        { 10, 5.0, 0.0, 1.3, "no loop" },
    };
    for (const auto& c : cases)
    {
        vimortest::Held contentHeld (qel::findClassByName ("PC2FileContent")->createObject (nullptr));
        auto& content = *contentHeld.as<vimor::PC2FileContent>();
        const auto floats = cacheFloats (c.samples);
        // Fills the content by hand in place of a file. The array holds samples × 8 × 3 floats,
        // and the two counts set below have to agree with that.
        content.positions.resize (floats.size(), false);
        std::copy (floats.begin(), floats.end(), static_cast<float*> (content.positions.lockForReadWrite()));
        content.numVertices.setValue (8, false);
        content.numSamples.setValue (c.samples, false);

        vimortest::Held modifierHeld (qel::findClassByName ("PC2VertexModifier")->createObject (nullptr));
        auto& modifier = *modifierHeld.as<vimor::PC2VertexModifier>();
        // Rate and cache determine the duration, which limits the loop, and the loop in turn
        // shortens the transport. The position is therefore set last.
        modifier.transportFrameRate.setValue (c.rate, true);
        modifier.geometry.set (&mesh, true);
        modifier.data.set (&content, true);
        modifier.autoloopStart.setValue (c.loop, true);
        modifier.transport.position.setValue (c.transport, true);
        // A position that had been moved into range would make the comparison below look at
        // another time than the GPU did.
        ASSERT_DOUBLE_EQ (modifier.transport.getPosition(), c.transport) << c.what;

        vimor::VertexModifiedGeometry modified (&mesh);
        modified.modifier.set (&modifier, true);
        const auto records = capture (modified, *renderer, *context);
        expectPositions (
            records, [&] (int p) { return expectedAt (floats, c.samples, p, c.transport, c.rate, c.loop); }, c.what);
        // Floats 9 to 17 hold normal, tangent and bitangent. The mesh came with the normal (0, 1,
        // 0), so a zero here is the work of the modifier.
        for (const auto& r : records)
            for (size_t k = 9; k < 18; ++k)
                EXPECT_EQ (r[k], 0.0f) << c.what << ": normal, tangent and bitangent are cleared";
        // The links are undone while all the objects still exist, starting with the one on the
        // local VertexModifiedGeometry.
        modified.modifier.set (nullptr, false);
        modifier.data.set (nullptr, false);
        modifier.geometry.set (nullptr, false);
    }
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

// Covers three edges of the loop: a value that is too long, the point where end and start meet,
// and a transport longer than the cache with no loop at all.
TEST_F (PC2VertexModifierGLTest, TheLoopIsClampedAndTheTransportsEndShowsItsStart)
{
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);
    vimortest::Held contentHeld (qel::findClassByName ("PC2FileContent")->createObject (nullptr));
    auto& content = *contentHeld.as<vimor::PC2FileContent>();
    const auto floats = cacheFloats (100);
    content.positions.resize (floats.size(), false);
    std::copy (floats.begin(), floats.end(), static_cast<float*> (content.positions.lockForReadWrite()));
    content.numVertices.setValue (8, false);
    content.numSamples.setValue (100, false);

    vimortest::Held modifierHeld (qel::findClassByName ("PC2VertexModifier")->createObject (nullptr));
    auto& modifier = *modifierHeld.as<vimor::PC2VertexModifier>();
    modifier.transportFrameRate.setValue (25.0, true);
    modifier.geometry.set (&mesh, true);
    modifier.data.set (&content, true);
    // Set after rate and data, because the clamp depends on the duration they give.
    modifier.autoloopStart.setValue (3.0, true);
    // 100 samples at 25 per second last 4 s: the loop is at most half of it.
    EXPECT_DOUBLE_EQ (modifier.autoloopStart.getValue(), 2.0);
    // The 4 s of the cache less the clamped loop of 2 s.
    EXPECT_DOUBLE_EQ (modifier.transport.getLength(), 2.0);

    vimor::VertexModifiedGeometry modified (&mesh);
    modified.modifier.set (&modifier, true);
    modifier.transport.position.setValue (0.0, true);
    const auto atStart = capture (modified, *renderer, *context);
    modifier.transport.position.setValue (2.0, true);
    const auto atEnd = capture (modified, *renderer, *context);
    // Both sizes are asserted because the loops below index 36 records in each capture.
    ASSERT_EQ (atStart.size(), 36u);
    ASSERT_EQ (atEnd.size(), 36u);
    // Compares one capture with the other: a viewer must see no jump when the transport wraps from
    // its end to its start.
    for (size_t i = 0; i < 36; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR (atEnd[i][k], atStart[i][k], 1e-5) << "corner " << i;
    // Two captures could be equal and both wrong, so the start is also held against the cache
    // itself, read 2 s in.
    expectPositions (
        atStart, [&] (int p) { return cachedAt (floats, 100, p, 2.0, 25.0); }, "the cache at 2 s");

    // A transport running past the cache without a loop (its length set by hand) fades fully into
    // the cache's start instead of dividing by a zero loop.
    modifier.autoloopStart.setValue (0.0, true);
    modifier.transport.length.setValue (10.0, true);
    // The cache lasts 4 s, so 4.5 s is half a second past it and the cache at 0.5 s is expected.
    // The length was raised first to make room for this position.
    modifier.transport.position.setValue (4.5, true);
    expectPositions (
        capture (modified, *renderer, *context), [&] (int p) { return cachedAt (floats, 100, p, 0.5, 25.0); }, "past the end without a loop");
    modified.modifier.set (nullptr, false);
    modifier.data.set (nullptr, false);
    modifier.geometry.set (nullptr, false);
}

// The mesh has twice as many positions as the cache has points. The missing ones must keep both
// place and normal instead of reading beyond the cache.
TEST_F (PC2VertexModifierGLTest, PointsTheCacheLacksKeepTheirPlace)
{
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);
    // A cache of the first 4 points only: positions 4 to 7 are not in it.
    vimortest::Held contentHeld (qel::findClassByName ("PC2FileContent")->createObject (nullptr));
    auto& content = *contentHeld.as<vimor::PC2FileContent>();
    std::vector<float> floats;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 4; ++p)
        {
            // The second sample is the first one lifted by 1, so the height shown equals the
            // transport's time in samples.
            const auto v = cubePosition (p) + glm::dvec3 (0.0, s, 0.0);
            floats.insert (floats.end(), { (float) v.x, (float) v.y, (float) v.z });
        }
    content.positions.resize (floats.size(), false);
    std::copy (floats.begin(), floats.end(), static_cast<float*> (content.positions.lockForReadWrite()));
    // Counts the cache's points, not the mesh's positions; the array above holds 2 × 4 × 3 floats.
    content.numVertices.setValue (4, false);
    content.numSamples.setValue (2, false);
    vimortest::Held modifierHeld (qel::findClassByName ("PC2VertexModifier")->createObject (nullptr));
    auto& modifier = *modifierHeld.as<vimor::PC2VertexModifier>();
    modifier.transportFrameRate.setValue (1.0, true);
    modifier.geometry.set (&mesh, true);
    modifier.data.set (&content, true);
    // At 1 sample per second this is a quarter of the way, so points 0 to 3 rise by 0.25.
    modifier.transport.position.setValue (0.25, true);
    vimor::VertexModifiedGeometry modified (&mesh);
    modified.modifier.set (&modifier, true);
    const auto records = capture (modified, *renderer, *context);
    expectPositions (
        records, [&] (int p) { return cubePosition (p) + glm::dvec3 (0.0, p < 4 ? 0.25 : 0.0, 0.0); }, "half a cache");
    const auto corners = cubeCorners();
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Float 10 is the y of the normal. The value 1 from buildCube is still there, whereas a
        // position found in the cache would have it cleared.
        if (corners[i] >= 4)
        {
            EXPECT_EQ (records[i][10], 1.0f) << "corner " << i << " keeps its normal";
        }
    }
    modified.modifier.set (nullptr, false);
    modifier.data.set (nullptr, false);
    modifier.geometry.set (nullptr, false);
}

//==============================================================================
/** An animation on a card whose buffer textures hold at most limit floats. */
class LimitedAnimation : public vimor::ReferencedPC2FileNodeGeneratorAnimation
{
public:
    // The limit is counted in floats, the unit in which the tests compute the size of their cache.
    explicit LimitedAnimation (std::int64_t limit) : limit (limit) {}

protected:
    // Replaces the value of the real card, so that a cache of 48 floats can be too large on any
    // machine.
    std::int64_t getBufferTextureLimit() override { return limit; }

private:
    std::int64_t limit;
};

/** A running data root whose "Show" holds walk.pc2, written by numpy: the cube, then the cube
    lifted by (0, 1, 0). The animation hangs below the mirrored root, bound to an engine, on the
    test thread, which is the rendering service's. */
class PC2AnimationGLTest : public UtilityGLTest
{
protected:
    // Runs once for the suite. The file and mirror classes are made ready before any test builds
    // its services.
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        fileTestSupport::ensureRenderingMirrorClass();
        UtilityGLTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        UtilityGLTest::SetUp();
        // The base may have skipped or failed, for which there would be nothing to build on.
        // program then stays null, and TearDown checks for that.
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto show = folders.root.getChildFile ("Show");
        show.createDirectory();
        pc2FileTestSupport::Pc2Fixture cache;
        cache.numPoints = 8;
        cache.numSamples = 2;
        // Sample s lifts the whole cube by s, so the file holds 2 × 8 × 3 = 48 values.
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 8; ++p)
            {
                const auto v = cubePosition (p) + glm::dvec3 (0.0, s, 0.0);
                for (int k = 0; k < 3; ++k)
                    cache.values.add (juce::String (v[k]));
            }
        ASSERT_TRUE (pc2FileTestSupport::write (show.getChildFile ("walk.pc2"), cache));
        program = std::make_unique<fileTestSupport::DataTestProgram> (std::vector<qel::Service*> { &data, &mirror });
        // The function is stored in the service and may run after SetUp has returned, so show is
        // captured by copy. It leaves Show as the only media directory it sets up and turns off
        // cache computing and auto save, which have no part in these tests.
        data.setConfigurationSetup ([show] (vimor::DataService&, vimor::DataRootDirectory& root) {
            auto& configuration = root.configuration;
            configuration.mediaDirectories.clear (true);
            configuration.addMediaDirectory (show.getFileName(), show, true);
            configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
            configuration.autoSave.enable.setValue (false, true);
            return true;
        });
        // The test thread steps the mirror itself, so it is recorded as the thread of that
        // service.
        mirror.recordThreadId();
        mirror.graphicsContext.set (context.get(), false);
        data.dataSpace.enableMirroring (false, 50);
        // The target is added before makeAnimation starts the data service.
        data.dataSpace.addMirrorTarget (&mirror);
        engine.reset (new vimor::Engine());
    }

    // Takes things down in the reverse of their dependence: the animation while its parent and
    // engine still exist, then the mirrored data, the data service, the engine and the program,
    // and last the base with its graphics context.
    void TearDown() override
    {
        // Null when a test failed before makeAnimation had created it.
        if (animation != nullptr)
        {
            animation->unload();
            animation->setParent (nullptr);
            // Gives back the reference taken in makeAnimation.
            animation->releaseReference();
            animation = nullptr;
        }
        if (program != nullptr)
        {
            mirror.data.clear();
            data.stop (10000);
        }
        // The context belongs to the base fixture, so the mirror lets go of it before the base
        // tears down.
        mirror.graphicsContext.release();
        engine.reset();
        program.reset();
        UtilityGLTest::TearDown();
    }

    /** Steps the mirror until predicate holds, at most 5 s. */
    bool stepMirrorUntil (std::function<bool()> predicate)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::Time::getMillisecondCounter() < end)
        {
            // The tests do not leave the mirror to a loop of its own; changes reach it as it is
            // stepped here. The predicate is asked after each step, so it is tried at least once.
            mirror.step();
            if (predicate())
                return true;
            // Gives the data service's thread time to work between two steps.
            juce::Thread::sleep (5);
        }
        return false;
    }

    /** Starts the data service and makes the animation of Show/walk.pc2, preloaded with its cache;
        with a limit, the animation sees buffer textures of that many floats at most. */
    void makeAnimation (std::int64_t limit = 0)
    {
        // Asserts inside a helper leave only the helper, so each test has to check HasFatalFailure
        // after calling this.
        data.start();
        ASSERT_TRUE (mirror.waitForSpaceMirroring (mirror.data, 10000));
        // The job itself is empty; what counts is that the service has got round to running it.
        ASSERT_TRUE (fileTestSupport::runOnService (data, [] {}));
        if (limit > 0)
        {
            // This class is local to the test and is created directly instead of by name, so the
            // instance is initialised through the class object of its base.
            animation = new LimitedAnimation (limit);
            qel::classOf<vimor::ReferencedPC2FileNodeGeneratorAnimation>()->initializeInstance (animation, nullptr);
        }
        else
            animation = dynamic_cast<vimor::ReferencedPC2FileNodeGeneratorAnimation*> (qel::findClassByName ("ReferencedPC2FileNodeGeneratorAnimation")->createObject (nullptr));
        ASSERT_NE (animation, nullptr);
        // Keeps the object alive through the raw pointer until TearDown.
        animation->addReference();
        // The animation joins the mirrored tree before its path is resolved, as the file is to be
        // found among the mirrored data.
        animation->setParent (mirror.getRoot());
        // Starts with the name of the media directory that SetUp registered, not with a folder on
        // disk.
        animation->file.path.setValue ("Show/walk.pc2");
        // The file may not be known at once, so resolving is repeated while the mirror is stepped.
        ASSERT_TRUE (stepMirrorUntil ([&] { return animation->file.resolveFile (true).get() != nullptr; }));
        animation->bindToEngine (engine.get());
        ASSERT_TRUE (animation->preload());
        animation->updateContent (true);
        ASSERT_NE (animation->getContent(), nullptr);
    }

    /** Starts frame number of the engine's rendering context. */
    void setFrame (int number) { engine->renderingContext.frameInformation.number.setValue (number, false); }

    fileTestSupport::TemporaryFolder folders;
    vimor::DataService data;
    fileTestSupport::RenderingMirrorService mirror;
    // Holds pointers to data and mirror, so it is declared after them and would be destroyed
    // before them.
    std::unique_ptr<fileTestSupport::DataTestProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    vimor::ReferencedPC2FileNodeGeneratorAnimation* animation = nullptr;
};

/** The normalised sum of the unnormalised face normals around each position of the cube moved by offset. */
std::vector<glm::dvec3> expectedNormals (glm::dvec3 offset)
{
    // The cross products are not normalised before they are added, so every triangle weighs by its
    // area and a quad cut through a position counts twice there. Position 1 gets one triangle each
    // from the faces -x and -y and two from +z, hence (-1, -1, 2) / √6 and not the even diagonal.
    // A uniform offset cancels out in the differences.
    std::vector<glm::dvec3> sums (8, glm::dvec3 (0.0));
    const auto corners = cubeCorners();
    for (size_t t = 0; t < corners.size(); t += 3)
    {
        const auto a = cubePosition (corners[t]) + offset, b = cubePosition (corners[t + 1]) + offset, c = cubePosition (corners[t + 2]) + offset;
        // Points outward because the quads are listed in outward order.
        const auto n = glm::cross (b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            sums[(size_t) corners[t + k]] += n;
    }
    for (auto& s : sums)
        s = glm::normalize (s);
    return sums;
}

// Goes the whole way from the file on disk through the mirror to the captured triangles, with the
// positions moved by the cache and the normals filled in by the pass after it.
TEST_F (PC2AnimationGLTest, TheCubeMovesHalfwayWithTheTransportAndGetsItsSmoothNormals)
{
    makeAnimation();
    if (HasFatalFailure())
        return;
    auto& transport = animation->getModifier().transport;
    transport.timeBase.enabled.setValue (true, true);
    transport.timeBase->setFromReal (1.0);
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);

    setFrame (1);
    animation->animateGeometry (&mesh); // the frame rate comes from the time base, the length with it
    EXPECT_DOUBLE_EQ (transport.getLength(), 2.0);
    // Set only after the first call, which gave the transport its length; the 2 s come from 2
    // samples at 1 per second.
    transport.position.setValue (0.5, true);
    // Moves the number on, so that the second call belongs to a new frame.
    setFrame (2);
    auto* animated = animation->animateGeometry (&mesh);
    // Getting the input back would mean that nothing was animated, as happens with a cache that is
    // too large.
    ASSERT_NE (animated, &mesh);
    EXPECT_EQ (animation->getMessage(), "");
    auto* file = dynamic_cast<vimor::PC2File*> (animation->file.resolveFile (true).get());
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->numVertices.getValue(), 8);
    EXPECT_EQ (file->numSamples.getValue(), 2);

    const auto records = capture (*animated, *renderer, *context);
    // The samples lie 1 apart in y, so half a second lifts every corner by 0.5.
    expectPositions (
        records, [] (int p) { return cubePosition (p) + glm::dvec3 (0.0, 0.5, 0.0); }, "halfway");
    const auto normals = expectedNormals ({ 0.0, 0.5, 0.0 });
    const auto corners = cubeCorners();
    // Floats 9 to 11 are the normal. The vertex modifier alone leaves zeros there, so these values
    // show that the normals pass ran.
    for (size_t i = 0; i < records.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (records[i][9 + (size_t) k], normals[(size_t) corners[i]][k], 1e-3) << "corner " << i << " normal axis " << k;
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
}

// A cube lifted as a whole has the same normals as one at rest. Here each point rises by its own
// amount, so only normals computed from the moved positions can match.
TEST_F (PC2AnimationGLTest, TheNormalsPassFollowsADeformedMesh)
{
    makeAnimation();
    if (HasFatalFailure())
        return;
    // The second sample as the cache moves it: points lifted by their own amounts, so that the faces tilt.
    auto& content = *animation->getContent();
    // Edits the loaded cache in place. The second sample starts after the 8 points of the first,
    // so the y of its point p is float (8 + p) * 3 + 1.
    auto* floats = static_cast<float*> (content.positions.lockForReadWrite());
    for (int p = 0; p < 8; ++p)
        floats[(8 + p) * 3 + 1] += 0.1f * (float) p;
    // The values were written through a bare pointer, so the array has to be told that they
    // changed.
    content.positions.changed();
    auto& transport = animation->getModifier().transport;
    transport.timeBase.enabled.setValue (true, true);
    transport.timeBase->setFromReal (1.0);
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);
    setFrame (1);
    animation->animateGeometry (&mesh);
    // At 1 sample per second this is exactly frame 1, the edited sample, with no share of the
    // first.
    transport.position.setValue (1.0, true);
    setFrame (2);
    auto* animated = animation->animateGeometry (&mesh);
    const auto records = capture (*animated, *renderer, *context);

    // The lift of 1 from the file plus the 0.1 per point added above.
    auto moved = [] (int p) { return cubePosition (p) + glm::dvec3 (0.0, 1.0 + 0.1 * p, 0.0); };
    expectPositions (records, moved, "the last sample");
    // expectedNormals knows only a uniform offset, so the sums are built again here from the moved
    // points, with the same weighting by area.
    std::vector<glm::dvec3> sums (8, glm::dvec3 (0.0));
    const auto corners = cubeCorners();
    for (size_t t = 0; t < corners.size(); t += 3)
    {
        const auto n = glm::cross (moved (corners[t + 1]) - moved (corners[t]), moved (corners[t + 2]) - moved (corners[t]));
        for (size_t k = 0; k < 3; ++k)
            sums[(size_t) corners[t + k]] += n;
    }
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto n = glm::normalize (sums[(size_t) corners[i]]);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (records[i][9 + (size_t) k], n[k], 1e-3) << "corner " << i << " normal axis " << k;
    }
}

// A mesh without the mapping from vertices to positions is no reason to stop: the result is still
// another geometry than the input, and the trouble is told by message and validity.
TEST_F (PC2AnimationGLTest, AGeometryWithoutTopologyIsStillAnimatedAndReported)
{
    makeAnimation();
    if (HasFatalFailure())
        return;
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    // One triangle of three vertices; setVertexToPositionIndices is left out on purpose.
    mesh.addPrimitive ("Triangles", graphics::PrimitiveType::triangles, 3);
    for (int i = 0; i < 3; ++i)
        mesh.addIndex (mesh.addVertex (glm::vec3 (cubePosition (i)), { 0, 1, 0 }, { 0.5f, 0.5f }));
    setFrame (1);
    auto* animated = animation->animateGeometry (&mesh);
    EXPECT_NE (animated, &mesh);
    // The normals pass needs the topology too; its message comes last.
    EXPECT_EQ (animation->getMessage(), "The input gometry has no topology informations (please use .obj format and place the modifier first)");
    // The frame number stays at 1. This time the message of the normals pass does not follow, and
    // the one about the modifier remains.
    setFrame (1);
    animation->animateGeometry (&mesh);
    EXPECT_EQ (animation->getMessage(), "The input geometry has no information on topology (please use .obj format and put this modifier first)");
    qel::SuccessStatus status;
    // The message must also reach the validity check as an error.
    EXPECT_FALSE (animation->checkValidity (status));
    EXPECT_TRUE (status.isError());
}

// One float too few is enough: 2 samples × 8 points × 3 axes are 48, the limit is 47.
TEST_F (PC2AnimationGLTest, ACacheBeyondTheCardsBufferTexturesIsNotBound)
{
    makeAnimation (47); // the cache holds 48 floats
    if (HasFatalFailure())
        return;
    vimortest::Held meshHeld (new vimor::OwnedBufferArrayGeometry());
    auto& mesh = *meshHeld.as<vimor::OwnedBufferArrayGeometry>();
    buildCube (mesh);
    setFrame (1);
    // The input itself comes back, so the mesh is still drawn, only unanimated.
    EXPECT_EQ (animation->animateGeometry (&mesh), &mesh);
    EXPECT_EQ (animation->getMessage(), "The PC2 file is too large for this graphics card");
    qel::SuccessStatus status;
    EXPECT_FALSE (animation->checkValidity (status));
    // The validity check has to give the same text as getMessage.
    EXPECT_EQ (status.getMessage(), "The PC2 file is too large for this graphics card");
}

} // namespace pc2AnimationGLTest
