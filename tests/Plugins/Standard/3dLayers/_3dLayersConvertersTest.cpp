// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The converters between 3D element kinds: empty sources, default renderers and material banks,
// dissolved and copied groups, owned snapshots, placement matrices and camera triggers.
#include "_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/3d/MaterialBank.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersConverters.h"

namespace _3dLayersConvertersTest
{
using layer3dtest::Held;

// Runs the plugin's converters on small scenes built in each test and compares what lands in the
// target. A converter is fetched by its class name, then handed a context that writes to a string,
// a source and a target; that string is printed where a test streams it into a failed check.
// PluginSuite loads the plugin before the first test, and the lookups by name depend on that.
// Sources and targets are mostly owned pointers, so the tests also pin down whether a conversion
// moves the source object, copies it or leaves it in place.
class Converters : public _3dLayersTestSupport::PluginSuite
{
protected:
    // Resolves in two steps: the name gives the class, and the class gives the converter
    // registered for it. The reference belongs to the registry, so callers use it without keeping
    // or deleting it.
    static const qel::ObjectConverter& converter (const char* name)
    {
        auto* found = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (name));
        EXPECT_NE (found, nullptr) << name;
        return *found;
    }

    /** Converts generator with NodeGeneratorToNode from a pointer held by where. */
    static vimor::Node* toNode (vimor::NodeGenerator* generator, vimor::Element& where)
    {
        // The source pointer gets where as its parent because the generator itself has no place in
        // a scene yet. The bank test below relies on this: the converter finds a material bank by
        // starting from the group passed here.
        qel::OwnedPointer<vimor::NodeGenerator> source;
        source.setParent (&where);
        source.set (generator, false);
        qel::OwnedPointer<vimor::Node> target;
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        EXPECT_TRUE (converter ("NodeGeneratorToNode").convert (context, source, target)) << errors;
        EXPECT_EQ (source.get(), nullptr); // the generator moved into the node
        // The link to where is undone before the local pointer goes out of scope. The node is then
        // released from target, so the caller takes it over; the tests put it straight into a
        // Held.
        source.setParent (nullptr);
        return dynamic_cast<vimor::Node*> (target.release());
    }
};

