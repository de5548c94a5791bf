// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The particle emission and placement operators without GL: classes and defaults, the variables
// of older files, and the emitter's reactions on the rendering thread (manual emissions, a seek of
// its transport that resets without an undo step where a whole-value copy does not, the reset of an
// activated emitter), its missing direction sampler, and the fuzz target's seeds.
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Element/ElementTestSupport.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/PlacementNodeModifier.h"

#include <limits>
#include <thread>

namespace emitParticlesModifierTest
{
using namespace operatorTestSupport;

/** Loads every declared default of cls's own variables into a fresh variable; the names checked. */
juce::StringArray loadDeclaredDefaults (const char* className)
{
    juce::StringArray checked;
    auto* cls = qel::findClassByName (className);
    if (cls == nullptr)
        return checked;
    // Signatures are indexed with the inherited ones first, so starting at the base class's count
    // leaves the variables that cls declares itself. A default that belongs to a base variable is
    // not loaded here.
    for (int i = cls->getBaseClass()->getNumVariableSignatures(); i < cls->getNumVariableSignatures(); ++i)
    {
        auto* signature = cls->getVariableSignature (i);
        if (! signature->has ("default"))
            continue;
        SCOPED_TRACE (signature->name.toStdString());
        vimortest::Held variable (signature->variableClass != nullptr ? signature->variableClass->createObject (nullptr) : nullptr);
        // A signature without a variable class leaves the holder empty. That counts as a failure,
        // but the loop goes on so that the remaining defaults are still tried.
        if (variable.object == nullptr)
        {
            ADD_FAILURE() << "no variable";
            continue;
        }
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        // The default is loaded into the fresh variable and whatever the loader reports lands in
        // errors. EXPECT does not stop the loop, so the name is added below even after a failed
        // load: being in the list means tried, not passed.
        qel::loadObjectFromState (*variable.object, context, signature->getState ("default"), qel::importDiscardsOutdated);
        EXPECT_TRUE (errors.isEmpty()) << errors;
        checked.add (signature->name);
    }
    return checked;
}

using EmitParticlesClasses = OperatorSuite;

TEST_F (EmitParticlesClasses, ANewEmitterHasANormalSamplerNoFieldNoRuleSixtyHertzAndARestartingPlayer)
{
    auto* cls = qel::findClassByName ("EmitParticlesNodeModifier");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("OperatorNodeModifier"));
    EXPECT_FALSE (cls->isAbstract());
    EXPECT_EQ (cls->getVersion(), 1);
    EXPECT_EQ (cls->getString ("geometryRequirement", {}).unquoted(), "samplable");
    EXPECT_EQ (cls->getString ("operatorOutputType", {}).unquoted(), "points");

    auto held = maskTestSupport3d::make ("EmitParticlesNodeModifier");
    auto* emitter = held.as<vimor::EmitParticlesNodeModifier>();
    ASSERT_NE (emitter, nullptr);
    ASSERT_NE (emitter->directions.get(), nullptr);
    EXPECT_EQ (emitter->directions->getClassName(), "NormalDirectionSampler");
    EXPECT_EQ (emitter->fields.size(), 0);
    EXPECT_EQ (emitter->rules.size(), 0);
    EXPECT_TRUE (emitter->fixedUpdateRate.isEnabled());
    EXPECT_EQ (emitter->fixedUpdateRate->getValue(), 60.0);
    EXPECT_EQ (emitter->transport.getLength(), std::numeric_limits<double>::max());
    ASSERT_NE (emitter->transport.getPlayer(), nullptr);
    EXPECT_EQ (emitter->transport.getPlayer()->parameters.launchMode.get(), vimor::AnimationLaunchMode::restartWithActivation);
    EXPECT_EQ (emitter->emissionParameters.manualEmit.count.getValue(), 1000);
    EXPECT_EQ (emitter->getOutputGeometry().operatorMode.get(), vimor::GeometryOperatorMode::replace);
    EXPECT_EQ (emitter->getPositionSampler().getParent(), nullptr) << "the sampler is not in the element tree";
    EXPECT_EQ (emitter->getSimulation().getCurrentBuffer(), nullptr);
    EXPECT_TRUE (emitter->findVariable ("masks") != nullptr);
    EXPECT_TRUE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("masks"), "visible", true)) << "the masks weight the births";

    // The whole array is compared, so both the names and the declaration order count: adding,
    // dropping or moving a default in the class means changing this list too. fields and rules are
    // absent because they declare none.
    EXPECT_EQ (loadDeclaredDefaults ("EmitParticlesNodeModifier"), juce::StringArray ({ "transport", "fixedUpdateRate", "directions" }));
}

