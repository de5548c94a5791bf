// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Colour selectors: the older colour-key masks converted on load.
#include "Layer2dTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"

namespace colorSelectorTest
{
/** A channel selector with the variables a plugin's would have. */
class TestChannelColorSelector : public vimor::ColorSelector
{
    QEL_OBJECT (TestChannelColorSelector, vimor::ColorSelector)

public:
    // The strings given here are the names under which the loader can set values from an older
    // mask. A variable the mask has but this list lacks, such as feather in the first test, is
    // expected to be dropped without an error.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestChannelColorSelector::channel, "Integer", "channel");
        c.variable (&TestChannelColorSelector::threshold, "Real", "threshold");
    }
    TestChannelColorSelector()
    {
        // Both variables are members by value, so they have no parent until the selector makes
        // itself one here.
        channel.setParent (this);
        threshold.setParent (this);
    }
    qel::Integer channel;
    qel::Real threshold;
};

class SelectorLibrary : public qel::Library
{
public:
    // The class is registered as "ChannelColorSelector", not under its C++ name, because the
    // loader turns a state of class ChannelMask into an object of the class with that name.
    // Renaming it here would make the first test fail.
    SelectorLibrary() { qel::declareClass<TestChannelColorSelector> (*this, "ChannelColorSelector", "ColorSelector"); }
    juce::String getName() const override { return "ColorSelectorTests"; }
};

class ColorSelectors : public layer2dtest::Layer2dTest
{
protected:
    static void SetUpTestSuite()
    {
        layer2dtest::Layer2dTest::SetUpTestSuite();
        // The top-level library receives the raw pointer, and the suite keeps none.
        // TearDownTestSuite finds the library again by the string that getName returns, so the two
        // strings must stay equal.
        auto* library = new SelectorLibrary();
        qel::getTopLevelLibrary().addChildLibrary (library);
        library->initialize();
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("ColorSelectorTests");
        layer2dtest::Layer2dTest::TearDownTestSuite();
    }

    /** loadLegacyMaskColorSelector of name over an owned pointer to the parsed pointee text. */
    bool load (const juce::String& name, const char* pointee, qel::ObjectOwnedPointer& target)
    {
        // Whatever the parser or the importer reports is appended to errors, which the tests print
        // when a check fails.
        qel::ToStringExecutionContext context (&errors);
        auto root = std::make_shared<qel::State>();
        // The importer reads a pointer variable, so the parsed mask is wrapped as the owned
        // pointee of a root state instead of being passed directly.
        root->setOwnedPointer (qel::State::parse (context, pointee, "old"));
        qel::ObjectImporter importer (context, root);
        return vimor::loadLegacyMaskColorSelector (importer, name, target);
    }

    // GoogleTest builds a new fixture for each test, so this starts empty in each one, but it
    // gathers the reports of all load calls within a test.
    juce::String errors;
};

TEST_F (ColorSelectors, AnOlderChannelMaskLoadsAsAChannelSelectorWithTheVariablesItHas)
{
    qel::ObjectOwnedPointer target;
    // The name "mask" and the class ChannelMask together trigger the conversion. channel and
    // threshold must arrive as 2 and 0.25, while feather has no counterpart and must leave errors
    // empty.
    ASSERT_TRUE (load ("mask", "'ChannelMask {channel = 2, threshold = 0.25, feather = 3}", target)) << errors;
    auto* selector = dynamic_cast<TestChannelColorSelector*> (target.get());
    ASSERT_NE (selector, nullptr);
    EXPECT_EQ (selector->channel.getValue(), 2);
    EXPECT_DOUBLE_EQ (selector->threshold.getValue(), 0.25);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

// Each case breaks one condition: a variable name other than "mask", a mask class that has no
// selector, and a mask whose selector class is not registered. Each must return false and leave
// the pointer null.
TEST_F (ColorSelectors, OtherNamesClassesOrMissingSelectorClassesLeaveTheTargetAlone)
{
    struct Case
    {
        const char* name;
        const char* pointee;
    };
    // "KeyColorSelector" is not registered here.
    for (const auto& c : { Case { "selector", "'ChannelMask {channel = 2}" }, Case { "mask", "'PolygonalMask {}" }, Case { "mask", "'ColorKeyMask {}" } })
    {
        qel::ObjectOwnedPointer target;
        EXPECT_FALSE (load (c.name, c.pointee, target)) << c.name << " " << c.pointee;
        EXPECT_EQ (target.get(), nullptr);
    }
}

} // namespace colorSelectorTest
