// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/BoundingSphere.h"
#include "Plugins/Miscellaneous/Demoscene/TreeNodeGenerator.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace treeNodeGeneratorTest
{
using namespace demosceneTestSupport;

/** The "Tree" and "Leafs" index lists and the vertex arrays of a plant geometry. */
struct Mesh
{
    // Copies everything out of the geometry, so that a mesh can still be compared after the tree
    // is rebuilt or unloaded. The index lists keep the order of the primitives: 0 is "Tree" and 1
    // is "Leafs".
    explicit Mesh (vimor::PlantGeometry& geometry)
    {
        for (int i = 0; i < geometry.getPrimitives().size(); ++i)
        {
            auto* primitive = geometry.getPrimitives().get (i);
            names.add (primitive->getName());
            indices.emplace_back (primitive->getIndices(), primitive->getIndices() + primitive->getNumIndices());
        }
        const auto count = geometry.getNumVertices();
        auto* p = geometry.getPositionBuffer().getElements();
        auto* n = geometry.getNormalBuffer().getElements();
        auto* t = geometry.getTexCoordBuffer().getElements();
        positions.assign (p, p + count);
        normals.assign (n, n + count);
        texCoords.assign (t, t + count);
    }

    // Floats are compared exactly, with no tolerance, so equal means a repeated build gave
    // identical values. A NaN anywhere would make a mesh differ even from itself.
    bool operator== (const Mesh& other) const
    {
        return names == other.names && indices == other.indices && positions == other.positions && normals == other.normals && texCoords == other.texCoords;
    }

    juce::StringArray names;
    std::vector<std::vector<std::uint32_t>> indices;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> texCoords;
};

/** The branches of a plant in growth order: a branch, then its children's subtrees oldest first. */
void collectInGrowthOrder (const vimor::PlantBranch& branch, std::vector<const vimor::PlantBranch*>& out)
{
    out.push_back (&branch);
    // firstChild is the newest child, so the walk goes back along olderSibling to the oldest and
    // then forward along newerSibling.
    const vimor::PlantBranch* oldest = branch.firstChild;
    while (oldest != nullptr && oldest->olderSibling != nullptr)
        oldest = oldest->olderSibling;
    for (auto* child = oldest; child != nullptr; child = child->newerSibling)
        collectInGrowthOrder (*child, out);
}

/** A plant grown as the generator grows it. */
struct Grown
{
    // The branch pointers lead into this object's own plant, so they are good only as long as it
    // lives, and a copy's pointers would still lead into the first plant.
    Grown (std::uint32_t seed, int maxDepth, float lastDepthGrow = 1.0f)
    {
        vimor::PlantGrower grower (plant, seed, maxDepth, lastDepthGrow);
        grower.grow();
        collectInGrowthOrder (*plant.getRoot(), branches);
    }
    vimor::Plant plant;
    std::vector<const vimor::PlantBranch*> branches;
};

// Each test gets a new generator with default properties. build() sets the growth properties and
// builds directly, without a renderer, while Grown grows the same plant apart from the generator
// for comparison.
class Trees : public DemosceneSuite
{
protected:
    void SetUp() override
    {
        tree = static_cast<vimor::TreeNodeGenerator*> (qel::classOf<vimor::TreeNodeGenerator>()->createObject (nullptr));
        tree->addReference();
    }
    void TearDown() override { tree->releaseReference(); }

    /** The mesh of the tree with these properties. */
    Mesh build (int maxDepth, double lastDepthGrow = 1.0, int seed = 0)
    {
        tree->maxDepth.setValue (maxDepth, true);
        tree->lastDepthGrow.setValue (lastDepthGrow, true);
        tree->seed.setValue (seed);
        // Holds for a new generator and after a changed property, so a call of build() should be
        // the first or differ from the one before it.
        EXPECT_TRUE (tree->isRebuildDue());
        tree->buildTree();
        return Mesh (tree->getPlantGeometry());
    }

    vimor::TreeNodeGenerator* tree = nullptr;
};

TEST_F (Trees, TheDefaultsAreTwelveGenerationsAtFullGrowth)
{
    EXPECT_EQ (tree->maxDepth.getValue(), 12);
    EXPECT_EQ (tree->lastDepthGrow.getValue(), 1.0);
    EXPECT_EQ (tree->leafDepthStart.getValue(), 2);
    EXPECT_EQ (tree->leafDensity.getValue(), 1.0);
    EXPECT_TRUE (tree->isRebuildDue());
    EXPECT_FALSE (tree->supportsSubdivision());
    EXPECT_EQ (tree->createSubdivision(), nullptr);
}

TEST_F (Trees, OneGenerationIsTheRootAloneScaledByTheLastGrowth)
{
    for (double grow : { 1.0, 0.5 })
    {
        SCOPED_TRACE (grow);
        const auto mesh = build (1, grow);
        EXPECT_EQ (mesh.names, juce::StringArray ({ "Tree", "Leafs" }));
        EXPECT_EQ (mesh.positions.size(), 70u) << "7 rings of 10";
        // 6 x 20 + 8 is 128 triangles, or 384 indices. A ring of 10 corners closes with 10 - 2 = 8
        // triangles.
        EXPECT_EQ (mesh.indices[0].size(), (6u * 20u + 8u) * 3u) << "6 joins of 20 triangles and a cap of 8";
        // The leaf list is present even when it has nothing in it, so index 1 can be read for any
        // tree.
        EXPECT_TRUE (mesh.indices[1].empty());
        // Ring 2 sits on the second control point, one step of 15 x 0.2 x grow up the trunk.
        glm::vec3 centre (0.0f);
        // Vertices 20 to 29 are ring 2. Averaging points spaced evenly round a ring cancels the
        // radius and leaves its centre, at a height of 3 for full growth and 1.5 for half.
        for (int i = 20; i < 30; ++i)
            centre += mesh.positions[(size_t) i] / 10.0f;
        EXPECT_NEAR (centre.y, 3.0 * grow, 1.0e-5);
        EXPECT_NEAR (glm::length (glm::vec2 (centre.x, centre.z)), 0.0, 1.0e-5);
    }
}

TEST_F (Trees, TwoGenerationsGiveChildrenEveryUnitAlongTheRoot)
{
    Grown grown (0, 2);
    const auto& root = grown.plant.getRoot()->curve;
    EXPECT_EQ (root.samples.size(), 7u);
    EXPECT_NEAR (root.getLength(), 9.1, 0.01);
    // Children stand at 1.5, 2.5 and so on up to 8.5 along the root, which makes 8. The next, at
    // 9.5, would lie beyond the length of 9.1.
    ASSERT_EQ (grown.branches.size(), 9u) << "the root and 8 children";
    for (size_t i = 1; i < grown.branches.size(); ++i)
    {
        const auto& child = *grown.branches[i];
        const float x = 1.5f + (float) (i - 1);
        SCOPED_TRACE (x);
        EXPECT_EQ (child.depth, 1);
        EXPECT_FLOAT_EQ (child.position, x);
        EXPECT_EQ (child.ringSegments, 6);
        EXPECT_EQ (child.curve.samples.size(), 4u);
        // Half the root's radius of 0.2, halved again for every 5 units along it: about 0.081 at
        // 1.5 and 0.031 at 8.5.
        EXPECT_FLOAT_EQ (child.curve.radius, 0.2f * 0.5f * std::pow (2.0f, -x / 5.0f));
        // A child's origin is the point on the root's curve at its position, so it depends on the
        // curve's length and not on its sample numbers.
        EXPECT_NEAR (glm::distance (child.origin, root.getPointAtLength (x)), 0.0, 1.0e-6);
    }
    const auto mesh = build (2);
    // The root's 70 vertices and 8 children of 4 rings of 6 give 262.
    EXPECT_EQ (mesh.positions.size(), 70u + 8u * 4u * 6u);
}

TEST_F (Trees, TheSameSeedGivesTheSameMeshAndAnotherMovesEveryChild)
{
    const auto first = build (4, 1.0, 7);
    // The build of another depth in between replaces the mesh, so the match below comes from
    // growing the tree again and not from a leftover.
    const auto again = build (5, 1.0, 7);
    EXPECT_FALSE (first == again);
    EXPECT_TRUE (build (4, 1.0, 7) == first);
    tree->seed.setValue (8);
    EXPECT_TRUE (tree->isRebuildDue()) << "a new seed alone makes a build due";

    Grown a (7, 2), b (8, 2);
    ASSERT_EQ (a.branches.size(), b.branches.size());
    // Starts at 1 because the root is not expected to differ; only the children's starting
    // directions are compared.
    for (size_t i = 1; i < a.branches.size(); ++i)
        EXPECT_GT (glm::distance (a.branches[i]->curve.getSegmentDirection (0), b.branches[i]->curve.getSegmentDirection (0)), 1.0e-3) << i;
}

TEST_F (Trees, LeafPropertiesRebuildTheSameMeshAndUnloadEmptiesItUntilTheNextRequest)
{
    const auto mesh = build (3, 0.8, 3);
    // The leaf settings reach the plant geometry through a build, which is why they make one due
    // although vertices and index lists come out the same.
    tree->leafDensity.setValue (0.25, true);
    EXPECT_TRUE (tree->isRebuildDue());
    tree->buildTree();
    tree->leafDepthStart.setValue (5, true);
    EXPECT_TRUE (tree->isRebuildDue());
    tree->buildTree();
    EXPECT_TRUE (Mesh (tree->getPlantGeometry()) == mesh);
    EXPECT_EQ (tree->getPlantGeometry().getLeafDepthStart(), 5);
    EXPECT_FLOAT_EQ (tree->getPlantGeometry().getLeafDensity(), 0.25f);

    tree->unload();
    EXPECT_EQ (tree->getPlantGeometry().getNumVertices(), 0u);
    EXPECT_TRUE (tree->isRebuildDue());
    vimor::DummyGraphicsRenderer renderer;
    // Asking for the geometry does the build that is due, so an unloaded tree comes back without a
    // call to buildTree().
    EXPECT_EQ (tree->getGeometry (renderer), &tree->getPlantGeometry());
    EXPECT_FALSE (tree->isRebuildDue());
    EXPECT_TRUE (Mesh (tree->getPlantGeometry()) == mesh);
}

TEST_F (Trees, FourGenerationsMatchAnIndependentGrowthOfTheSameFormulas)
{
    for (std::uint32_t seed : { 0u, 12345u })
    {
        SCOPED_TRACE (seed);
        juce::String output;
        const auto script = juce::File (__FILE__).getSiblingFile ("plant_reference.py").getFullPathName();
        // The script gets the same seed, depth and last growth as Grown below. It prints one line
        // per branch with 8 fields: depth, origin, starting direction and length.
        ASSERT_TRUE (runTool ({ "/usr/bin/python3", script, juce::String (seed), "4", "0.7" }, output)) << output;
        const auto lines = juce::StringArray::fromLines (output.trim());
        Grown grown (seed, 4, 0.7f);
        // Lines and branches are matched by position, so collectInGrowthOrder has to give the
        // order the script prints. The count is asserted first, as the loop indexes both.
        ASSERT_EQ ((size_t) lines.size(), grown.branches.size()) << output;
        for (int i = 0; i < lines.size(); ++i)
        {
            const auto fields = juce::StringArray::fromTokens (lines[i], " ", "");
            ASSERT_EQ (fields.size(), 8) << lines[i];
            const auto& branch = *grown.branches[(size_t) i];
            const glm::vec3 origin (fields[1].getDoubleValue(), fields[2].getDoubleValue(), fields[3].getDoubleValue());
            const glm::vec3 direction (fields[4].getDoubleValue(), fields[5].getDoubleValue(), fields[6].getDoubleValue());
            EXPECT_EQ (branch.depth, fields[0].getIntValue()) << i;
            // An unplaced branch has a NaN origin, and a distance to NaN fails every comparison,
            // so it needs its own check. Its direction and length are still compared.
            if (fields[1] == "nan")
                EXPECT_TRUE (std::isnan (branch.origin.x)) << i;
            else
                EXPECT_LT (glm::distance (branch.origin, origin), 1.0e-4f) << i;
            EXPECT_LT (glm::distance (branch.curve.getSegmentDirection (0), direction), 1.0e-4f) << i;
            EXPECT_NEAR (branch.curve.getLength(), fields[7].getDoubleValue(), 1.0e-4) << i;
        }
    }
}

TEST_F (Trees, EveryIndexIsValidEveryRingIsRoundAndNormalsAreUnits)
{
    // Both use seed 11 and depth 4, but the two take their arguments in opposite orders.
    const auto mesh = build (4, 1.0, 11);
    Grown grown (11, 4);
    std::uint32_t vertex = 0;
    // Vertices follow the branches depth first, newest child first, leaving out the unplaced ones.
    std::vector<const vimor::PlantBranch*> meshOrder;
    // A std::function, so that the lambda can call itself. Returning at an unplaced branch leaves
    // out its whole subtree too.
    std::function<void (const vimor::PlantBranch&)> visit = [&] (const vimor::PlantBranch& branch) {
        if (std::isnan (branch.origin.x))
            return;
        meshOrder.push_back (&branch);
        // Newest first along olderSibling, the reverse of the sibling order in
        // collectInGrowthOrder.
        for (auto* child = branch.firstChild; child != nullptr; child = child->olderSibling)
            visit (*child);
    };
    visit (*grown.plant.getRoot());
    for (auto* branch : meshOrder)
        for (int k = 0; k < (int) branch->curve.samples.size(); ++k)
        {
            // Curve samples are relative to the branch's origin, so the origin is added to reach
            // the mesh's positions.
            const auto centre = branch->curve.samples[(size_t) k] + branch->origin;
            const float radius = branch->curve.getRadiusAt (k);
            // The vertex number runs on across rings and branches: each branch takes samples times
            // ringSegments vertices in one block, so one wrong ring count shifts all that follow.
            for (int i = 0; i < branch->ringSegments; ++i, ++vertex)
            {
                ASSERT_LT (vertex, mesh.positions.size());
                EXPECT_NEAR (glm::distance (mesh.positions[vertex], centre), radius, 1.0e-5) << vertex;
            }
        }
    // Shows that the mesh has no vertices beyond those of the placed branches.
    EXPECT_EQ (vertex, mesh.positions.size());
    for (auto index : mesh.indices[0])
        ASSERT_LT (index, mesh.positions.size());
    for (auto& normal : mesh.normals)
        EXPECT_NEAR (glm::length (normal), 1.0, 1.0e-5);
    juce::String message;
    EXPECT_TRUE (tree->getPlantGeometry().checkIndices (message)) << message;
}

TEST_F (Trees, ARayCastDownOntoTheTrunkHitsTheRoot)
{
    build (1);
    auto& geometry = tree->getPlantGeometry();
    // From above and to the side, down towards the trunk's axis at 4 units up.
    vimor::Ray3d ray;
    // The ray falls at 45 degrees, so y is 4 + x along it. It meets the surface before the axis,
    // with x above 0 and y a little over 4.
    ray.origin = { 3.0f, 7.0f, 0.0f };
    ray.target = { 0.0f, 4.0f, 0.0f };
    glm::vec3 hit;
    ASSERT_TRUE (geometry.intersectRay (ray, hit));
    EXPECT_GT (hit.y, 3.0f);
    EXPECT_LT (hit.y, 6.0f);
    EXPECT_GT (hit.x, 0.0f);
    EXPECT_LT (glm::length (glm::vec2 (hit.x, hit.z)), 0.25f) << "on the trunk's surface";
}

} // namespace treeNodeGeneratorTest
