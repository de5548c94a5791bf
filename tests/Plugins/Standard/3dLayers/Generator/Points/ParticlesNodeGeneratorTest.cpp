// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle system generator without GL: its class and defaults, the variables of older files
// (emission values, the manual count, the simulation speed, the interactors list), and the
// transport seek that fires the emission parameters' reset. The fuzz target's particle seeds all
// load.
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/VimorSDKTestSupport.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"

#include <limits>

namespace particlesNodeGeneratorTest
{
/** A field of the test's own, standing for the force fields older files hold among their interactors. */
class TestInteractorField : public vimor::Field
{
    // Puts the class into the object system under its own name, which the tests later read back
    // through getClassName.
    QEL_OBJECT (TestInteractorField, vimor::Field)

public:
    TestInteractorField() = default;
};

// Makes the test's field creatable by name. Without it the text 'TestInteractorField {...} would
// name an unknown class and the fields list would have nothing to keep.
class ParticlesTestLibrary : public qel::Library
{
public:
    // The declared name has to match the one written in the interactors text, and the base "Field"
    // is what sets this entry apart from the other interactors there.
    ParticlesTestLibrary() { qel::declareClass<TestInteractorField> (*this, "TestInteractorField", "Field"); }
    ~ParticlesTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    // SetUpTestSuite looks the library up by this same string, so the two must change together.
    juce::String getName() const override { return "ParticlesNodeGeneratorTests"; }
};

/** The particle systems among the renderables, inside 3D groups too. */
int countParticleSystems (qel::OwnedVector<vimor::Renderable>& renderables)
{
    int n = 0;
    for (int i = 0; i < renderables.size(); ++i)
    {
        // A cast from null gives null, so a node without a generator, or with one of another kind,
        // adds 0.
        if (auto* node = dynamic_cast<vimor::Node*> (renderables.get (i)))
            n += dynamic_cast<vimor::ParticlesNodeGenerator*> (node->getGenerator()) != nullptr ? 1 : 0;
        // Groups are descended to any depth: a group holding one particle node and a nested group
        // with two counts 3.
        if (auto* group = dynamic_cast<vimor::Group3d*> (renderables.get (i)))
            n += countParticleSystems (group->renderables);
    }
    return n;
}

class ParticlesNodeGeneratorTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base suite's, which would not run without the explicit
        // call.
        PluginSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // Static setup can run again in one process, for instance when the tests are repeated; the
        // lookup keeps a second library of the same name from being added.
        if (top.findChildLibrary ("ParticlesNodeGeneratorTests") == nullptr)
            top.addChildLibrary (new ParticlesTestLibrary());
    }

    // GoogleTest builds a new fixture for each test, so every test starts from a generator with
    // untouched defaults.
    layer3dtest::Held<vimor::ParticlesNodeGenerator> generator { "ParticlesNodeGenerator" };
};

TEST_F (ParticlesNodeGeneratorTest, IsAPointsGeneratorOfVersionOneWithItsDefaults)
{
    auto* cls = qel::findClassByName ("ParticlesNodeGenerator");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("NodeGenerator"));
    EXPECT_EQ (cls->getVersion(), 1);
    EXPECT_EQ (cls->getString ("mainGeometryType", {}).unquoted(), "points");
    ASSERT_NE (generator.get(), nullptr);

    // Asserted rather than expected, because the next line dereferences the sampler; the same
    // holds for directions below.
    ASSERT_NE (generator->positions.get(), nullptr);
    EXPECT_EQ (generator->positions->getClassName(), "PointPositionSampler");
    ASSERT_NE (generator->directions.get(), nullptr);
    EXPECT_EQ (generator->directions->getClassName(), "RandomDirectionSampler");
    // The rate is an optional variable, so being enabled and holding 60 are two separate defaults.
    EXPECT_TRUE (generator->fixedUpdateRate.isEnabled());
    EXPECT_EQ (generator->fixedUpdateRate->getValue(), 60.0);
    EXPECT_EQ (generator->fields.size(), 0);
    EXPECT_EQ (generator->rules.size(), 0);
    // The greatest double stands for a transport without a practical end.
    EXPECT_EQ (generator->transport.getLength(), std::numeric_limits<double>::max());
    auto* player = generator->transport.getPlayer();
    ASSERT_NE (player, nullptr);
    EXPECT_EQ (player->parameters.launchMode.get(), vimor::AnimationLaunchMode::restartWithActivation);
    EXPECT_EQ (generator->getSimulation().getCurrentBuffer(), nullptr) << "no particles before the first step";
    EXPECT_TRUE (generator->getSimulation().isPresimulationPending());
}

