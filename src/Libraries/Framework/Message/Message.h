// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace qel
{
class ObjectSpaceScope;
class Service;

/** Where a message comes from: a service of this program, or a peer program's connection. */
class MessageOrigin
{
public:
    virtual ~MessageOrigin() = default;

    /** The scope in which the receiving service makes and resolves messages from this origin. */
    virtual ObjectSpaceScope* getObjectSpaceScope (Service& receiver) = 0;
    /** A name for the origin. */
    virtual juce::String getName() = 0;
};

/** The base of every message between services and programs.

    A message never travels as an object: the sender exports it to a State, the State is queued
    in the receiving service (or carried over the network), and the receiver makes a new message
    from it, sets its origin and runs process on its own thread.

    @code
    class PingMessage : public qel::Message
    {
        QEL_OBJECT (PingMessage, qel::Message)
    public:
        void process (qel::ExecutionContext& context) override { context.information ("ping"); }
    };
    service.postMessage (ping, nullptr);   // exported now; ping may be destroyed at once
    @endcode
*/
class Message : public Object
{
    QEL_OBJECT (Message, Object)

public:
    Message() = default;

    /** Carries out what the message asks, on the receiving service's thread; problems go to the
        context. Nothing here. */
    virtual void process (ExecutionContext& context);

    /** Where the message came from; null until the receiver sets it. Never saved. */
    MessageOrigin* getOrigin() const noexcept { return origin; }
    /** Set by the receiving service when it makes the message from its State. */
    void setOrigin (MessageOrigin* newOrigin) noexcept { origin = newOrigin; }

    /** The scope in which the message looks up object spaces: its origin's scope for the calling
        thread's service; null without origin or outside a service. */
    ObjectSpaceScope* findOriginScope() const;

private:
    MessageOrigin* origin = nullptr;
};

} // namespace qel
