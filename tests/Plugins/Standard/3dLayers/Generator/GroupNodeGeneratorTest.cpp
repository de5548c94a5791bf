// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The group generator on the processor: its variables (four of them the embedded CSG geometry's),
// the members its geometry takes, the merge options it computes, its bounds, ray test and helpers.
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/GroupNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"

namespace groupNodeGeneratorTest
{
using layer3dtest::Held;

/** Records the objects whose helpers are asked for. */
class HelperRecorder : public vimor::DummyGraphicsRenderer
{
public:
    void helper (qel::Object* object) override { seen.push_back (object); }
    std::vector<qel::Object*> seen;
};

class GroupGenerator : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** A member generator of class name owned by group, placed at position. */
    static vimor::NodeGenerator* addMember (vimor::GroupNodeGenerator& group, const char* name, glm::vec3 position)
    {
        auto* member = scenetest::make<vimor::NodeGenerator> (name);
        EXPECT_NE (member, nullptr) << name;
        if (member == nullptr)
            return nullptr;
        group.generators.append (member, true);
        auto* placement = scenetest::make<vimor::PositionOrientation3dPlacement> ("PositionOrientation3dPlacement");
        placement->position.setValue (position.x, position.y, position.z);
        member->placement.set (placement, true);
        member->updateMatrix();
        return member;
    }

    /** Loads text into object; the reports. */
    static juce::String load (qel::Object& object, const juce::String& text)
    {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (object);
        return reports;
    }

    vimor::DummyGraphicsRenderer renderer;
};

