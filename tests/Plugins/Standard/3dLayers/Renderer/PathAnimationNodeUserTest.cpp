// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The path animation node user without GL: a node whose generator answers a 10-unit segment along
// x, the user in its renderer slot, a position and a placement linked as targets, one frame's
// post-update at a time.
#include "../../../../Libraries/Graphics/GraphicsTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Renderer/PathAnimationNodeUser.h"

#include <glm/gtc/matrix_transform.hpp>

namespace pathAnimationNodeUserTest
{
/** Answers a line strip from (0, 0, 0) to (10, 0, 0) it owns. */
class SegmentGenerator : public vimor::NodeGenerator
{
    QEL_OBJECT (SegmentGenerator, vimor::NodeGenerator)

public:
    // The generator takes its own reference here and gives it back in the destructor, so
    // getGeometry can hand out the bare pointer, which must not be used after the generator is
    // gone.
    SegmentGenerator() : segment (new vimor::OwnedBufferArrayGeometry())
    {
        segment->addReference();
        // The 2 declared here must match the two vertices the loop adds, at x = 0 and x = 10.
        segment->addPrimitive ("path", graphics::PrimitiveType::lineStrip, 2);
        for (const float x : { 0.0f, 10.0f })
            segment->addIndexedVertex (glm::vec3 (x, 0.0f, 0.0f), glm::vec3 (0, 0, 1), glm::vec2 (0.0f));
    }
    ~SegmentGenerator() override { segment->releaseReference(); }
    vimor::Geometry* getGeometry (vimor::GraphicsRenderer&) override { return segment; }
    using vimor::NodeGenerator::getGeometry;

    vimor::OwnedBufferArrayGeometry* segment;
};

class PathAnimationTestClasses : public qel::Library
{
public:
    // Registering the class under this name is what lets makeNode create the generator from a
    // string, as it does for the library's own generators.
    PathAnimationTestClasses() { qel::declareClass<SegmentGenerator> (*this, "PathAnimationSegmentGenerator", "NodeGenerator"); }
    ~PathAnimationTestClasses() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "PathAnimationTestClasses"; }
};

class PathAnimationNodeUserTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        _3dLayersTestSupport::ensure3dLayersLibrary();
        // The top-level library outlives the suite, so the lookup by name keeps a repeated run in
        // one process from registering the class twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("PathAnimationTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new PathAnimationTestClasses());
    }

    /** A node of generatorClass drawn by the user, the position and placement linked. */
    void makeNode (const char* generatorClass)
    {
        user = scenetest::make<vimor::PathAnimationNodeUser> ("PathAnimationNodeUser");
        // A failed ASSERT returns from this helper only, not from the test that called it, so each
        // caller checks HasFatalFailure before it uses user or node.
        ASSERT_NE (user, nullptr);
        auto* made = vimor::createNode (scenetest::make<vimor::NodeGenerator> (generatorClass), user);
        ASSERT_NE (made, nullptr);
        ASSERT_NE (made->getGenerator(), nullptr);
        node = std::make_unique<Holder> (made);
        // Both targets are fixture members declared before node, so they are destroyed after it
        // and stay valid while the node is being released.
        user->targetPosition.set (&linked->position, true);
        user->targetPlacement.set (placement.get(), true);
    }

    void runFrame()
    {
        vimor::FrameInformation frame;
        user->postUpdate (frame);
    }

    /** Holds a counted node. */
    struct Holder
    {
        explicit Holder (vimor::Node* n) : node (n) { node->addReference(); }
        ~Holder() { node->releaseReference(); }
        vimor::Node* node;
    };

    // The linked position is another placement's position property.
    layer3dtest::Held<vimor::PositionOrientation3dPlacement> linked { "PositionOrientation3dPlacement" };
    layer3dtest::Held<vimor::PositionOrientation3dPlacement> placement { "PositionOrientation3dPlacement" };
    std::unique_ptr<Holder> node;
    vimor::PathAnimationNodeUser* user = nullptr;
};

