// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/CountAndRate.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"
#include "Plugins/Control/VideoOutput/RequestedFrameRateSwitcher.h"

namespace requestedFrameRateSwitcherTest
{
using elementTestSupport::Holder;

class RequestedFrameRateSwitcherTest : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ElementSuite::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("VideoOutput") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::ControlVideoOutputLibrary());
    }
};

TEST_F (RequestedFrameRateSwitcherTest, TheSwitcherSelectsTheSwitchedRateAndIsItsMainValue)
{
    Holder<vimor::RequestedFrameRateSwitcher> tool;
    // The main value is declared as a member name in text, so renaming the member must change the
    // declaration as well.
    EXPECT_EQ (tool->getClass()->getString ("mainValue", {}), "switcher");
    EXPECT_EQ (tool->rate.toString(), "50/1");
    EXPECT_EQ (tool->switchedRate.toString(), "25/1");
    // Comparing addresses shows that the tool hands out its own member and not a copy, so a later
    // edit of the rate is seen through the reference.
    EXPECT_EQ (&tool->getSelectedRate(), &tool->rate);
    tool->switcher.setValue (true, true);
    EXPECT_EQ (&tool->getSelectedRate(), &tool->switchedRate);
}

TEST_F (RequestedFrameRateSwitcherTest, OutsideAnEngineActivationSucceedsAndChangesNothing)
{
    Holder<vimor::RequestedFrameRateSwitcher> tool;
    // The tool belongs to no engine here, so there is no requested rate to find or change.
    EXPECT_EQ (vimor::findRequestedFrameRate (tool.object), nullptr);
    EXPECT_TRUE (tool->activate());
    tool->switcher.setValue (true, true);
    EXPECT_EQ (tool->switchedRate.toString(), "25/1");
    // With no requested rate to read, the result is 50, although the switcher now selects 25/1:
    // the fallback does not follow the switch.
    EXPECT_DOUBLE_EQ (vimor::getRequestedFrameRate (tool.object), 50.0);
}

} // namespace requestedFrameRateSwitcherTest