// An empty source counts as a successful conversion, not as an error: convert returns true and the
// target ends up null.
TEST_F (Converters, AnEmptySourceEmptiesTheTargetForTheOwnedPointerConverters)
{
    for (const char* name : { "NodeGeneratorToNode", "NodeGeneratorToDocument", "NodeGeneratorToOwnedNodeGenerator", "Group3dToDocument" })
    {
        qel::OwnedPointer<qel::Object> source;
        qel::OwnedPointer<qel::Object> target;
        // The target starts with an unrelated object in it. Were it empty from the start, a
        // converter that ignored its target would pass as well.
        target.set (new qel::Trigger(), false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        EXPECT_TRUE (converter (name).convert (context, source, target)) << name;
        EXPECT_EQ (target.get(), nullptr) << name;
    }
}

// With no material bank in the group, the node carries its own PBRSurfaceNodeRenderer directly,
// where the next test finds a ReferenceNodeUser pointing into a bank. The generator's label is set
// first to show that the node takes it over.
TEST_F (Converters, AGeneratorWithoutBankGetsAPrivateDefaultSurface)
{
    Held<vimor::Group3d> group ("Group3d");
    auto* generator = scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator");
    generator->label.setValue ("Cube", true);
    vimortest::Held kept (toNode (generator, *group));
    auto* node = kept.as<vimor::Node>();
    ASSERT_NE (node, nullptr);
    EXPECT_EQ (node->label.getValue(), "Cube");
    EXPECT_EQ (node->getGenerator(), generator);
    auto* renderer = node->getRenderer();
    ASSERT_NE (renderer, nullptr);
    EXPECT_EQ (renderer->getClassName(), "PBRSurfaceNodeRenderer");
    EXPECT_EQ (renderer->label.getValue(), "Default Surface");
}

// The generator is converted under inner, whose own bank is switched off, so the search has to go
// on to the bank of outer. That bank starts empty: the first conversion adds one material to it,
// and the second finds that material and leaves the size at 1.
TEST_F (Converters, AGeneratorUnderABankReferencesItsFirstAcceptingMaterialAndReusesIt)
{
    Held<vimor::Group3d> outer ("Group3d");
    auto* inner = scenetest::make<vimor::Group3d> ("Group3d");
    outer->renderables.append (inner, true);
    auto* bank = scenetest::make<vimor::MaterialBank> ("MaterialBank");
    outer->tools.append (bank, true);
    auto* off = scenetest::make<vimor::MaterialBank> ("MaterialBank"); // not editable: skipped
    off->editable.setValue (qel::ActivationState::inactive);
    inner->tools.append (off, true);

    vimortest::Held keptFirst (toNode (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), *inner));
    auto* first = keptFirst.as<vimor::Node>();
    ASSERT_NE (first, nullptr);
    ASSERT_EQ (bank->materials.size(), 1);
    EXPECT_EQ (off->materials.size(), 0);
    auto* material = bank->materials[0];
    EXPECT_EQ (material->label.getValue(), "Default Surface");
    // The node's renderer is a reference whose address resolves to the bank's material, so both
    // nodes end up sharing one surface.
    auto* reference = dynamic_cast<vimor::ReferenceNodeUser*> (first->getRenderer());
    ASSERT_NE (reference, nullptr);
    EXPECT_EQ (reference->referencer.address.getTarget(), material);

    vimortest::Held keptSecond (toNode (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), *inner));
    auto* second = keptSecond.as<vimor::Node>();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (bank->materials.size(), 1); // reused
    auto* again = dynamic_cast<vimor::ReferenceNodeUser*> (second->getRenderer());
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->referencer.address.getTarget(), material);
}

// The same group is built twice, differing in its placement. Left at identity, its two renderables
// and its camera go straight into the composition. Moved to z = 1, it arrives as a single
// renderable and the composition's own camera list stays empty, since dissolving it would lose the
// offset.
TEST_F (Converters, AnIdentityGroupDissolvesAndAPlacedGroupIsCopiedWhole)
{
    for (const bool placed : { false, true })
    {
        Held<vimor::Group3d> group ("Group3d");
        group->label.setValue ("Scene", true);
        group->renderables.append (scenetest::make<vimor::Group3d> ("Group3d"), true);
        group->renderables.append (vimor::createNode (scenetest::make<vimor::NodeGenerator> ("TrianglesGenerator"), nullptr), true);
        group->cameras.append (scenetest::make<vimor::Camera> ("AffineCamera"), true);
        if (placed)
            dynamic_cast<vimor::PositionOrientation3dPlacement*> (group->getPlacement())->position.setValue (0.0, 0.0, 1.0);

        qel::OwnedPointer<vimor::Group3d> source;
        source.set (group.get(), false);
        qel::OwnedPointer<qel::Object> target;
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        ASSERT_TRUE (converter ("Group3dToDocument").convert (context, source, target)) << errors;
        // The group is already held by the Held above, so source gives it up here; otherwise two
        // owners would remain at the end of the pass.
        source.release();
        auto* document = dynamic_cast<vimor::Document*> (target.get());
        ASSERT_NE (document, nullptr);
        auto* compo = dynamic_cast<vimor::Compo*> (document->content.get());
        ASSERT_NE (compo, nullptr);
        if (placed)
        {
            ASSERT_EQ (compo->renderables.size(), 1);
            EXPECT_EQ (compo->renderables[0]->getClassName(), "Group3d");
            EXPECT_EQ (compo->cameras.size(), 0);
        }
        else
        {
            ASSERT_EQ (compo->renderables.size(), 2);
            EXPECT_EQ (compo->renderables[0]->getClassName(), "Group3d");
            EXPECT_EQ (compo->renderables[1]->getClassName(), "Node");
            EXPECT_EQ (compo->cameras.size(), 1);
        }
        EXPECT_EQ (group->renderables.size(), 2); // the source is copied, not moved
    }
}