/** Whether a and b agree within 1e-4 on each axis. */
::testing::AssertionResult near (const glm::vec3& a, const glm::vec3& b)
{
    // The comparison is strict and is false for NaN, so a NaN coordinate counts as a mismatch
    // instead of slipping through.
    if (glm::all (glm::lessThan (glm::abs (a - b), glm::vec3 (1e-4f))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST_F (PathAnimationNodeUserTest, BothTargetsFollowKAlongTheSegmentButNeverReachItsEnd)
{
    makeNode ("PathAnimationSegmentGenerator");
    ASSERT_FALSE (HasFatalFailure());
    struct Case
    {
        double k, x;
    };
    // The segment is 10 units long, so k = 0.25 gives x = 2.5. At the end the sample stops at
    // 0.9999 of the length: 1.0 and 0.99995 both give 9.999, and the tolerance of 1e-4 is fine
    // enough to tell that from 10 and from 9.9995. With 1.0 first, the 0.0 case has to bring the
    // targets back from 9.999, so it proves a write.
    for (const auto& c : { Case { 1.0, 9.999 }, Case { 0.0, 0.0 }, Case { 0.25, 2.5 }, Case { 0.99995, 9.999 } })
    {
        SCOPED_TRACE (c.k);
        user->k.setValue (c.k);
        runFrame();
        EXPECT_TRUE (near (linked->position.getVector(), glm::vec3 ((float) c.x, 0.0f, 0.0f)));
        // Column 3 of the matrix is its translation, so this checks the placement's resulting
        // transform and not just its position property.
        EXPECT_TRUE (near (glm::vec3 (placement->getMatrix()[3]), glm::vec3 ((float) c.x, 0.0f, 0.0f)));
    }

    // The sample is in world space: the node's world matrix moves it.
    node->node->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 5.0f, -1.0f)));
    user->k.setValue (0.5);
    runFrame();
    // The local sample (5, 0, 0) plus the translation (0, 5, -1) gives (5, 5, -1).
    EXPECT_TRUE (near (linked->position.getVector(), glm::vec3 (5.0f, 5.0f, -1.0f)));
    EXPECT_TRUE (near (glm::vec3 (placement->getMatrix()[3]), glm::vec3 (5.0f, 5.0f, -1.0f)));
}

TEST_F (PathAnimationNodeUserTest, ATriangleMeshLeavesTheTargetsAlone)
{
    makeNode ("TrianglesGenerator");
    ASSERT_FALSE (HasFatalFailure());
    // The two targets get different values, neither of them on the x axis, so a stray write of a
    // sample to either one would show.
    linked->position.setValue (1.0, 2.0, 3.0);
    placement->position.setValue (4.0, 5.0, 6.0);
    user->k.setValue (0.5);
    runFrame();
    EXPECT_TRUE (near (linked->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE (near (placement->position.getVector(), glm::vec3 (4.0f, 5.0f, 6.0f)));
}

TEST_F (PathAnimationNodeUserTest, APlacementAloneIsWrittenAndThePositionLeftAsItIs)
{
    makeNode ("PathAnimationSegmentGenerator");
    ASSERT_FALSE (HasFatalFailure());
    // Setting the link to null unlinks the position, while the placement stays linked from
    // makeNode.
    user->targetPosition.set (nullptr, true);
    linked->position.setValue (1.0, 2.0, 3.0);
    user->k.setValue (0.3);
    runFrame();
    EXPECT_TRUE (near (placement->position.getVector(), glm::vec3 (3.0f, 0.0f, 0.0f)));
    EXPECT_TRUE (near (linked->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f)));
}

TEST_F (PathAnimationNodeUserTest, APositionAlreadyAtTheSampleHearsNothing)
{
    makeNode ("PathAnimationSegmentGenerator");
    ASSERT_FALSE (HasFatalFailure());
    user->k.setValue (0.5);
    runFrame();
    // The counter is attached after the first frame has moved the position to x = 5, so it hears
    // only what the second frame does with the same k.
    graphicstest::ChangeCounter changes (linked->position);
    runFrame();
    EXPECT_EQ (changes.count, 0);
    // This is the control: the sample moves from 5 to 7.5, which shows that the counter is
    // listening and the zero above means something. One move may send more than one notice, hence
    // the check for above zero.
    user->k.setValue (0.75);
    runFrame();
    EXPECT_GT (changes.count, 0) << "a moved sample must be heard";
}

TEST_F (PathAnimationNodeUserTest, OnlyLineGeometriesAreAccepted)
{
    layer3dtest::Held<vimor::PathAnimationNodeUser> held ("PathAnimationNodeUser");
    ASSERT_NE (held.get(), nullptr);
    using G = vimor::GeometryProperty;
    // The adjacency variant is in the list because it must be refused too, although it also
    // describes lines.
    for (const auto type : { G::points, G::lines, G::linesAdjacency, G::triangles, G::volume })
        EXPECT_EQ (held->acceptsGeometry (type), type == G::lines) << (int) type;
    EXPECT_EQ (held->k.getValue(), 0.0);
    EXPECT_EQ (held->getClass()->getString ("geometryRequirement", {}), "lines");
    EXPECT_EQ (held->getClass()->getString ("requiresAncestorOfClass", {}), "Node");
}

} // namespace pathAnimationNodeUserTest
