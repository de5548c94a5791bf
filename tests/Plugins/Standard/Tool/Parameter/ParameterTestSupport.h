// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Parameters, banks and curves in the tool plugin's link fixture.
#pragma once

#include "../Link/ToolLinkTestSupport.h"

#include "Plugins/Standard/Tool/Link/Target/ParameterLinkTarget.h"
#include "Plugins/Standard/Tool/Parameter/ParameterBank.h"
#include "Plugins/Standard/Tool/Parameter/ParameterCurve.h"

namespace parameterTestSupport
{
/** The link fixture with a bank on the owner and helpers to make parameters. */
class ParameterFixture : public toolLinkTestSupport::ToolLinkFixture
{
protected:
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        parameterBank = create<vimor::ParameterBank> ("ParameterBank");
        owner->tools.append (parameterBank, false);
    }

    /** A new Parameter(valueClass) appended to the bank. */
    vimor::Parameter* addParameter (const juce::String& valueClass = "Real")
    {
        auto* parameter = create<vimor::Parameter> ("Parameter(" + valueClass + ")");
        parameterBank->parameters.append (parameter, false);
        return parameter;
    }

    /** A parameter target writing object. */
    static vimor::ParameterLinkTarget* targetOf (qel::Object& object)
    {
        auto* target = create<vimor::ParameterLinkTarget> ("ParameterLinkTarget");
        target->target.set (&object, false);
        return target;
    }

    static double realOf (vimor::Parameter& parameter) { return static_cast<qel::Number*> (parameter.getValue())->getRealValue(); }
    static void setReal (vimor::Parameter& parameter, double value) { static_cast<qel::Number*> (parameter.getValue())->setRealValue (value); }

    vimor::ParameterBank* parameterBank = nullptr;
};
} // namespace parameterTestSupport
