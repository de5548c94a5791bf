// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"

namespace configurationRecordsTest
{
/** Stands for the engine's general settings, which the window configuration finds by class name. */
class EngineGeneralConfiguration : public qel::Object
{
    QEL_OBJECT (EngineGeneralConfiguration, qel::Object)

public:
    // The declared default text "True" agrees with the member's initialiser, so the setting starts
    // on however the object is built.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&EngineGeneralConfiguration::autoWindowGlobalBounds, "Boolean", "autoWindowGlobalBounds", { { "default", "True" } });
    }
    qel::Boolean autoWindowGlobalBounds { true };
};

/** Holds the general settings beside a window, as the engine's configuration does. */
class TestEngineConfiguration : public qel::Object
{
    QEL_OBJECT (TestEngineConfiguration, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestEngineConfiguration::general, "EngineGeneralConfiguration", "general");
        c.variable (&TestEngineConfiguration::window, "GraphicsWindowConfiguration", "window");
    }
    // Both parts are held by value, so their addresses stay fixed while the engine object lives;
    // the first test relies on this when it compares a reported dependency with the address of the
    // setting.
    EngineGeneralConfiguration general;
    graphics::GraphicsWindowConfiguration window;
};

// Registers the two classes above by name. The general settings must carry exactly the name
// "EngineGeneralConfiguration", since the window configuration searches for that class name and
// not for a C++ type.
class EngineStandInLibrary : public qel::Library
{
public:
    EngineStandInLibrary()
    {
        qel::declareClass<EngineGeneralConfiguration> (*this, "EngineGeneralConfiguration", "Object");
        qel::declareClass<TestEngineConfiguration> (*this, "TestEngineConfiguration", "Object");
    }
    // The suite's teardown removes the library by this string, so the two spellings must stay the
    // same.
    juce::String getName() const override { return "EngineStandIns"; }
};

// Adds the extra library once for the whole suite and takes it out at the end, so that suites run
// later in the same process don't find these class names.
class ConfigurationRecords : public graphicstest::GraphicsTest
{
protected:
    static void SetUpTestSuite()
    {
        // The shared setup runs first; the extra library is then hung under the top-level library.
        graphicstest::GraphicsTest::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new EngineStandInLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("EngineStandIns"); }
};

TEST_F (ConfigurationRecords, WindowBoundsFollowTheEngineAutomaticBoundsSetting)
{
    auto* engine = dynamic_cast<TestEngineConfiguration*> (qel::classOf<TestEngineConfiguration>()->createObject (nullptr));
    // The test takes its own reference before using the object and gives it back at the end. The
    // reference named window points into the engine, so it must not be used after the release.
    engine->addReference();
    auto& window = engine->window;
    // The automatic setting starts as true, which locks bounds; topMost is the control case that
    // shows the rest of the window stays editable.
    EXPECT_FALSE (window.bounds.isEditableIgnoringDependencies());
    EXPECT_TRUE (window.topMost.isEditableIgnoringDependencies());

    // Collects the objects that the editability query names as its dependencies, in the order they
    // are reported.
    struct Recorder : qel::VariableDependenciesDeclarator
    {
        void declareDependency (qel::Object* object) override { declared.push_back (object); }
        std::vector<qel::Object*> declared;
    } recorder;
    // Even for topMost, whose answer doesn't change with the setting, the query reports the
    // setting as a dependency. It is reported once, and as the very object inside this engine.
    EXPECT_TRUE (window.isVariableEditable (&window.topMost, recorder));
    ASSERT_EQ (recorder.declared.size(), 1u);
    EXPECT_EQ (recorder.declared[0], &engine->general.autoWindowGlobalBounds);

    // The same window object changes its answer as soon as the setting is off, so editability is
    // worked out on each query and not fixed at creation.
    engine->general.autoWindowGlobalBounds.setValue (false, true);
    EXPECT_TRUE (window.bounds.isEditableIgnoringDependencies());
    engine->releaseReference();

    // Alone, a window's bounds follow the object rule.
    auto* alone = qel::findClassByName ("GraphicsWindowConfiguration")->createObject (nullptr);
    alone->addReference();
    EXPECT_TRUE (dynamic_cast<graphics::GraphicsWindowConfiguration*> (alone)->bounds.isEditableIgnoringDependencies());
    alone->releaseReference();
}

