// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Space/VariableAddress.h"

namespace vimor
{
void CueTransportSeekMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CueTransportSeekMessage::transport, "WeakPointer(CueTransport)", "transport");
    c.variable (&CueTransportSeekMessage::position, "Seconds", "position");
}

CueTransportSeekMessage::CueTransportSeekMessage()
{
    qel::parentDeclaredMembers (*this);
}

CueTransportSeekMessage::CueTransportSeekMessage (CueTransport* target, double seconds)
    : CueTransportSeekMessage()
{
    // The receiving service finds its own copy of the transport by address.
    qel::VariableAddress address;
    // The address is tried first; a null target, or one for which no address can be made, falls
    // back to the plain pointer, which for null leaves the message without effect.
    if (target != nullptr && address.setFromObject (*target, nullptr))
        transport.setVariableAddress (address, false);
    else
        transport.set (target, false);
    position.setValue (seconds, false);
}

void CueTransportSeekMessage::process (qel::ExecutionContext&)
{
    // The target is looked up when the message runs, not when it is posted. Position is set
    // directly rather than through seek, which is the method that posts these messages. Only the
    // lower bound is applied here, so -0.5 becomes 0.
    if (auto* target = transport.get())
        target->position.setValue (std::max (0.0, position.getValue()), true);
}

} // namespace vimor
