// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The field component without a GPU: its rows, the simple fields' declarations and defaults, and
// the gathering of a particle system's fields (its own, then those of the enclosing groups, each
// active one prepared once per gathering).
#include "FieldTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Plugins/Standard/3dLayers/Particle/Field/AttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/FrictionField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GravityField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/VortexField.h"

namespace fieldLibraryTest
{
using namespace fieldtest;

/** A field that counts its preparations. */
class TestCountingField : public vimor::Field
{
    // Being a declared class of its own lets FieldScene::addField create this field by name, just
    // like the plugin's fields.
    QEL_OBJECT (TestCountingField, vimor::Field)

public:
    TestCountingField() = default;
    void prepare() override { ++prepared; }

    // Nothing resets the count, so the tests compare it with running totals: 1 after the first
    // gathering, 2 after the second.
    int prepared = 0;
};

class FieldTestLibrary : public qel::Library
{
public:
    FieldTestLibrary() { qel::declareClass<TestCountingField> (*this, "TestCountingField", "Field"); }
    ~FieldTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // This must stay the same text as the one SetUpTestSuite looks for, or the check there would
    // not find a library that was already added.
    juce::String getName() const override { return "FieldLibraryTests"; }
};

class FieldLibraryTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    // The tool and plugin libraries come first, since the test class names Field as its base. The
    // lookup before adding keeps a second set-up in the same process, as with repeated test runs,
    // from registering the library twice.
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        PluginSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("FieldLibraryTests") == nullptr)
            top.addChildLibrary (new FieldTestLibrary());
    }
};

TEST_F (FieldLibraryTest, ComponentDeclaresItsRowsInOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Particle/Field");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Field");
    // The component's order, among the classes registered.
    const char* order[] = { "ShaderField",
                            "DummyField",
                            "GroupField",
                            "ReferenceField",
                            "GravityField",
                            "FrictionField",
                            "AttractorField",
                            "VortexField",
                            "TurbulenceField",
                            "LayerBasedField",
                            "IntensityLayerField",
                            "NormalMapLayerField",
                            "LorenzAttractorField",
                            "PeterDeJongAttractorField",
                            "CliffordAttractorField" };
    // The expected list is the order above reduced to the names that are registered. A listed
    // class that is absent therefore does not fail the comparison, but a registered class missing
    // from the list, or one out of place, does. A new field class has to be added to the list at
    // its position.
    juce::StringArray registered, expected;
    for (auto* cls : library->getClasses())
        registered.add (cls->getName());
    for (const char* name : order)
        if (registered.contains (name))
            expected.add (name);
    EXPECT_EQ (registered, expected);
    // The comparison above tolerates absent classes, so the four simple fields are required by
    // name here.
    for (const char* name : { "GravityField", "FrictionField", "AttractorField", "VortexField" })
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (registered.contains (name));
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Field"));
        EXPECT_FALSE (cls->isAbstract());
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}).unquoted(), "src/Plugins/Standard/3dLayers/Particle/Field/" + juce::String (name));
        EXPECT_TRUE (cls->getString ("shaderSourceCode", {}).contains ("struct " + juce::String (name) + " : Field"));
        EXPECT_EQ (cls->getString ("extension", {}).unquoted(), "3df");
        EXPECT_EQ (cls->getString ("mainValue", {}).unquoted(), "intensity");
    }
}

TEST_F (FieldLibraryTest, SimpleFieldsHaveTheirDefaults)
{
    Held<vimor::GravityField> gravity ("GravityField");
    ASSERT_NE (gravity.get(), nullptr);
    EXPECT_EQ (gravity->force.getVector(), glm::vec3 (0.0f, -0.1f, 0.0f));
    EXPECT_EQ (gravity->intensity.getValue(), 1.0);
    EXPECT_EQ (gravity->masks.size(), 0);

    Held<vimor::FrictionField> friction ("FrictionField");
    ASSERT_NE (friction.get(), nullptr);
    EXPECT_EQ (friction->coefficient.getValue(), 1.0);
    // Setting a negative coefficient must store the lower limit of 0, neither keeping -2 nor
    // staying at the previous value of 1.
    friction->coefficient.setValue (-2.0);
    EXPECT_EQ (friction->coefficient.getValue(), 0.0) << "a positive real";

    Held<vimor::AttractorField> attractor ("AttractorField");
    ASSERT_NE (attractor.get(), nullptr);
    EXPECT_EQ (attractor->position.getVector(), glm::vec3 (0.0f));
    EXPECT_EQ (attractor->power.getValue(), 0.1);
    EXPECT_EQ (attractor->disperser.getValue(), 1.0);

    Held<vimor::VortexField> vortex ("VortexField");
    ASSERT_NE (vortex.get(), nullptr);
    EXPECT_EQ (vortex->strength.getValue(), 1.0);
    EXPECT_EQ (vortex->attraction.getValue(), 0.0);
    ASSERT_NE (vortex->placement.get(), nullptr);
    EXPECT_EQ (vortex->placement->getClassName(), "PositionOrientation3dPlacement");
    EXPECT_EQ (vortex->placement->getMatrix(), glm::mat4 (1.0f));
    ASSERT_NE (vortex->attenuation.get(), nullptr);
    EXPECT_EQ (vortex->attenuation->getClassName(), "FalloffFunction(PositiveMeters)");
    // Both start at -1, which is neither expected bound, so a call that left them unwritten could
    // not pass.
    double lower = -1.0, upper = -1.0;
    EXPECT_TRUE (vortex->attenuation->getInputBounds (lower, upper));
    EXPECT_EQ (lower, 0.0);
    EXPECT_EQ (upper, 10.0) << "the vortex reaches 10 m";

    // Saved and loaded again, a changed field keeps its values.
    load (*vortex, "{strength = 2.5, attraction = -0.5, intensity = 0.3}");
    // The copy starts from the defaults checked above (strength 1, attraction 0, intensity 1), so
    // matching values can only have come through the saved text. load also fails the test if
    // parsing or loading reports an error.
    Held<vimor::VortexField> copy ("VortexField");
    load (*copy, qel::toText (*qel::saveObjectToState (*vortex, false)));
    EXPECT_EQ (copy->strength.getValue(), 2.5);
    EXPECT_EQ (copy->attraction.getValue(), -0.5);
    // 0.3 has no exact binary form, so a few units in the last place are allowed after the trip
    // through text. 2.5 and -0.5 are exact and are compared as such.
    EXPECT_DOUBLE_EQ (copy->intensity.getValue(), 0.3);
}

