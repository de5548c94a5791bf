// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/FrameInformation.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void FrameInformation::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&FrameInformation::time, "Seconds", "time");
    c.readOnlyVariable (&FrameInformation::deltaTime, "Seconds", "deltaTime");
    c.readOnlyVariable (&FrameInformation::number, "PositiveInteger", "number");
}

FrameInformation::FrameInformation()
{
    for (qel::Object* member : { (qel::Object*) &time, (qel::Object*) &deltaTime, (qel::Object*) &number })
        member->setParent (this);
}

void FrameInformation::setFrame (int n, double rate)
{
    const double duration = rate > 0.0 ? 1.0 / rate : 0.0;
    number.setValue (n, true);
    deltaTime.setValue (duration, true);
    time.setValue (n * duration, true);
}

} // namespace vimor