TEST_F (ConfigurationRecords, ConstructedValuesDifferFromDeclaredDefaultsWhereThePartsSaySo)
{
    // Built directly, the window has only what its constructors set: bounds of 0 by 0. Built
    // through its class below, it has bounds of 1 by 1, so the two ways of making one are not
    // interchangeable.
    graphics::GraphicsWindowConfiguration window;
    EXPECT_EQ (window.bounds.getSize().getWidth(), 0);
    EXPECT_EQ (window.bounds.getSize().getHeight(), 0);
    EXPECT_TRUE (window.topMost.getValue());
    EXPECT_EQ (window.verticalSynchronization.get(), graphics::VerticalSynchronizationInterval::active);
    EXPECT_EQ (window.graphicsDeviceParameters.colorDepthBits.getValue(), 8);
    EXPECT_EQ (window.graphicsDeviceParameters.depthBufferBits.getValue(), 16);
    EXPECT_TRUE (window.graphicsDeviceParameters.forwardCompatibleProfile.getValue());

    auto* cls = qel::classOf<graphics::GraphicsWindowConfiguration>();
    EXPECT_EQ (cls->getVariableSignature (0)->name, "name");
    auto* made = dynamic_cast<graphics::GraphicsWindowConfiguration*> (cls->createObject (nullptr));
    made->addReference();
    EXPECT_EQ (made->bounds.getSize().getWidth(), 1);
    EXPECT_EQ (made->bounds.getSize().getHeight(), 1);
    EXPECT_TRUE (made->parentWindow.isReadOnly());
    EXPECT_FALSE (made->parentWindow.isVisibleInParent());
    made->releaseReference();

    // Unlike the window's bounds, the gamma value is the same both ways: the constructor gives 2.2
    // and the object created by class name prints the same text.
    EXPECT_EQ (graphics::GammaValue().getValue(), 2.2);
    auto* gamma = qel::findClassByName ("GammaValue")->createObject (nullptr);
    gamma->addReference();
    EXPECT_EQ (gamma->toString(), graphics::GammaValue().toString());
    gamma->releaseReference();
}

// The stored key is "compatibiltyProfile", and saved states depend on that exact spelling.
// Renaming the variable would make existing states lose the flag without a failed load.
TEST_F (ConfigurationRecords, TheProfileFlagKeepsItsStoredSpelling)
{
    graphics::GraphicsDeviceParameters parameters;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // A key that matches no variable is passed over: loading still succeeds, the flag stays false,
    // and the next key, fullScreen, is applied.
    ASSERT_TRUE (qel::loadObjectFromState (parameters, context, qel::State::parse (context, "{compatibilityProfile = True, fullScreen = True}", "test"), 1));
    EXPECT_FALSE (parameters.compatibiltyProfile.getValue());
    EXPECT_TRUE (parameters.fullScreen.getValue());

    ASSERT_TRUE (qel::loadObjectFromState (parameters, context, qel::State::parse (context, "{compatibiltyProfile = True}", "test"), 1));
    EXPECT_TRUE (parameters.compatibiltyProfile.getValue());
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (parameters, true)).contains ("compatibiltyProfile"));
}

TEST_F (ConfigurationRecords, CardChoiceIsPickedFromAListAndShowsOsDefaultWhenEmpty)
{
    auto* cls = qel::findClassByName ("GraphicsCardChoice");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getBaseClass()->getName(), "ConfigurableString");
    // The second argument in both calls differs from the expected answer, so a result that merely
    // echoed it would fail the test.
    EXPECT_FALSE (cls->getBoolean ("editableText", true));
    EXPECT_EQ (cls->getString ("textWhenEmpty", {}), "OS default");
}

} // namespace configurationRecordsTest
