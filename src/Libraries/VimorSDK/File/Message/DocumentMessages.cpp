// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/Message/DocumentMessages.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/File/Message/FileMessages.h"

#include <map>

namespace vimor
{
namespace documentMessageRetries
{
// Carries document requests to the service that processes them, where the weak pointer is resolved
// and the matching Document method is called. Load and save requests are dropped when no document
// is found, though a save can also look its document up by path. Graphics user messages instead go
// back to the running service through retry, with their misses counted in numFailures. Adds that
// wait this way are also counted per document in waitingAdds, which removals consult so that they
// stay behind them.
constexpr int maxFailures = 300;

/** Adds of graphics users still waiting for their document, by document identifier; each service
    thread processes its own messages. */
thread_local std::map<std::uint64_t, int> waitingAdds;

/** Re-posts message to the running service, or reports the error once the limit is passed; true
    when it was re-posted. */
bool retry (qel::Message& message, qel::PositiveInteger& numFailures, qel::ExecutionContext& context)
{
    // The test comes before the increment: a message arriving with 0 to 300 failures is posted
    // again, which makes 301 posts, and one arriving with 301 reports the error.
    if (numFailures.getValue() > maxFailures)
    {
        context.error ("Something went wrong while trying to synchronize number of graphics users in rendering service");
        return false;
    }
    // Raised before posting so that the message goes out with the new count, which
    // AddGraphicsUserDocumentMessage::process reads as the sign of an earlier miss.
    numFailures.setValue (numFailures.getValue() + 1, false);
    if (auto* service = qel::getCurrentService())
    {
        // The origin is passed along because process tests it again on each arrival.
        service->postMessage (message, message.getOrigin());
        return true;
    }
    // Without a running service the message ends here, with no error reported.
    return false;
}

void countWaitingAdd (std::uint64_t uid, int delta)
{
    // Creates the entry at zero when the identifier is new.
    auto& count = waitingAdds[uid];
    count += delta;
    // Entries at zero must go, because removals test only whether the key is present. Two waiting
    // adds give 2; when one resolves, 1 remains and still holds removals back; the second erases
    // the entry. The reference count is invalid after the erase.
    if (count <= 0)
        waitingAdds.erase (uid);
}
} // namespace documentMessageRetries

void DocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DocumentMessage::document, "WeakPointer(Document)", "document");
}

DocumentMessage::DocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

// Delegates to the default constructor, so the declared members are parented before the document
// is set.
DocumentMessage::DocumentMessage (Document* target) : DocumentMessage()
{
    document.set (target, false);
}

Document* DocumentMessage::resolveDocument()
{
    // Null stands for a refused origin as well as for a document that does not resolve. Messages
    // that must tell these apart test the origin themselves.
    return isTrustedFileMessageOrigin (getOrigin()) ? document.get() : nullptr;
}

//==============================================================================
void SaveDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SaveDocumentMessage::path, "String", "path");
}

SaveDocumentMessage::SaveDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

SaveDocumentMessage::SaveDocumentMessage (Document* target, const juce::String& savePath) : DocumentMessage (target)
{
    // The base constructor made its own call before path was constructed, so the derived class has
    // to call again for its member.
    qel::parentDeclaredMembers (*this);
    path.setValue (savePath, false);
}

void SaveDocumentMessage::process (qel::ExecutionContext&)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    auto* target = document.get();
    // The path also serves when a document was given but no longer resolves, not only when none
    // was given.
    if (target == nullptr && path.getValue().isNotEmpty())
    {
        auto* service = getCurrentDataService();
        // A file of another type found at the path casts to null, and nothing is saved.
        if (auto* root = service != nullptr ? service->getDataRoot() : nullptr)
            target = dynamic_cast<Document*> (root->findFile (path.getValue(), nullptr, true, false));
    }
    if (target != nullptr)
        target->saveAs (path.getValue());
}

