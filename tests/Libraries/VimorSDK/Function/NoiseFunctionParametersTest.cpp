// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Tool/Animation/AnimationTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Function/NoiseFunctionParameters.h"

#include <limits>

namespace noiseFunctionParametersTest
{
/** Noise parameters at the root of the "data" space of a "rendering" service on the test's thread,
    with the tool library (functions and animation) loaded. */
class NoiseFunctionParameterSettings : public testing::Test
{
protected:
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    // The program receives the address of the service, so the service must be declared before it:
    // members are built in declaration order and destroyed in reverse.
    NoiseFunctionParameterSettings() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        // The engine becomes the root of its space before the parameters are created and placed in
        // theirs.
        service.engineSpace.setRootObject (*engine, false);
        parameters = static_cast<vimor::NoiseFunctionParameters*> (qel::findClassByName ("NoiseFunctionParameters")->createObject (nullptr));
        service.dataSpace.setRootObject (*parameters, false);
    }

    // Empties the spaces in the reverse order of SetUp, so the parameters leave while the engine
    // is still in place.
    void TearDown() override
    {
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    // Both pointers are set in SetUp and refer to the root objects of the spaces; they must not be
    // used once TearDown has cleared these.
    vimor::Engine* engine = nullptr;
    vimor::NoiseFunctionParameters* parameters = nullptr;
};

TEST_F (NoiseFunctionParameterSettings, VariablesStartAtTheirDeclaredDefaultsInOrder)
{
    auto* cls = parameters->getClass();
    ASSERT_EQ (cls, qel::classOf<vimor::NoiseFunctionParameters>());
    EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Element"));
    EXPECT_FALSE (cls->isAbstract());

    juce::StringArray names;
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    // Compares just the end of the list, because variables inherited from the base class may come
    // first.
    EXPECT_TRUE (names.joinIntoString (" ").endsWith ("seed scale offset transport fractalize octaves frequencyMultiplier absolute")) << names.joinIntoString (" ");

    // Every declared default, loaded into a fresh value, equals what the constructor set.
    for (const char* name : { "scale", "offset", "fractalize", "octaves", "frequencyMultiplier" })
    {
        SCOPED_TRACE (name);
        auto* signature = cls->findVariableSignature (name);
        ASSERT_NE (signature, nullptr);
        auto declared = signature->getState ("default");
        ASSERT_NE (declared, nullptr);
        // The value is created from the variable's declared class rather than copied from the
        // parameters, so the comparison below sets the declaration against the constructor. If one
        // of the two is edited alone, a new object and a loaded one would start out differently.
        vimortest::Held value (signature->getVariableClass()->createObject (nullptr));
        ASSERT_TRUE (qel::loadObjectFromState (*value.object, service.context, declared, 0));
        EXPECT_TRUE (value.object->equals (*parameters->getVariableByName (name))) << value.object->toString() << " vs " << parameters->getVariableByName (name)->toString();
    }
    // The transport is compared by its length alone, once in the declared state and once in the
    // constructed object. The largest double marks an endless length.
    EXPECT_EQ (cls->findVariableSignature ("transport")->getState ("default")->findVariablePointer ("length")->getReal(), std::numeric_limits<double>::max());
    EXPECT_EQ (parameters->transport.getLength(), std::numeric_limits<double>::max()); // "+oo"
    EXPECT_EQ (parameters->octaves.getValue(), 1);
    EXPECT_FALSE (parameters->absolute.getValue());
    EXPECT_TRUE (parameters->scale.linked.getValue());

    for (auto [variable, attribute] : { std::pair { "transport", "excludeFromPresets" }, { "fractalize", "advanced" }, { "frequencyMultiplier", "advanced" } })
    {
        auto flag = cls->findVariableSignature (variable)->getState (attribute);
        ASSERT_NE (flag, nullptr) << variable;
        EXPECT_TRUE (flag->getBoolean()) << variable;
    }
}

TEST_F (NoiseFunctionParameterSettings, TheShaderStructListsTheMembersInTheirOrder)
{
    auto* cls = parameters->getClass();
    EXPECT_TRUE (cls->getState ("shaderSourceCodeOrigin")->getString().endsWith ("Function/NoiseFunctionParameters.kglsl"));
    const auto source = cls->getState ("shaderSourceCode")->getString();
    EXPECT_TRUE (source.contains ("#ifndef NOISE_FUNCTION_PARAMETERS_KGLSL_"));
    int from = source.indexOf ("struct NoiseFunctionParameters");
    ASSERT_GE (from, 0);
    for (const char* member : { "int octaves;", "float fractalize;", "vec2 scale;", "vec2 offset;", "float frequencyMultiplier;", "float transport;", "bool absolute;", "int seed;" })
    {
        // The search starts at the struct's header and then at the previous hit, so a member that
        // exists but stands too early is not found and the check fails.
        const int at = source.indexOf (from, member);
        EXPECT_GT (at, from) << member;
        // A missing member yields −1; keeping the larger index leaves the start valid, so the
        // remaining members are still checked and reported.
        from = std::max (from, at);
    }
}

TEST_F (NoiseFunctionParameterSettings, SettingsSurviveSavingAndLoading)
{
    // Values such as 4 octaves and absolute = true differ from the defaults 1 and false, so a
    // setting lost on the way would show up in the comparison.
    parameters->seed.setValue (7);
    parameters->scale.setSize (0.25, 0.5, true);
    parameters->offset.setVector (glm::vec2 (0.2f, 0.3f));
    parameters->octaves.setValue (4, true);
    parameters->absolute.setValue (true, true);
    parameters->frequencyMultiplier.setValue (0.25, true);
    // Goes through text rather than handing the state straight to the loader, so that number
    // formatting and parsing are covered as well.
    const auto text = qel::toText (*qel::saveObjectToState (*parameters, true));
    auto state = qel::State::parse (service.context, text, "saved");
    ASSERT_NE (state, nullptr);
    vimortest::Held loaded (qel::createObjectFromState (service.context, state, 0, nullptr));
    ASSERT_NE (loaded.object, nullptr) << service.reports.joinIntoString ("\n");
    EXPECT_TRUE (loaded.object->equals (*parameters)) << text;
    // Saving the loaded object again must give the same text, which shows that repeated saving
    // does not drift.
    EXPECT_EQ (qel::toText (*qel::saveObjectToState (*loaded.object, true)), text);
    // The length was not touched above; this checks that the largest double survives its text
    // form.
    EXPECT_EQ (loaded.as<vimor::NoiseFunctionParameters>()->transport.getLength(), std::numeric_limits<double>::max());
}

TEST_F (NoiseFunctionParameterSettings, TheTransportPlaysEndlesslyThroughItsOwnPlayer)
{
    // The player must exist before rendering is initialised, as the parameters drive the transport
    // themselves in this test.
    parameters->transport.ensurePlayer();
    parameters->initializeForRendering (engine, true);
    ASSERT_EQ (vimor::StandalonePlayableCueTransport::getStandaloneTransport (*parameters), &parameters->transport);
    parameters->transport.play.trig();
    auto& frame = engine->renderingContext.frameInformation;
    for (int i = 0; i < 4; ++i)
    {
        // A rate of 1/1000 makes one frame last 1000 units of time, so four updates bring the
        // position to 4000. Such long steps would soon run past any ordinary length, while the
        // endless transport is still playing.
        frame.setFrame (frame.getNumber() + 1, 1.0 / 1000.0);
        parameters->update (frame);
    }
    EXPECT_DOUBLE_EQ (parameters->transport.getPosition(), 4000.0);
    EXPECT_EQ (parameters->transport.getState(), vimor::AnimationState::playing);
    // Undoes the initialisation while the engine is still alive, before TearDown clears its space.
    parameters->deinitializeForRendering();
}

} // namespace noiseFunctionParametersTest