TEST_F (EmitParticlesClasses, ThePlacementModifierIsDeprecatedWithAFreePlacementAndNoMasks)
{
    auto* cls = qel::findClassByName ("PlacementNodeModifier");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("OperatorNodeModifier"));
    EXPECT_EQ (cls->getVersion(), 0);
    EXPECT_EQ (cls->getString ("deprecationMessage", {}).unquoted(), "Use 3D Transform instead");
    EXPECT_FALSE (cls->getVariableBooleanAttribute (cls->findVariableSignature ("masks"), "visible", true));

    auto held = maskTestSupport3d::make ("PlacementNodeModifier");
    auto* modifier = held.as<vimor::PlacementNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    ASSERT_NE (modifier->placement.get(), nullptr);
    EXPECT_EQ (modifier->placement->getClassName(), "FreePositionOrientation3dPlacement");
    EXPECT_EQ (loadDeclaredDefaults ("PlacementNodeModifier"), juce::StringArray ({ "placement" }));
}

TEST_F (EmitParticlesClasses, OlderDocumentsLoadTheSimulationSpeedIntoThePlayerAndTheInteractorsAsFieldsAndRules)
{
    juce::String errors;
    // Four old entries go three ways: the field ends in fields, the rule and the collision end in
    // rules, and the entry of an unknown class is dropped without costing the others. Hence the
    // counts 1 and 2 below.
    auto held = maskTestSupport3d::parse ("'EmitParticlesNodeModifier {simulationSpeed = 2.0, interactors = {=> 'GravityField {intensity = 0.25}, "
                                          "=> 'ParticleRule {}, => 'ParticleCollision {restitution = 0.2}, => 'NoSuchInteractor {}}}",
                                          errors);
    auto* emitter = held.as<vimor::EmitParticlesNodeModifier>();
    ASSERT_NE (emitter, nullptr) << errors;
    ASSERT_NE (emitter->transport.getPlayer(), nullptr);
    EXPECT_EQ (emitter->transport.getPlayer()->parameters.speed.getValue(), 2.0);
    ASSERT_EQ (emitter->fields.size(), 1) << errors;
    EXPECT_EQ (emitter->fields[0]->getClassName(), "GravityField");
    EXPECT_EQ (emitter->fields[0]->intensity.getValue(), 0.25);
    // A legacy rule becomes an event rule, a collision an event rule that bounces.
    ASSERT_EQ (emitter->rules.size(), 2) << errors;
    EXPECT_EQ (emitter->rules[0]->getClassName(), "EventParticleRule");
    EXPECT_EQ (emitter->rules[1]->getClassName(), "EventParticleRule");

    // Without a player the stored speed has nowhere to go: its load fails.
    auto playerless = maskTestSupport3d::make ("EmitParticlesNodeModifier");
    auto& modifier = *playerless.as<vimor::EmitParticlesNodeModifier>();
    // The player has to be taken away by hand, since a new emitter comes with one.
    modifier.transport.player.set (nullptr, false);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, "{simulationSpeed = 2.0}", "test");
    ASSERT_NE (state, nullptr);
    qel::ObjectImporter importer (context, nullptr, nullptr, qel::importDiscardsOutdated);
    // loadVariable is called directly to see its result, so the test does the importer's
    // bookkeeping itself: the variable's state is pushed before the call and popped afterwards.
    importer.pushState (state->findVariable ("simulationSpeed"));
    EXPECT_FALSE (modifier.loadVariable (importer, "simulationSpeed"));
    importer.popState();
}

