// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineActionEnumerations.h"

namespace vimor
{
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

} // namespace vimor