TEST_F (ParticlesNodeGeneratorTest, EveryDeclaredDefaultLoadsIntoItsVariableWithoutError)
{
    auto* cls = qel::findClassByName ("ParticlesNodeGenerator");
    ASSERT_NE (cls, nullptr);
    int checked = 0;
    // Signatures inherited from the base class come first, so starting at the base's count visits
    // only the generator's own variables.
    for (int i = cls->getBaseClass()->getNumVariableSignatures(); i < cls->getNumVariableSignatures(); ++i)
    {
        auto* signature = cls->getVariableSignature (i);
        // Variables without a declared default are skipped and not counted, which is why the total
        // below is 4 and not the number of variables.
        if (! signature->has ("default"))
            continue;
        SCOPED_TRACE (signature->name.toStdString());
        auto declared = signature->getState ("default");
        ASSERT_NE (declared, nullptr);
        // A signature without a class yields null here, and the assertion below then reports it
        // instead of loading into nothing.
        vimortest::Held variable (signature->variableClass != nullptr ? signature->variableClass->createObject (nullptr) : nullptr);
        ASSERT_NE (variable.object, nullptr);
        juce::String errors;
        // The context collects errors in a string that is new on each turn, so a message belongs
        // to the variable named by the trace.
        qel::ToStringExecutionContext context (&errors);
        qel::loadObjectFromState (*variable.object, context, declared, qel::importDiscardsOutdated);
        EXPECT_TRUE (errors.isEmpty()) << errors;
        ++checked;
    }
    // Guards against a loop that passes because it found nothing to check. Adding or removing a
    // defaulted variable means changing this number.
    EXPECT_EQ (checked, 4) << "transport, fixedUpdateRate, positions and directions";
}

// Flat names from older files land in nested members: rate goes to emissionParameters.rate,
// manualEmitCount to manualEmit.count, and simulationSpeed to the speed of the transport's player.
TEST_F (ParticlesNodeGeneratorTest, OlderFilesVariablesLoadWhereTheyLiveNow)
{
    juce::String errors;
    // The load must succeed although the list names a class that does not exist: one unknown
    // interactor may not cost the file its other values.
    ASSERT_TRUE (vimortest::loadText (*generator,
                                      "{rate = 250.0, speed = 0.5, speedRandom = 0.1, lifeTime = 4.0, lifeTimeRandom = 1.0, initialCount = 0.5, manualEmitCount = 12, "
                                      "simulationSpeed = 2.0, interactors = {=> 'TestInteractorField {intensity = 0.25}, => 'ParticleRule {}, "
                                      "=> 'ParticleCollision {restitution = 0.2}, => 'NoSuchInteractor {}}}",
                                      errors))
        << errors;
    const auto& emission = generator->emissionParameters;
    EXPECT_EQ (emission.rate.getValue(), 250.0);
    EXPECT_EQ (emission.speed.getValue(), 0.5);
    EXPECT_EQ (emission.speedRandom.getValue(), 0.1);
    EXPECT_EQ (emission.lifeTime.getValue(), 4.0);
    EXPECT_EQ (emission.lifeTimeRandom.getValue(), 1.0);
    EXPECT_EQ (emission.initialCount.getValue(), 0.5);
    EXPECT_EQ (emission.manualEmit.count.getValue(), 12);
    ASSERT_NE (generator->transport.getPlayer(), nullptr);
    EXPECT_EQ (generator->transport.getPlayer()->parameters.speed.getValue(), 2.0);

    // Of the four entries only the first derives from Field, hence exactly one. The assertion also
    // makes index 0 valid below.
    ASSERT_EQ (generator->fields.size(), 1) << "the field is kept, the other interactors are not fields";
    EXPECT_EQ (generator->fields[0]->getClassName(), "TestInteractorField");
    EXPECT_EQ (generator->fields[0]->intensity.getValue(), 0.25);
    // Event rules, collision conditions and bounce actions are not registered here: the rule
    // entries are dropped, whatever their classes become.
    for (int i = 0; i < generator->rules.size(); ++i)
        EXPECT_NE (generator->rules[i], nullptr);
    // An exact count of zero is demanded only while no EventParticleRule class is registered;
    // otherwise just the check for null entries above applies.
    if (qel::findClassByName ("EventParticleRule") == nullptr)
    {
        EXPECT_EQ (generator->rules.size(), 0);
    }
}

