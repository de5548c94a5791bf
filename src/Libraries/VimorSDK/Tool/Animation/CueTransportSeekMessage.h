// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace vimor
{
/**
    A seek made in a user interface, forwarded to the rendering service, which sets the same
    position on its copy of the transport in its next step.
*/
class CueTransportSeekMessage : public qel::Message
{
    QEL_OBJECT (CueTransportSeekMessage, qel::Message)

public:
    /** Declares transport and position. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No transport, position 0. */
    CueTransportSeekMessage();
    /** A seek of target to seconds. */
    CueTransportSeekMessage (CueTransport* target, double seconds);

    /** Sets the transport's position (negative values give 0); nothing when it is gone. */
    void process (qel::ExecutionContext& context) override;

    /** The transport to move. */
    qel::WeakPointer<CueTransport> transport;
    /** Where to. */
    qel::Seconds position;
};

} // namespace vimor
