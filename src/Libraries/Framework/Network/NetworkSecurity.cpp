// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkSecurity.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Platform/FilePermissions.h"

#include <openssl/crypto.h>

namespace qel
{
namespace
{
/** The client's hello only names the client: every service takes it. */
constexpr const char* helloMessageClass = "NetworkClientHelloMessage";

// Holds the pre-shared key and decides which incoming messages a service takes. loadKeyFile
// checks, reads and trims a key file and passes the bytes to setKey, which wipes the old key
// before storing the new one. acceptMessages fills the sets that acceptsMessage searches, and
// isWithinNestingLimit measures a message against the depth limit. Nothing here locks, so key and
// lists are to be set before other threads read them.
bool isWhiteSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** Whether no State below state, at depth, goes deeper than limit. */
bool withinDepth (const State& state, int depth, int limit)
{
    if (depth > limit)
        return false;
    // The depth test above comes before any descent, so the recursion ends one level past the
    // limit however deep the message is.
    switch (state.getType())
    {
        case State::Type::ownedPointerType:
            return state.getOwnedPointer() == nullptr || withinDepth (*state.getOwnedPointer(), depth + 1, limit);
        case State::Type::variablesType:
            for (int i = 0; i < state.getNumVariables(); ++i)
                if (auto* child = state.getVariablePointer (i); child != nullptr && ! withinDepth (*child, depth + 1, limit))
                    return false;
            return true;
        default:
            return true;
    }
}
} // namespace

NetworkSecurity::~NetworkSecurity()
{
    if (key.getSize() > 0)
        OPENSSL_cleanse (key.getData(), key.getSize());
}

bool NetworkSecurity::loadKeyFile (ExecutionContext& context, const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (! file.existsAsFile())
    {
        context.error ("Network key file does not exist: " + path);
        return false;
    }
    if (! platform::isPrivateToOwner (file))
    {
        context.error ("Network key file must be readable by its owner only: " + path);
        return false;
    }
    // Tested before loading, so that a wrong path does not pull a huge file into memory.
    if (file.getSize() > maxKeyFileBytes)
    {
        context.error ("Network key file is too large: " + path);
        return false;
    }

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        context.error ("Network key file does not exist: " + path);
        return false;
    }
    auto* data = static_cast<const char*> (bytes.getData());
    // Trimming lets a key file end in a line break; white space inside the key stays part of it. A
    // file of nothing but white space leaves a length of 0.
    size_t begin = 0, end = bytes.getSize();
    while (begin < end && isWhiteSpace (data[begin]))
        ++begin;
    while (end > begin && isWhiteSpace (data[end - 1]))
        --end;

    // Counted after trimming, and kept in a flag because the buffer is wiped before the error is
    // reported. A key that is too short leaves the previous one in place.
    const bool longEnough = end - begin >= (size_t) minKeyBytes;
    if (longEnough)
        setKey (data + begin, end - begin);
    if (bytes.getSize() > 0)
        OPENSSL_cleanse (bytes.getData(), bytes.getSize());
    if (! longEnough)
        context.error ("Network key in " + path + " must have at least " + juce::String (minKeyBytes) + " bytes");
    return longEnough;
}

void NetworkSecurity::setKey (const void* data, size_t numBytes)
{
    // Wiped first, as replacing the block may release its memory with the old key still in it. The
    // data must therefore not point into the current key.
    if (key.getSize() > 0)
        OPENSSL_cleanse (key.getData(), key.getSize());
    key.replaceAll (data, numBytes);
}

void NetworkSecurity::acceptMessages (const juce::String& serviceName, const juce::StringArray& classNames)
{
    // Calls for the same service add up instead of replacing each other, and the first one creates
    // its entry.
    auto& accepted = acceptedMessages[serviceName];
    for (const auto& name : classNames)
        accepted.insert (name);
}

bool NetworkSecurity::acceptsMessage (const juce::String& serviceName, const State& message, juce::String& className) const
{
    auto* expression = message.getClassExpression();
    // Filled in before any decision, so the caller can name the class of a refused message too.
    className = expression != nullptr ? expression->toString() : juce::String ("<no class>");
    // Only a plain name is looked at: a template or parameter form could make classes on resolution.
    if (expression == nullptr || expression->getForm() != ClassExpression::className)
        return false;

    const auto& name = expression->getName();
    if (name != helloMessageClass)
    {
        // A service without an entry takes the hello message and nothing else.
        auto found = acceptedMessages.find (serviceName);
        if (found == acceptedMessages.end() || found->second.count (name) == 0)
            return false;
    }
    // The registered class must carry exactly that name, so that no rename maps it elsewhere.
    auto* cls = ClassRegistry::getInstance().resolveClassExpression (expression);
    return cls != nullptr && cls->getName() == name;
}

bool NetworkSecurity::isWithinNestingLimit (const State& message) const
{
    // The message itself is depth 1, so a limit of 1 allows no State inside it.
    return withinDepth (message, 1, limits.maxNestingDepth);
}

} // namespace qel