TEST_F (GroupGenerator, ListsItsVariablesWithTheEmbeddedGeometrysLastFour)
{
    Held<vimor::GroupNodeGenerator> group ("GroupNodeGenerator");
    ASSERT_NE (group.get(), nullptr);
    auto* cls = group->getClass();
    EXPECT_EQ (cls->getString ("friendlyName", {}), "Group Geometry");
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    EXPECT_EQ (names, juce::StringArray ({ "generators", "joiner", "merger", "mergeOpacity", "inverse", "distanceOffset", "texCoordsBlend", "normalsBlend" }));

    auto& csg = group->getGroupGeometry();
    EXPECT_EQ (group->findVariable ("inverse"), &csg.inverse);
    EXPECT_EQ (group->findVariable ("normalsBlend"), &csg.normalsBlend);
    EXPECT_EQ (group->mergeOpacity.getValue(), 1.0);
    EXPECT_EQ (group->merger.get(), vimor::SdfMerger::passThrough);
    EXPECT_FALSE (group->joiner.enabled.getValue());
    EXPECT_DOUBLE_EQ (group->joiner.radius.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (csg.texCoordsBlend.getValue(), 0.1);
    EXPECT_DOUBLE_EQ (csg.normalsBlend.getValue(), 0.1);

    // A stored group loads its last four variables into the embedded geometry.
    EXPECT_EQ (load (*group, "{inverse = True, distanceOffset = 0.25, texCoordsBlend = 0.5, merger = \"subtract\"}"), "");
    EXPECT_TRUE (csg.inverse.getValue());
    EXPECT_DOUBLE_EQ (csg.distanceOffset.getValue(), 0.25);
    EXPECT_DOUBLE_EQ (csg.texCoordsBlend.getValue(), 0.5);
    EXPECT_EQ (group->merger.get(), vimor::SdfMerger::subtract);
    // Members load with their classes; an inactive one stays out of the geometry.
    EXPECT_EQ (load (*group, "{generators = {=> 'BoxNodeGenerator {size = {x = 2.0}}, => 'ParametricNodeGenerator(SphereGeometry) {activation = \"inactive\"}, "
                             "=> 'GroupNodeGenerator {}}}"),
               "");
    ASSERT_EQ (group->generators.size(), 3);
    EXPECT_NE (dynamic_cast<vimor::BoxNodeGenerator*> (group->generators.get (0)), nullptr);
    EXPECT_NE (dynamic_cast<vimor::GroupNodeGenerator*> (group->generators.get (2)), nullptr);
    vimor::DummyGraphicsRenderer renderer;
    group->getGeometry (renderer);
    EXPECT_EQ (csg.getNumGeometries(), 2u);

    // A new CSG geometry holds the values of the types.
    Held<vimor::CSGroupGeometry> bare ("CSGroupGeometry");
    ASSERT_NE (bare.get(), nullptr);
    EXPECT_EQ (bare->texCoordsBlend.getValue(), 0.0);
    EXPECT_EQ (bare->mergeOptions.mergeOpacity.getValue(), 0.0);
    EXPECT_TRUE (bare->getClass()->getString ("shaderSourceCodeOrigin", {}).endsWith ("src/Plugins/Standard/3dLayers/Generator/CSGroupGeometry"));
}

TEST_F (GroupGenerator, TheGeometryTakesTheActiveMembersGeometriesInOrder)
{
    Held<vimor::GroupNodeGenerator> group ("GroupNodeGenerator");
    // Without members: the embedded geometry, empty.
    EXPECT_EQ (group->getGeometry (renderer), &group->getGroupGeometry());
    EXPECT_EQ (group->getGroupGeometry().getNumGeometries(), 0u);

    auto* box = addMember (*group, "BoxNodeGenerator", { 0, 0, 0 });
    auto* empty = addMember (*group, "ReferencedGeometryNodeGenerator", { 0, 0, 0 }); // no file: no geometry
    auto* sphere = addMember (*group, "ParametricNodeGenerator(SphereGeometry)", { 2, 0, 0 });
    ASSERT_TRUE (box != nullptr && empty != nullptr && sphere != nullptr);
    auto* output = group->generateGeometry (renderer);
    ASSERT_NE (output, nullptr);
    auto& csg = group->getGroupGeometry();
    ASSERT_EQ (csg.getNumGeometries(), 2u);
    EXPECT_EQ (csg.getGeometry (0), box->getOutputGeometry());
    EXPECT_EQ (csg.getGeometry (1), sphere->getOutputGeometry());
    EXPECT_EQ (csg.getNumTriangles(), box->getOutputGeometry()->getNumTriangles() + sphere->getOutputGeometry()->getNumTriangles());

    // An inactive member is not in the selection; active again, it is.
    box->setActivation (qel::ActivationState::inactive);
    group->generateGeometry (renderer);
    ASSERT_EQ (csg.getNumGeometries(), 1u);
    EXPECT_EQ (csg.getGeometry (0), sphere->getOutputGeometry());
    box->setActivation (qel::ActivationState::active);
    group->generateGeometry (renderer);
    EXPECT_EQ (csg.getNumGeometries(), 2u);
}

TEST_F (GroupGenerator, MergeOptionsFollowMergerOpacityAndJoiner)
{
    struct Case
    {
        const char* text;
        vimor::SdfMerger::Value merger;
        double opacity;
        int joiner;
        double radius, exponent;
        std::int64_t count;
    };
    const Case cases[] = {
        { "{}", vimor::SdfMerger::passThrough, 1.0, 0, 0.0, 2.0, 5 },
        // Opacity outside [0, 1] acts as its bound.
        { "{merger = \"add\", mergeOpacity = 1.5}", vimor::SdfMerger::add, 1.0, 0, 0.0, 2.0, 5 },
        { "{merger = \"intersect\", mergeOpacity = -0.5}", vimor::SdfMerger::intersect, 0.0, 0, 0.0, 2.0, 5 },
        // A joiner not used gives radius 0 and the fillet, whatever it says; exponent and count pass.
        { "{merger = \"pipe\", joiner = {shape = \"chamfer\", radius = 0.5, exponent = 3.0, count = 7}}", vimor::SdfMerger::pipe, 1.0, 0, 0.0, 3.0, 7 },
        { "{merger = \"tongue\", mergeOpacity = 0.25, joiner = {enabled = True, shape = \"chamfer\", radius = 0.5}}", vimor::SdfMerger::tongue, 0.25, 1, 0.5,
          2.0, 5 },
    };
    for (const auto& c : cases)
    {
        Held<vimor::GroupNodeGenerator> group ("GroupNodeGenerator");
        EXPECT_EQ (load (*group, c.text), "") << c.text;
        group->getGeometry (renderer);
        const auto& options = group->getGroupGeometry().mergeOptions;
        EXPECT_EQ (options.merger.get(), c.merger) << c.text;
        EXPECT_DOUBLE_EQ (options.mergeOpacity.getValue(), c.opacity) << c.text;
        EXPECT_EQ ((int) options.joiner.get(), c.joiner) << c.text;
        EXPECT_DOUBLE_EQ (options.joinerRadius.getValue(), c.radius) << c.text;
        EXPECT_DOUBLE_EQ (options.joinerExponent.getValue(), c.exponent) << c.text;
        EXPECT_EQ (options.joinerCount.getValue(), c.count) << c.text;
    }
}

TEST_F (GroupGenerator, BoundsRayTestsAndHelpersComeFromTheMembers)
{
    Held<vimor::GroupNodeGenerator> group ("GroupNodeGenerator");
    // Without members: the box at the origin, the cleared sphere, no hit.
    EXPECT_EQ (group->getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (0.0f), glm::vec3 (0.0f)));
    EXPECT_EQ (group->getBoundingSphere().radius, 0.0f);
    glm::vec3 hit (7.0f);
    EXPECT_FALSE (group->hitTestRay ({ { 0, 0, -5 }, { 0, 0, 5 } }, hit));

    auto* box = addMember (*group, "BoxNodeGenerator", { -2, 0, 0 });
    auto* sphere = addMember (*group, "ParametricNodeGenerator(SphereGeometry)", { 2, 0, 0 });
    group->generateGeometry (renderer);
    // The unit box around (-2, 0, 0) and the unit sphere around (2, 0, 0).
    const auto bounds = group->getBoundingBox();
    EXPECT_NEAR (bounds.min.x, -2.5f, 1e-5f);
    EXPECT_NEAR (bounds.max.x, 3.0f, 1e-5f);
    EXPECT_NEAR (bounds.min.y, -1.0f, 1e-5f);
    EXPECT_NEAR (bounds.max.z, 1.0f, 1e-5f);
    auto expectedSphere = box->getBoundingSphere();
    expectedSphere.extendWithSphere (sphere->getBoundingSphere());
    const auto merged = group->getBoundingSphere();
    EXPECT_NEAR (merged.radius, expectedSphere.radius, 1e-5f);
    EXPECT_NEAR (merged.centre.x, expectedSphere.centre.x, 1e-5f);
    EXPECT_GE (merged.radius, 2.5f);

    // The first member in order that is hit answers: along x from the right, the box's line test
    // hits before the sphere is asked. One above both misses.
    EXPECT_TRUE (group->hitTestRay ({ { 5, 0, 0 }, { 4, 0, 0 } }, hit));
    EXPECT_NEAR (hit.x, -1.5f, 1e-4f);
    EXPECT_TRUE (group->hitTestRay ({ { 2, 5, 0 }, { 2, 4, 0 } }, hit));
    EXPECT_NEAR (hit.y, 1.0f, 1e-4f);
    EXPECT_TRUE (group->hitTestRay ({ { -2, 0, -5 }, { -2, 0, 5 } }, hit));
    EXPECT_NEAR (hit.z, -0.5f, 1e-4f);
    EXPECT_FALSE (group->hitTestRay ({ { -5, 3, 0 }, { 5, 3, 0 } }, hit));

    HelperRecorder host;
    group->collectUsedElements (host);
    ASSERT_GE (host.seen.size(), 3u);
    EXPECT_EQ (host.seen[0], group.get());
    EXPECT_NE (std::find (host.seen.begin(), host.seen.end(), box), host.seen.end());
    EXPECT_NE (std::find (host.seen.begin(), host.seen.end(), sphere), host.seen.end());
    // The members are nested: their placements are helpers too.
    EXPECT_NE (std::find (host.seen.begin(), host.seen.end(), box->placement.get()), host.seen.end());
}

} // namespace groupNodeGeneratorTest
