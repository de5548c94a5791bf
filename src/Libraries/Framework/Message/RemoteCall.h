// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
class MessageProcessor;

/**
    A message that asks its receiver to perform an operation and to send back one result object.
    The caller either waits for the answer (MessageProcessor::call) or posts the call and takes
    the answer later by its number (postCall, takeCallResult).

    @code
    class CountFilesCall : public qel::RemoteCall
    {
        QEL_OBJECT (CountFilesCall, qel::RemoteCall)
    public:
        qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override { return new qel::Integer (42); }
    };
    std::unique_ptr<qel::Object> answer (dataService.call (countFiles, 1000));
    @endcode
*/
class RemoteCall : public Message
{
    QEL_OBJECT (RemoteCall, Message)

public:
    /** A call numbered 0. */
    RemoteCall();

    /** Declares callNumber. */
    static void declareVariables (DeclarationContext& c);

    /** Performs the call for the origin (when it is a message processor) inside the section
        "Perform RPC <class>", reports the result and answers the origin. */
    void process (ExecutionContext& context) override;

    /** Does the work; the result (or null) is either held elsewhere or a new object without owner,
        which process destroys once it is answered. */
    virtual Object* perform (ExecutionContext& context, MessageProcessor& caller) = 0;

    /** The number of the call, unique per called processor; set when the call is made. */
    PositiveInteger callNumber;
};

/** The answer to a remote call: its number and the result object it owns (empty for null). */
class RemoteCallResultMessage : public Message
{
    QEL_OBJECT (RemoteCallResultMessage, Message)

public:
    /** An answer numbered 0 without result. */
    RemoteCallResultMessage();
    /** An answer owning result (may be null). */
    RemoteCallResultMessage (std::int64_t callNumber, Object* result);

    /** Declares callNumber and resultValue. */
    static void declareVariables (DeclarationContext& c);

    /** Stores the answer in the table of the processor it came from (its origin); dropped when
        the origin is not a message processor or made no such call. */
    void process (ExecutionContext& context) override;

    /** The number of the call answered. */
    PositiveInteger callNumber;
    /** Owns the result object. */
    ObjectOwnedPointer resultValue;
};

/** Asks a service to add the caller to the mirror targets of one of its spaces and to return the
    space's whole content (its root pointer). */
class MirroringRequestRemoteCall : public RemoteCall
{
    QEL_OBJECT (MirroringRequestRemoteCall, RemoteCall)

public:
    /** A request naming no space. */
    MirroringRequestRemoteCall();
    /** A request for the space of that name. */
    explicit MirroringRequestRemoteCall (const juce::String& spaceName);

    /** Declares remoteSpaceName. */
    static void declareVariables (DeclarationContext& c);

    /** Adds the caller to the space's mirror targets and returns a pointer to the space's root;
        null with "Could not find object space scope", "Could not find space <name>" or
        "Mirroring is not enabled on space <name>". */
    Object* perform (ExecutionContext& context, MessageProcessor& caller) override;

    /** The name of the space, as the performing service knows it. */
    StringObject remoteSpaceName;
};

} // namespace qel