TEST_F (FieldLibraryTest, GatheringTakesTheSystemsFieldsThenTheGroupsPreparingEachOnce)
{
    // The scene puts its node inside the group. Fields added with a final true go to the group's
    // list, the others to the particle system's own.
    FieldScene scene (true);
    auto* own1 = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField"));
    auto* ownInactive = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField"));
    auto* own2 = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField"));
    auto* group1 = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField", "{}", true));
    auto* groupInactive = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField", "{}", true));
    auto* group2 = dynamic_cast<TestCountingField*> (scene.addField ("TestCountingField", "{}", true));
    for (auto* field : { own1, ownInactive, own2, group1, groupInactive, group2 })
        ASSERT_NE (field, nullptr);
    // In each list the inactive field stands between two active ones, so the test also shows that
    // skipping it leaves the order of its neighbours intact.
    ownInactive->activation.setValue (qel::ActivationState::inactive);
    groupInactive->activation.setValue (qel::ActivationState::inactive);

    // The vectors compare pointers, so the gathering must return these very objects, in this order
    // and without duplicates.
    const std::vector<vimor::Field*> expected = { own1, own2, group1, group2 };
    EXPECT_EQ (scene.gather(), expected);
    for (auto* field : { own1, own2, group1, group2 })
        EXPECT_EQ (field->prepared, 1);
    EXPECT_EQ (ownInactive->prepared, 0);
    EXPECT_EQ (groupInactive->prepared, 0);

    // Every gathering prepares again, once.
    EXPECT_EQ (scene.gather(), expected);
    for (auto* field : { own1, own2, group1, group2 })
        EXPECT_EQ (field->prepared, 2);

    // A group inside a group: the inner group's fields come before the outer one's.
    Held<vimor::Group3d> outer ("Group3d");
    auto* outerField = layertest::make<TestCountingField> ("TestCountingField");
    outer->fields.append (outerField, true);
    // The scene already holds the group, so another reference is taken before it goes into the
    // outer list, as FieldScene does when it puts its node into a group.
    scene.group->addReference();
    outer->renderables.append (scene.group.get(), true);
    auto gathered = scene.gather();
    // Four fields from before plus the outer one. The size is asserted because back() on an empty
    // vector is undefined.
    ASSERT_EQ (gathered.size(), 5u);
    EXPECT_EQ (gathered.back(), outerField);
    // This was the first gathering to reach the outer field, so its count is 1 although the others
    // have been prepared three times by now.
    EXPECT_EQ (outerField->prepared, 1);
    // The inner group is taken out while both groups are alive; outer was declared after scene and
    // is destroyed before it.
    outer->renderables.remove (scene.group.get(), true);
}

// One active field carries an active and an inactive mask, and a second field is inactive as a
// whole. The collector must receive only the active field and its active mask out of these four.
TEST_F (FieldLibraryTest, ParticleSystemReportsItsActiveFieldsAndTheirActiveMasks)
{
    FieldScene scene;
    auto* field = scene.addField ("GravityField", "{masks = {=> 'FullVertexMask void, => 'FullVertexMask void}}");
    auto* inactive = scene.addField ("FrictionField");
    ASSERT_NE (field, nullptr);
    // The size is asserted because both masks are read by index below.
    ASSERT_EQ (field->masks.size(), 2);
    inactive->activation.setValue (qel::ActivationState::inactive);
    field->masks[1]->activation.setValue (qel::ActivationState::inactive);
    // A minimal host that records each object passed to it, in order of arrival. The other
    // overrides exist to satisfy the interface, and getHelpers returns a reference, so it needs a
    // member vector to refer to.
    struct Collector : vimor::HelpersHost
    {
        void helper (qel::Object* object) override { seen.push_back (object); }
        void helper (vimor::HelpersHost&) override {}
        void clearHelpers() override {}
        const HelpersVector& getHelpers() const override { return helpers; }
        std::vector<qel::Object*> seen;
        HelpersVector helpers;
    } collector;
    scene.generator->collectUsedElements (collector);
    // The search is by identity, so the two masks, which are of the same class, are told apart.
    const auto has = [&] (qel::Object* o) { return std::find (collector.seen.begin(), collector.seen.end(), o) != collector.seen.end(); };
    EXPECT_TRUE (has (field));
    EXPECT_TRUE (has (field->masks[0]));
    EXPECT_FALSE (has (field->masks[1]));
    EXPECT_FALSE (has (inactive));
}

} // namespace fieldLibraryTest
