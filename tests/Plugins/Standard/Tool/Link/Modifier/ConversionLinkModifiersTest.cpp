// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The conversion modifiers through a real link: a source of any value, the modifier in the
// source's list, a test target of the modifier's output class.
#include "../ToolLinkTestSupport.h"

#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"

namespace conversionLinkModifiersTest
{
using namespace toolLinkTestSupport;

using ConversionLinkModifiers = ToolLinkFixture;

TEST_F (ConversionLinkModifiers, ToPercentageAndToRealConvertTheValue)
{
    // One row is one conversion on a link of its own. Classes are given by name so that rows can
    // mix input and target classes freely.
    struct Case
    {
        const char* modifier;
        double minimum, maximum; // ToPercentage only
        const char* inputClass;
        double input;
        const char* targetClass;
        double expected;
    };
    // The position in the range is (input - minimum) / (maximum - minimum), held within 0 and 1. A
    // reversed range works the same way: 2.5 in 10 to 0 gives -7.5 / -10 = 0.75. A range without
    // size gives 0 and not a division by zero. An ActivationState counts as 1 only when active,
    // although active is the number 0.
    const Case cases[] = {
        { "ToPercentageLinkModifier", 0.0, 1.0, "Real", -1.0, "Percentage", 0.0 },
        { "ToPercentageLinkModifier", 0.0, 1.0, "Real", 0.25, "Percentage", 0.25 },
        { "ToPercentageLinkModifier", 0.0, 1.0, "Real", 3.0, "Percentage", 1.0 },
        { "ToPercentageLinkModifier", 10.0, 0.0, "Real", 10.0, "Percentage", 0.0 },
        { "ToPercentageLinkModifier", 10.0, 0.0, "Real", 2.5, "Percentage", 0.75 },
        { "ToPercentageLinkModifier", 10.0, 0.0, "Real", 0.0, "Percentage", 1.0 },
        { "ToPercentageLinkModifier", 5.0, 5.0, "Real", 7.0, "Percentage", 0.0 },
        { "ToPercentageLinkModifier", 0.0, 127.0, "Real", 64.0, "Percentage", 64.0 / 127.0 },
        { "ToPercentageLinkModifier", 0.0, 1.0, "Boolean", 1.0, "Percentage", 1.0 },
        { "ToPercentageLinkModifier", 0.0, 1.0, "Boolean", 0.0, "Percentage", 0.0 },
        { "ToPercentageLinkModifier", 0.0, 1.0, "ActivationState", 1.0, "Percentage", 0.0 }, // activationRequested
        { "ToPercentageLinkModifier", 0.0, 1.0, "ActivationState", 0.0, "Percentage", 1.0 }, // active
        { "ToRealLinkModifier", 0.0, 0.0, "Percentage", 0.4, "Real", 0.4 },
        { "ToRealLinkModifier", 0.0, 0.0, "Integer", 7.0, "Real", 7.0 },
    };
    for (const auto& c : cases)
    {
        // No row expects 0.5, so a target that was never written cannot pass for a converted one.
        auto* start = valueOf (c.targetClass, 0.5);
        auto* link = addLink (start);
        auto* modifier = create<vimor::LinkModifier> (c.modifier);
        ASSERT_NE (modifier, nullptr) << c.modifier;
        // The cast is null for ToReal, whose rows carry 0.0 for both bounds just to fill the
        // columns.
        if (auto* toPercentage = dynamic_cast<vimor::ToPercentageLinkModifier*> (modifier))
        {
            toPercentage->minimum.setValue (c.minimum);
            toPercentage->maximum.setValue (c.maximum);
        }
        anySourceOf (*link).modifiers.append (modifier, false);
        // Set before the validity check, which needs the class of the source's value to judge the
        // modifier.
        anySourceOf (*link).value.set (valueOf (c.inputClass, c.input), false);
        qel::SuccessStatus status;
        EXPECT_TRUE (link->checkValidity (status)) << c.modifier << " " << c.inputClass << ": " << status.getMessage();
        link->update (engine->renderingContext.frameInformation);
        // The tolerance leaves room for rounding in quotients such as 64 / 127.
        EXPECT_NEAR (realValueOf (*start), c.expected, 1e-12) << c.modifier << " of " << c.inputClass << " " << c.input;
    }
}

TEST_F (ConversionLinkModifiers, ToPercentageNamesItsRange)
{
    auto* modifier = create<vimor::ToPercentageLinkModifier> ("ToPercentageLinkModifier");
    // Nothing else holds this modifier, as it is in no link, so the test keeps a reference until
    // its last check.
    modifier->addReference();
    modifier->minimum.setValue (0.0);
    modifier->maximum.setValue (127.0);
    // Both spellings are accepted because the label uses the numbers' text form, which may or may
    // not show a decimal. The leading space and the brackets are part of the check.
    EXPECT_TRUE (modifier->getFriendlyName().endsWith (" [0, 127]") || modifier->getFriendlyName().endsWith (" [0.0, 127.0]")) << modifier->getFriendlyName();
    EXPECT_FALSE (modifier->acceptsInputClass (qel::classOf<vimor::Link>()));
    modifier->releaseReference();
}

} // namespace conversionLinkModifiersTest
