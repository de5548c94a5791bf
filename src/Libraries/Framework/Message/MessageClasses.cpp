// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MessageClasses.h"

#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Registers the message classes in a library, in three groups, each class under its own name and
// the name of its base. Bases are given as strings, and a base from the same group is declared
// before the class that names it. The remote-call and mirroring groups both build on "Message",
// which comes from the first group.
void declareMessageClasses (Library& library)
{
    declareClass<Message> (library, "Message", "Object", { .isAbstract = true });
    declareClass<MessageProcessor> (library, "MessageProcessor", "NameableObject", { .isAbstract = true });
    declareClass<StoreMessageProcessor> (library, "StoreMessageProcessor", "MessageProcessor");
}

void declareRemoteCallClasses (Library& library)
{
    declareClass<RemoteCallResultMessage> (library, "RemoteCallResultMessage", "Message");
    declareClass<RemoteCall> (library, "RemoteCall", "Message", { .isAbstract = true });
    // Stays after "RemoteCall", the base it names; the two classes above name "Message" from
    // declareMessageClasses instead.
    declareClass<MirroringRequestRemoteCall> (library, "MirroringRequestRemoteCall", "RemoteCall");
}

void declareMirroringMessageClasses (Library& library)
{
    declareClass<DiffObjectSpaceMessage> (library, "DiffObjectSpaceMessage", "Message");
    declareClass<MirroringMessage> (library, "MirroringMessage", "Message");
    declareClass<ClearObjectSpaceMessage> (library, "ClearObjectSpaceMessage", "Message");
}

} // namespace qel
