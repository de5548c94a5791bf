// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The reference generator: its registration, the referenced generator's output through that
// generator's own modifiers, and null without a target or in a cycle of references.
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/3dLayers/Generator/ReferenceNodeGenerator.h"

namespace referenceNodeGeneratorTest
{
/** Two nodes; each generator slot holds what the test puts there. */
class ReferenceNodes : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** A shared reference to the generator in target's slot, put into holder's slot. */
    static vimor::ReferenceNodeGenerator* referTo (vimor::Node& target, vimor::Node& holder)
    {
        auto* reference = scenetest::make<vimor::ReferenceNodeGenerator> ("ReferenceNodeGenerator");
        // The reference is placed in the holder's slot before its target is chosen. Callers use
        // the returned pointer only while the slot still holds it.
        holder.generator.set (reference, true);
        reference->referencer.shared.setValue (true, true);
        // The target is the node's generator slot, not the generator currently in it. Putting
        // another generator into that slot later therefore changes what this reference yields,
        // which the cycle test relies on.
        reference->referencer.address.setIndirectTarget (&target.generator);
        return reference;
    }

    layer3dtest::Held<vimor::Node> first { "Node" }, second { "Node" };
    scenetest::RecordingRenderer renderer;
};

TEST_F (ReferenceNodes, IsRegisteredAsANodeGeneratorNotCreatableInteractivelyThatSharesReferences)
{
    auto* cls = qel::findClassByName ("ReferenceNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("NodeGenerator"));
    // The last argument of each query is the opposite of the expected answer, so an attribute that
    // was not declared and fell back to it would fail the check.
    EXPECT_FALSE (cls->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_TRUE (cls->getVariableBooleanAttribute (nullptr, "canShareReferences", false));
}

TEST_F (ReferenceNodes, TheGeneratorComponentHoldsItsSixClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Generator");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The whole list is compared, order included, so adding, removing or reordering a class in
    // this component means changing this line too.
    EXPECT_EQ (names, juce::StringArray ({ "CSGroupGeometry", "GeometryJoinerOptions", "GroupNodeGenerator", "ReferenceNodeGenerator", "ReferencedGeometryNodeGenerator",
                                           "File3dNodeGenerator" }));
}

TEST_F (ReferenceNodes, AReferenceDrawsWhatItsTargetOutputsThroughTheTargetsModifiers)
{
    auto* target = scenetest::make<scenetest::TrianglesGenerator> ("TrianglesGenerator");
    first->generator.set (target, true);
    auto* modifier = scenetest::make<scenetest::RecordingModifier> ("RecordingModifier");
    target->modifiers.append (modifier, true);
    auto* reference = referTo (*first, *second);

    // Asking the reference runs the referenced generator's whole chain: its triangles go through
    // its transform decorator, then its modifier, and the result is its output geometry. The
    // reference returns that same object, not a copy.
    auto* geometry = reference->getGeometry (renderer);
    ASSERT_NE (geometry, nullptr);
    EXPECT_EQ (geometry, target->getOutputGeometry());
    EXPECT_EQ (modifier->calls, 1);
    EXPECT_EQ (modifier->seen, &target->getTransformDecorator()) << "the target's own matrix and modifiers apply";

    // The reference's own output wraps the target's.
    auto* output = reference->generateGeometry (renderer);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (&reference->getTransformDecorator(), output);
    EXPECT_EQ (reference->getTransformDecorator().getTarget(), target->getOutputGeometry());
    EXPECT_EQ (reference->getDefaultLabel(), reference->referencer.toString());

    // A refusing modifier leaves the target without output, and the reference has to pass that on
    // as null instead of returning the geometry from the earlier call.
    modifier->refuse = true;
    EXPECT_EQ (reference->getGeometry (renderer), nullptr) << "the target yields nothing";
}

TEST_F (ReferenceNodes, WithoutTargetOrInACycleThereIsNoGeometry)
{
    auto* empty = scenetest::make<vimor::ReferenceNodeGenerator> ("ReferenceNodeGenerator");
    first->generator.set (empty, true);
    EXPECT_EQ (empty->getGeometry (renderer), nullptr);
    qel::SuccessStatus status;
    // Having no target is reported as invalid with a message, not just silently answered with
    // null.
    EXPECT_FALSE (empty->checkValidity (status));
    EXPECT_FALSE (status.getMessage().isEmpty());

    auto* there = referTo (*first, *second);
    // This replaces the empty reference in the first node's slot and closes the loop: the second
    // node's reference leads to the first slot, whose reference leads back to the second. Each
    // request below has to end with null instead of recursing without end.
    auto* back = referTo (*second, *first);
    EXPECT_EQ (there->getGeometry (renderer), nullptr);
    EXPECT_EQ (back->getGeometry (renderer), nullptr);
    EXPECT_EQ (there->generateGeometry (renderer), nullptr);

    // Breaking the cycle brings the geometry back: no acquisition was left behind.
    auto* target = scenetest::make<scenetest::TrianglesGenerator> ("TrianglesGenerator");
    // The new generator takes the place of one reference in the cycle, so back must not be used
    // from here on. The other reference still points at the same slot and finds the triangles
    // there.
    first->generator.set (target, true);
    EXPECT_NE (there->getGeometry (renderer), nullptr);
}

} // namespace referenceNodeGeneratorTest
