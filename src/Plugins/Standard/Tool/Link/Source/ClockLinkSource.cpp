// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Source/ClockLinkSource.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
// Answers a link with the seconds elapsed on a chosen clock since a start time. Each update flags
// the link host, so a running clock is read again although no variable of the source has changed;
// the read then fills outputValue and hands it out.
void ClockLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ClockLinkSource::clockChoice, "ClockDeviceSelector", "clockChoice");
    c.variable (&ClockLinkSource::startTimeCode, "Seconds", "startTimeCode");
    c.readOnlyVariable (&ClockLinkSource::outputValue, "Seconds", "outputValue");
}

ClockLinkSource::ClockLinkSource()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* ClockLinkSource::getValueClass()
{
    return qel::classOf<qel::Seconds>();
}

const qel::Object* ClockLinkSource::getValue (FrameInformation&)
{
    // An empty choice and a device that is not a ClockDevice both end as null here, and
    // outputValue keeps its previous content.
    auto* clock = dynamic_cast<ClockDevice*> (clockChoice.getDevice());
    if (clock == nullptr)
        return nullptr;
    // getTimeOfDay breaks moments down with the thread-safe local-time conversion.
    outputValue.setValue (juce::jmax (0.0, clock->getTimeOfDay() - startTimeCode.getValue()));
    // With a start of 10, a clock at 12.5 gives 2.5 and a clock at 7.5 gives 0. The pointer leads
    // to the member itself, so the next read overwrites what it shows.
    return &outputValue;
}

void ClockLinkSource::sendValueToDevice (const qel::Object&)
{
}

void ClockLinkSource::postUpdate (FrameInformation& frame)
{
    flagLinkHost (*this);
    LinkSource::postUpdate (frame);
}

bool ClockLinkSource::checkValidity (qel::SuccessStatus& result)
{
    return LinkSource::checkValidity (result) && clockChoice.checkDevice (getEngine(), result, true);
}

} // namespace vimor