// The mesh is one triangle with three distinct corners, so swapped or dropped vertices show up in
// the comparison, which covers the positions and not the other vertex values.
TEST_F (Converters, TheOwnedSnapshotEqualsTheSourceVertexByVertex)
{
    auto* mesh = scenetest::make<vimor::OwnedNodeGenerator> ("OwnedNodeGenerator");
    mesh->label.setValue ("Mesh", true);
    mesh->geometry.addPrimitive ("faces", graphics::PrimitiveType::triangles, 3);
    for (const glm::vec3 corner : { glm::vec3 (0.0f), glm::vec3 (1.0f, 0.0f, 0.5f), glm::vec3 (0.0f, 1.0f, -2.0f) })
        mesh->geometry.addIndexedVertex (corner, { 0.0f, 0.0f, 1.0f }, { corner.x, corner.y });
    qel::OwnedPointer<vimor::NodeGenerator> source;
    source.set (mesh, false);
    qel::OwnedPointer<qel::Object> target;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (converter ("NodeGeneratorToOwnedNodeGenerator").convert (context, source, target)) << errors;
    EXPECT_EQ (source.get(), mesh); // the source keeps its generator
    auto* owned = dynamic_cast<vimor::OwnedNodeGenerator*> (target.get());
    ASSERT_NE (owned, nullptr);
    EXPECT_EQ (owned->label.getValue(), "Mesh");
    auto* from = mesh->geometry.findPositionBuffer();
    auto* to = owned->geometry.findPositionBuffer();
    ASSERT_NE (from, nullptr);
    ASSERT_NE (to, nullptr);
    // Equal sizes are asserted before the loop because it indexes both buffers with the count of
    // the source.
    ASSERT_EQ (to->getNumElements(), from->getNumElements());
    for (size_t i = 0; i < from->getNumElements(); ++i)
        EXPECT_EQ (to->getElements()[i], from->getElements()[i]) << i;
}

TEST_F (Converters, APlacementBecomesItsMatrixAndATriggerItsCount)
{
    qel::OwnedPointer<vimor::Placement3d> pointer;
    graphics::Matrix4d matrix;
    // The matrix starts with 2 on its diagonal, so the identity expected for an empty pointer must
    // have been written by the converter and cannot be a leftover.
    matrix.setMatrix (glm::mat4 (2.0f));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (converter ("Placement3dOwnedPointerToMatrix4d").convert (context, pointer, matrix));
    EXPECT_EQ (matrix.getMatrix(), glm::mat4 (1.0f));
    auto* placement = scenetest::make<vimor::Placement3d> ("PositionOrientation3dPlacement");
    dynamic_cast<vimor::PositionOrientation3dPlacement*> (placement)->position.setValue (1.0, 2.0, 3.0);
    pointer.set (placement, false);
    ASSERT_TRUE (converter ("Placement3dOwnedPointerToMatrix4d").convert (context, pointer, matrix));
    // The placement has a position and no rotation set, so the result is a pure translation by (1,
    // 2, 3). These values are exact in float, which lets the matrices be compared with ==.
    EXPECT_EQ (matrix.getMatrix(), glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f)));

    qel::Trigger trigger (7);
    vimor::MakeCurrentCameraTrigger camera;
    ASSERT_TRUE (converter ("TriggerToMakeCurrentCameraTrigger").convert (context, trigger, camera));
    // The count is carried over as it is: a trigger at 7 gives a camera trigger at 7, not one that
    // restarts its count.
    EXPECT_EQ (camera.getCount(), 7u);
}

} // namespace _3dLayersConvertersTest
