// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/MessageClasses.h"

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
void declareMessageClasses (Library& library)
{
    declareClass<Message> (library, "Message", "Object", { .isAbstract = true });
    declareClass<MessageProcessor> (library, "MessageProcessor", "NameableObject", { .isAbstract = true });
    declareClass<StoreMessageProcessor> (library, "StoreMessageProcessor", "MessageProcessor");
}

} // namespace qel