TEST_F (ParticlesNodeGeneratorTest, InteractorsThatAreNotAListLoadNothing)
{
    // A number, an empty map, and a list of a number, a string and an object of another class. All
    // three load in turn into the same generator, and neither the result nor the errors are
    // checked, only that both lists stay empty.
    for (const char* text : { "{interactors = 3}", "{interactors = {}}", "{interactors = {5, \"x\", => 'Trigger {}}}" })
    {
        SCOPED_TRACE (text);
        juce::String errors;
        vimortest::loadText (*generator, text, errors);
        EXPECT_EQ (generator->fields.size(), 0);
        EXPECT_EQ (generator->rules.size(), 0);
    }
}

TEST_F (ParticlesNodeGeneratorTest, SeekingTheTransportFiresResetButItsOwnMovesDoNot)
{
    auto& reset = generator->emissionParameters.reset;
    // Counting from a saved value keeps the test independent of resets fired while the generator
    // was set up.
    const auto before = reset.getCount();
    generator->transport.position.setValue (3.0, true);
    EXPECT_EQ (reset.getCount(), before + 1) << "a seek restarts the system";
    {
        // The flag holds until the end of this block. The new position differs from the 3.0 set
        // before, so the missing reset comes from the flag and not from an unchanged value.
        vimor::ScopedUpdatingFlag updating (generator->transport);
        generator->transport.position.setValue (4.0, true);
    }
    EXPECT_EQ (reset.getCount(), before + 1) << "the player moving its transport is no seek";
}

TEST_F (ParticlesNodeGeneratorTest, TheFuzzTargetsParticleSeedsLoad)
{
    // Climbs from Points to Generator and takes the folder beside it, in 3dLayers. The source tree
    // must therefore be readable where the test runs.
    const auto folder = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Fuzz3dLayersDocumentSeeds");
    int seen = 0;
    for (const auto& seed : folder.findChildFiles (juce::File::findFiles, false, "particles-*"))
    {
        SCOPED_TRACE (seed.getFileName().toStdString());
        const auto text = seed.loadFileAsString();
        // The text is loaded into an existing group, so it has to be a bare body without a class
        // name in front.
        ASSERT_TRUE (text.startsWithChar ('{')) << "the body of a composition";
        // The seeds hold a composition's renderables, which a 3D group holds the same way.
        layer3dtest::Held<vimor::Group3d> group ("Group3d");
        ASSERT_NE (group.get(), nullptr);
        juce::String errors;
        vimortest::loadText (*group, text, errors);
        // The load's own result is not tested; a seed passes when at least one particle system
        // came out of it, and the errors only explain a failure.
        EXPECT_GE (countParticleSystems (group->renderables), 1) << errors;
        ++seen;
    }
    // A missing or empty folder gives no files and the loop would pass unseen; this floor makes
    // that fail.
    EXPECT_GE (seen, 3);
}

} // namespace particlesNodeGeneratorTest