//==============================================================================
void LoadVersionDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoadVersionDocumentMessage::name, "String", "name");
}

LoadVersionDocumentMessage::LoadVersionDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

LoadVersionDocumentMessage::LoadVersionDocumentMessage (Document* target, const juce::String& versionName)
    : DocumentMessage (target)
{
    qel::parentDeclaredMembers (*this);
    name.setValue (versionName, false);
}

void LoadVersionDocumentMessage::process (qel::ExecutionContext&)
{
    // There is no retry: the request is lost if the document does not resolve on arrival.
    if (auto* target = resolveDocument())
        target->loadVersion (name.getValue());
}

//==============================================================================
void SaveVersionDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SaveVersionDocumentMessage::name, "String", "name");
}

SaveVersionDocumentMessage::SaveVersionDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

SaveVersionDocumentMessage::SaveVersionDocumentMessage (Document* target, const juce::String& versionName)
    : DocumentMessage (target)
{
    qel::parentDeclaredMembers (*this);
    name.setValue (versionName, false);
}

void SaveVersionDocumentMessage::process (qel::ExecutionContext&)
{
    if (auto* target = resolveDocument())
        target->saveVersion (name.getValue());
}

//==============================================================================
void AddGraphicsUserDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AddGraphicsUserDocumentMessage::numFailures, "PositiveInteger", "numFailures");
}

AddGraphicsUserDocumentMessage::AddGraphicsUserDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

AddGraphicsUserDocumentMessage::AddGraphicsUserDocumentMessage (Document* target) : DocumentMessage (target)
{
    qel::parentDeclaredMembers (*this);
}

void AddGraphicsUserDocumentMessage::process (qel::ExecutionContext& context)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    // The identifier comes from the stored address, so it is known even while the document does
    // not resolve.
    const auto uid = document.getStoredAddress().uid;
    // A count above zero means an earlier pass went through retry, so this add may already be in
    // waitingAdds.
    const bool wasWaiting = numFailures.getValue() > 0;
    if (auto* target = document.get())
    {
        // Taken off the count only if it was put there; a first-time success never entered it.
        if (wasWaiting)
            documentMessageRetries::countWaitingAdd (uid, -1);
        target->addGraphicsUser();
        return;
    }
    // A message for no document can never resolve, so it is not retried.
    if (document.isNull())
        return;
    const bool reposted = documentMessageRetries::retry (*this, numFailures, context);
    // Counts only changes of state: the first re-post adds one, later re-posts change nothing, and
    // giving up after waiting takes one off. A first pass that cannot be re-posted was never
    // counted.
    if (reposted != wasWaiting)
        documentMessageRetries::countWaitingAdd (uid, reposted ? 1 : -1);
}

//==============================================================================
void RemoveGraphicsUserDocumentMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RemoveGraphicsUserDocumentMessage::numFailures, "PositiveInteger", "numFailures");
}

RemoveGraphicsUserDocumentMessage::RemoveGraphicsUserDocumentMessage()
{
    qel::parentDeclaredMembers (*this);
}

RemoveGraphicsUserDocumentMessage::RemoveGraphicsUserDocumentMessage (Document* target) : DocumentMessage (target)
{
    qel::parentDeclaredMembers (*this);
}

void RemoveGraphicsUserDocumentMessage::process (qel::ExecutionContext& context)
{
    if (! isTrustedFileMessageOrigin (getOrigin()))
        return;
    // A removal never overtakes an add of the same document that still waits for it.
    const bool behindWaitingAdd = documentMessageRetries::waitingAdds.count (document.getStoredAddress().uid) > 0;
    // The document may have become resolvable while the add is still queued; using it now would
    // remove a user before that user was added.
    auto* target = behindWaitingAdd ? nullptr : document.get();
    if (target != nullptr)
        target->removeGraphicsUser();
    else if (! document.isNull())
        documentMessageRetries::retry (*this, numFailures, context);
}

} // namespace vimor
