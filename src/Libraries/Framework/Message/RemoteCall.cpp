// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Message/RemoteCall.h"

#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
namespace
{
/** The root of a space seen as an owned pointer, for exporting the whole tree; it owns nothing. */
class BorrowedRootPointer : public ObjectOwnedPointer
{
public:
    // Writes target directly, so the root stays with the space that owns it.
    explicit BorrowedRootPointer (Object* root) { target = root; }
    // Cleared before the base destructor runs, which must not find the space's root still in the
    // pointer.
    ~BorrowedRootPointer() override { target = nullptr; }
};

/** Destroys a result that nothing else holds: a counted object without references, or an owned
    one without owner. */
void destroyIfUnheld (Object* result)
{
    if (result == nullptr)
        return;
    // Counted objects are judged by their reference counter, owned ones by their parent.
    if (! result->isOwned())
    {
        if (result->getReferenceCounter() == 0)
        {
            // Takes the counter from 0 to 1 and back to 0, so the object ends through the normal
            // release.
            result->addReference();
            result->releaseReference (true);
        }
    }
    else if (result->getParent() == nullptr)
    {
        delete result;
    }
}
} // namespace

RemoteCall::RemoteCall()
{
    parentDeclaredMembers (*this);
}

void RemoteCall::declareVariables (DeclarationContext& c)
{
    c.variable (&RemoteCall::callNumber, "PositiveInteger", "callNumber");
}

void RemoteCall::process (ExecutionContext& context)
{
    // Without a message processor as origin nobody could receive the answer, so the operation is
    // not performed at all.
    auto* caller = dynamic_cast<MessageProcessor*> (getOrigin());
    if (caller == nullptr)
        return;

    auto* cls = getClass();
    context.beginSection ("Perform RPC " + (cls != nullptr ? cls->getFriendlyName() : getClassName()));
    auto* result = perform (context, *caller);
    // A status is reported as such; other results are logged as text.
    if (auto* status = dynamicCast<SuccessStatus> (result))
        context.reportStatus (*status);
    else if (result != nullptr)
        context.information (" => " + result->toString());
    else
        context.information ("Null result");
    context.endSection();

    // Built with a null result on purpose: given the real one, the header would become its owner,
    // although perform may return an object held elsewhere.
    const RemoteCallResultMessage header (callNumber.getValue(), nullptr);
    auto answer = saveObjectToState (header, true);
    // Removes what the empty header exported under this name, so that the value added below is the
    // only one.
    answer->removeVariable ("resultValue");
    std::shared_ptr<State> value;
    if (result != nullptr)
    {
        value = std::make_shared<State>();
        // The result travels as an exported State, read-only variables included, and is not needed
        // once this is done.
        value->setOwnedPointer (exportToState (*result, ObjectExporter::includeReadOnly));
    }
    else
    {
        // Null is sent as a weak pointer to 0, so the answer has a resultValue in either case.
        value = std::make_shared<State> (State::weakPointer (0));
    }
    answer->addVariable ("resultValue", std::move (value));

    // Must follow the export, which reads the result. For a mirroring request the borrowed pointer
    // ends here, while the root stays in its space.
    destroyIfUnheld (result);
    caller->postState (std::move (answer), nullptr);
}

//==============================================================================
RemoteCallResultMessage::RemoteCallResultMessage()
{
    parentDeclaredMembers (*this);
}

RemoteCallResultMessage::RemoteCallResultMessage (std::int64_t number, Object* result)
    : RemoteCallResultMessage()
{
    callNumber.setValue (static_cast<int> (number), false);
    // Ownership passes to the message; a null result leaves the pointer empty.
    if (result != nullptr)
        resultValue.set (result, false);
}

void RemoteCallResultMessage::declareVariables (DeclarationContext& c)
{
    c.variable (&RemoteCallResultMessage::callNumber, "PositiveInteger", "callNumber");
    c.variable (&RemoteCallResultMessage::resultValue, "ObjectOwnedPointer", "resultValue");
}

void RemoteCallResultMessage::process (ExecutionContext&)
{
    // Call numbers are unique per called processor only, so the answer is stored with the
    // processor it came from, where the number has its meaning.
    if (auto* processor = dynamic_cast<MessageProcessor*> (getOrigin()))
        processor->storeCallResult (*this);
}

//==============================================================================
MirroringRequestRemoteCall::MirroringRequestRemoteCall()
{
    parentDeclaredMembers (*this);
}

MirroringRequestRemoteCall::MirroringRequestRemoteCall (const juce::String& spaceName)
    : MirroringRequestRemoteCall()
{
    remoteSpaceName.setValue (spaceName, false);
}

void MirroringRequestRemoteCall::declareVariables (DeclarationContext& c)
{
    c.variable (&MirroringRequestRemoteCall::remoteSpaceName, "String", "remoteSpaceName");
}

// The three checks run before the caller is added, so a failed request leaves the targets as they
// were. Each failure returns null, which process still answers, so the caller learns of it.
Object* MirroringRequestRemoteCall::perform (ExecutionContext& context, MessageProcessor& caller)
{
    auto* scope = findOriginScope();
    if (scope == nullptr)
    {
        context.error ("Could not find object space scope");
        return nullptr;
    }
    const auto& name = remoteSpaceName.getValue();
    auto* space = scope->findObjectSpace (name);
    if (space == nullptr)
    {
        context.error ("Could not find space " + name);
        return nullptr;
    }
    // Needed because addMirrorTarget does nothing without a mirrorer: the caller would get the
    // content once and no updates after it.
    if (! space->isMirroringEnabled())
    {
        context.error ("Mirroring is not enabled on space " + name);
        return nullptr;
    }
    // Adding the target first sends the pending diff to the earlier targets, unless a send is
    // running. The newcomer does not need those changes, since process exports the tree afterwards
    // and the answer already contains them. Later changes then reach it as diffs.
    space->addMirrorTarget (&caller);
    // The space keeps its root: the pointer only lets the answer carry the whole tree.
    return new BorrowedRootPointer (space->getRootObject());
}

} // namespace qel