TEST_F (EmitParticlesClasses, WithoutADirectionSamplerTheEmitterBuildsNothing)
{
    auto held = maskTestSupport3d::make ("EmitParticlesNodeModifier");
    auto& emitter = *held.as<vimor::EmitParticlesNodeModifier>();
    juce::StringArray log;
    RecordingGeometry input ("input", log);
    // The input offers what the class asks for in its geometryRequirement, so the null result
    // below comes from the missing sampler and not from an unsuitable input.
    input.properties = { vimor::GeometryProperty::triangles, vimor::GeometryProperty::samplable };
    vimor::DummyGraphicsRenderer renderer;
    emitter.directions.set (nullptr, true);
    // Several modes are tried because the missing sampler has to stop the emitter whatever the
    // mode does with the input; none of them may fall back to passing it through.
    for (int mode : { 0, 1, 2 })
    {
        emitter.getOutputGeometry().operatorMode.setValue (mode);
        EXPECT_EQ (emitter.apply (renderer, input, nullptr), nullptr) << "mode " << mode;
    }
    // A null result alone could also come after half the work. The unset sampler geometry and the
    // step count of 0 show that apply gave up before binding the input or advancing the
    // simulation.
    EXPECT_EQ (emitter.getPositionSampler().geometry.get(), nullptr) << "nothing is sampled";
    EXPECT_EQ (emitter.getSimulation().getStepCount(), 0u);
}

TEST_F (EmitParticlesClasses, TheFuzzTargetsSeedsLoadAsOperators)
{
    const auto folder = juce::File (__FILE__).getSiblingFile ("FuzzOperatorModifierTextSeeds");
    // The order is part of the seed format, because the first byte picks the class by index. With
    // form 5 the low bit is set and (5 >> 1) % 5 = 2 gives CentralSymmetryNodeModifier; form 11
    // wraps to (11 >> 1) % 5 = 0, EmitParticlesNodeModifier. Reordering the list makes existing
    // seeds load as other classes.
    const char* const classes[] = { "EmitParticlesNodeModifier", "PlacementNodeModifier", "CentralSymmetryNodeModifier", "MirrorNodeModifier", "TriangulateNodeModifier" };
    const auto scratch = juce::File::createTempFile ("operator-text-seeds");
    ASSERT_TRUE (scratch.createDirectory());
    int seen = 0;
    for (const auto& seed : folder.findChildFiles (juce::File::findFiles, false))
    {
        SCOPED_TRACE (seed.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        // Two header bytes come before the text and at least one byte of text must follow, which
        // keeps the length bytes.getSize() - 2 positive. Of the header, only the first byte is
        // read here.
        ASSERT_GT (bytes.getSize(), 2u);
        const auto form = static_cast<const std::uint8_t*> (bytes.getData())[0];
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 2, (int) bytes.getSize() - 2);
        if ((form & 1) != 0)
        {
            juce::String errors;
            auto object = maskTestSupport3d::parse ("'" + juce::String (classes[(form >> 1) % std::size (classes)]) + " " + text, errors);
            EXPECT_NE (object.as<vimor::OperatorNodeModifier>(), nullptr) << errors;
        }
        else
        {
            // An even form holds a whole document. The document is opened from a file, so the text
            // is first written to the scratch folder. The class passed along is the wider
            // NodeModifier; the cast afterwards checks that an operator came out.
            const auto file = scratch.getChildFile (seed.getFileName() + ".3dm");
            ASSERT_TRUE (file.replaceWithText (text));
            vimor::Document document (file, qel::findClassByName ("NodeModifier"));
            document.open ({});
            EXPECT_NE (qel::dynamicCast<vimor::OperatorNodeModifier> (document.content.get()), nullptr);
            document.content.set (nullptr, false);
        }
        ++seen;
    }
    scratch.deleteRecursively();
    // Without this floor a missing or empty seed folder would leave the loop with nothing to do
    // and the test would pass.
    EXPECT_GE (seen, 8);
}

