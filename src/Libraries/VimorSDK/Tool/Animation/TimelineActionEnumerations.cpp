// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineActionEnumerations.h"

namespace vimor
{
// Registers the text name of each enumeration value with its EnumerationClass. The actions'
// declareVariables spell some of these names in their default strings, such as "rewindAndPlay" and
// "launch", so a renamed value has to be changed there too.
void LoopTerminationBehavior::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("seek", seek);
    cls.addValue ("finishLoopAndContinue", finishLoopAndContinue);
}

void EndAction::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("finalize", finalize);
    cls.addValue ("finalizeAndDeactivate", finalizeAndDeactivate);
    cls.addValue ("finalizeDeactivateAndUnload", finalizeDeactivateAndUnload);
}

void TransportAction::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("rewind", rewind);
    cls.addValue ("rewindAndPlay", rewindAndPlay);
    cls.addValue ("play", play);
    cls.addValue ("pause", pause);
    cls.addValue ("finalize", finalize);
    cls.addValue ("previous", previous);
    cls.addValue ("next", next);
}

void ActivationAction::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("preload", preload);
    cls.addValue ("activate", activate);
    cls.addValue ("deactivate", deactivate);
    cls.addValue ("unload", unload);
}

void ContentAction::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("preload", preload);
    cls.addValue ("launch", launch);
    // The name stays "pause" and only the us-en label reads "Break"; play is treated the same way
    // with "Continue".
    cls.addValueWithLabels ({ "pause", pause, { { "us-en", "Break" } } });
    cls.addValueWithLabels ({ "play", play, { { "us-en", "Continue" } } });
    cls.addValue ("stop", stop);
    cls.addValue ("unload", unload);
    // Has no preset row in ContentTimelineAction::childChanged: choosing it keeps the current
    // options and makes them editable.
    cls.addValue ("custom", custom);
}

} // namespace vimor
