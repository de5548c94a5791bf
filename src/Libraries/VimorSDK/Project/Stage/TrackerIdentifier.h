// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"

namespace vimor
{
/** Names one tracker of a tracking device. Each tracking device defines its own kind, with the
    class of its values; a tracking system accepts events of any kind. */
class TrackerIdentifier : public ControllerIdentifier
{
    QEL_OBJECT (TrackerIdentifier, ControllerIdentifier)

public:
    /** Declares name. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The tracker's name. */
    qel::StringObject name;

protected:
    /** No name. */
    TrackerIdentifier();
};

} // namespace vimor