//==============================================================================
/** An emitter at the root of a rendering service's data space, whose edits go to its history. */
class EmitterReactions : public elementTestSupport::ServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        ensureOperatorTestLibraries();
    }

    void SetUp() override
    {
        ServiceFixture::SetUp();
        service.dataSpace.setMirrorSource (&mirror);
        emitter = &adopt (maskTestSupport3d::create<vimor::EmitParticlesNodeModifier> ("EmitParticlesNodeModifier"));
    }

    void TearDown() override
    {
        service.dataSpace.clearMirrorSource();
        ServiceFixture::TearDown();
    }

    // Emissions asked for but not yet turned into particles. No frame is stepped in these tests,
    // so the value moves with triggers, resets and the activation.
    double pending() const { return emitter->getSimulation().getEmissionRemainder(); }

    transactionTestSupport::BatchRecorder mirror;
    vimor::EmitParticlesNodeModifier* emitter = nullptr;
};

TEST_F (EmitterReactions, ManualEmissionsAddUpOnTheRenderingThreadAndAResetOfTheActiveEmitterForgetsThem)
{
    auto& manual = emitter->emissionParameters.manualEmit;
    manual.emitNow.trig();
    manual.emitNow.trig();
    EXPECT_EQ (pending(), 2000.0);
    std::thread elsewhere ([&] { manual.emitNow.trig(); });
    // Joining first makes sure the foreign trigger has run completely, so an unchanged 2000 means
    // it was ignored and not that it is late.
    elsewhere.join();
    EXPECT_EQ (pending(), 2000.0) << "only the rendering side emits";

    emitter->emissionParameters.reset.trig();
    EXPECT_EQ (pending(), 2000.0) << "a reset before the activation restarts nothing";
    ASSERT_TRUE (emitter->activateRecursively());
    manual.emitNow.trig();
    // The activation dropped the 2000 pending emissions, so the one trigger after it leaves 1 x
    // 1000 rather than 3000.
    EXPECT_EQ (pending(), 1000.0) << "the activation reset the simulation";
    emitter->emissionParameters.reset.trig();
    EXPECT_EQ (pending(), 0.0);
    EXPECT_TRUE (emitter->getSimulation().isPresimulationPending());
    emitter->deactivateRecursively (false, true);
}

TEST_F (EmitterReactions, ASeekFiresResetOutsideTheHistoryAndAWholeTransportCopyDoesNot)
{
    auto& reset = emitter->emissionParameters.reset;
    const auto before = reset.getCount();
    const int edits = service.numEdits();
    {
        // The builder's scope is the transaction: the edit count and the history are read after
        // the closing brace, once it has ended.
        qel::TransactionBuilder seek ("Seek", emitter->transport.position);
        emitter->transport.position.setValue (3.0, true);
    }
    EXPECT_EQ (reset.getCount(), before + 1) << "a seek restarts the emission";
    ASSERT_EQ (service.numEdits(), edits + 1);
    // The newest transaction belongs to the seek. Its Volatile records are left out; if the reset
    // had been recorded as an ordinary edit, it would show up as a second entry beside the
    // position.
    const auto records = transactionTestSupport::recordTexts (*service.history.transactions[service.history.transactions.size() - 1]);
    juce::StringArray undoable;
    for (const auto& record : records)
        if (record != "Volatile")
            undoable.add (record);
    EXPECT_EQ (undoable, juce::StringArray ({ "Update Seconds 3.000000000000" })) << "the seek alone is undoable, not its reset";

    auto copied = maskTestSupport3d::make ("EmitParticlesNodeModifier");
    auto& source = copied.as<vimor::EmitParticlesNodeModifier>()->transport;
    // The source emitter is a separate one whose position is set to 7 before the copy. The target
    // then jumps from 3 to 7, yet the reset count stays, so a reaction tied to the changed value
    // alone would fail here.
    source.position.setValue (7.0, false);
    source.copyTo (emitter->transport);
    EXPECT_EQ (emitter->transport.position.getValue(), 7.0);
    EXPECT_EQ (reset.getCount(), before + 1) << "a copied value is no seek";
}

} // namespace emitParticlesModifierTest
