// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Space/VariableAddress.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/State.h"

#include <algorithm>

namespace qel
{
// Turns a live object into an address of space name, UID and member path, and turns such an
// address back into an object. Capturing climbs from the object through its owners, collecting
// variable names; resolving finds the space, then the object with the UID, then follows the names
// downwards. Saving and loading carry the same three parts through a State, with the path as one
// dotted string. The free functions at the end supply the text and path handling that these steps
// share, plus a replacement of one entry in a State tree.
VariableAddress::VariableAddress (const juce::String& name, std::uint64_t objectUid, std::vector<juce::String> variablePath)
    : spaceName (name), uid (objectUid), path (std::move (variablePath))
{
}

void VariableAddress::clear()
{
    // A weak pointer clears its address at every set; most find it empty already.
    if (isEmpty())
        return;
    spaceName = {};
    uid = 0;
    path.clear();
}

bool VariableAddress::operator== (const VariableAddress& other) const
{
    return spaceName == other.spaceName && uid == other.uid && path == other.path;
}

bool VariableAddress::operator<(const VariableAddress& other) const
{
    // Each name is compared once; names sharing their text (a space's name, a signature's) are
    // equal without reading it.
    if (const int bySpace = spaceName.compare (other.spaceName); bySpace != 0)
        return bySpace < 0;
    // The cast makes UIDs with the top bit set negative, so 0xffffffffffffffff (-1) sorts before
    // 1. Containers and sorted output that use this operator depend on that order.
    if (uid != other.uid)
        return static_cast<std::int64_t> (uid) < static_cast<std::int64_t> (other.uid);
    const auto common = std::min (path.size(), other.path.size());
    for (size_t i = 0; i < common; ++i)
        if (const int byName = path[i].compare (other.path[i]); byName != 0)
            return byName < 0;
    // All shared elements are equal here, so length decides: "position" comes before "position.x".
    return path.size() < other.path.size();
}

bool VariableAddress::setFromObject (Object& object, ObjectSpace* defaultSpace)
{
    // The fields are filled only after the last check below, so every false return leaves the
    // address empty.
    clear();
    std::vector<juce::String> names;
    Object* current = &object;
    // Climbs while the object has a parent and is owned. Where the loop stops is the object whose
    // UID anchors the address; the names passed on the way are gathered innermost first.
    while (current->getParent() != nullptr && current->isOwned())
    {
        auto* signature = current->getVariableSignatureInParent();
        if (signature == nullptr)
            return false;
        names.push_back (signature->name);
        current = current->getParent();
    }
    if (current->getUid() == 0)
        return false;

    // The object's own space wins; defaultSpace serves only an object that is in no space yet.
    auto* space = current->getSpace() != nullptr ? current->getSpace() : defaultSpace;
    if (space == nullptr)
        return false;

    uid = current->getUid();
    spaceName = space->getName();
    // Reversing puts the outermost name first: climbing from x through position gathers {x,
    // position}, stored as {position, x}.
    path.assign (names.rbegin(), names.rend());
    return true;
}

juce::String VariableAddress::toString() const
{
    juce::String text;
    if (spaceName.isNotEmpty())
        text << spaceName << " ";
    text << uidToText (uid);
    if (! path.empty())
        text << "." << joinStrings (path, ".");
    return text;
}

//==============================================================================
void VariableAddress::save (ObjectExporter& exporter) const
{
    if (spaceName.isEmpty() && path.empty())
    {
        exporter.writeWeakPointer (uid);
        return;
    }
    // The count must match the entries written below: name, pointer and path make 3, pointer and
    // path make 2. Without a name the path is not empty here, since that case has returned above.
    exporter.reserveVariables (spaceName.isNotEmpty() ? 3 : 2);
    if (spaceName.isNotEmpty())
    {
        // The braces end this entry's scope before the next entry is opened, so the entries become
        // siblings and are not nested.
        ObjectExporter::VariableScope entry (exporter, {});
        exporter.writeString (spaceName);
    }
    {
        ObjectExporter::VariableScope entry (exporter, {});
        exporter.writeWeakPointer (uid);
    }
    ObjectExporter::VariableScope entry (exporter, {});
    // With a space name but no path this writes an empty string; load splits that into no tokens
    // and so gets an empty path back.
    exporter.writeString (joinStrings (path, "."));
}

bool VariableAddress::load (ObjectImporter& importer)
{
    if (importer.getCurrentKind() == State::Type::weakPointerType)
        return importer.readWeakPointer (uid);

    if (! importer.checkType (State::Type::variablesType))
        return false;

    const int count = importer.getNumVariables();
    if (count == 0)
    {
        importer.sendError ("VariableAddress::load", "No variables");
        return false;
    }

    // index is the position of the weak pointer: 1 after a leading space name, 0 when the list
    // starts with the pointer itself.
    int index = 0;
    // An entry may be absent (a binary State from outside can say so).
    if (auto* first = importer.getVariablePointer (0); first != nullptr && first->getType() == State::Type::stringType)
    {
        spaceName = first->getString();
        index = 1;
    }

    {
        ObjectImporter::VariableScope entry (importer, index);
        if (! entry.isEntered() || importer.getCurrentKind() != State::Type::weakPointerType)
            return false;
        if (! importer.readWeakPointer (uid))
            return false;
    }

    std::vector<juce::String> tokens;
    bool ok = true;
    // Every entry after the pointer adds to one path, so "a.b" followed by "c" gives {a, b, c}. A
    // bad entry does not end the loop; the later ones are still read and can report their own
    // errors.
    for (int i = index + 1; i < count; ++i)
    {
        ObjectImporter::VariableScope entry (importer, i);
        juce::String text;
        if (! importer.readString (text) || ! splitPathText (tokens, text, ".", {}))
            ok = false;
    }
    if (! ok)
        return false;
    // The path is replaced only once all its entries have been read and split.
    path = std::move (tokens);
    return true;
}

//==============================================================================
ObjectSpace* VariableAddress::findSpace (Object& context) const
{
    if (uid == 0 || ! hasProgram())
        return nullptr;
    if (spaceName.isNotEmpty())
        if (auto* own = context.getSpace(); own != nullptr && own->getName() == spaceName)
            return own;
    return findObjectSpace (context, spaceName);
}

ObjectSpace* VariableAddress::findSpace (Object& context, juce::String& error) const
{
    if (uid == 0 || ! hasProgram())
        return nullptr;
    // The context's own space is tried before the service check, so an address within the same
    // space resolves even on a thread without a service.
    if (spaceName.isNotEmpty())
        if (auto* own = context.getSpace(); own != nullptr && own->getName() == spaceName)
            return own;
    if (findCurrentService() == nullptr)
    {
        error = "Could not find current service";
        return nullptr;
    }
    if (spaceName.isEmpty())
        return nullptr;
    auto* space = findObjectSpace (context, spaceName);
    if (space == nullptr)
        error = "Could not find space " + spaceName + " when resolving address " + toString();
    return space;
}

Object* VariableAddress::follow (Object& start, bool* crossedReference, juce::String* error) const
{
    Object* current = &start;
    for (auto& element : path)
    {
        auto* next = current->getVariableByName (element);
        // A member owned by current has current as its parent; any other parent means the name led
        // through a pointer to an object living elsewhere. A missing variable raises the flag too.
        if (crossedReference != nullptr && (next == nullptr || next->getParent() != current))
            *crossedReference = true;
        if (next == nullptr)
        {
            if (error != nullptr)
                *error = "Could not find variable " + element + " when resolving address " + toString();
            return nullptr;
        }
        current = next;
    }
    return current;
}

Object* VariableAddress::resolve (Object& context, ObjectSpace*& space, bool* crossedReference) const
{
    // follow only ever raises the flag, so it is reset here, ahead of the early returns.
    if (crossedReference != nullptr)
        *crossedReference = false;
    space = findSpace (context);
    if (space == nullptr)
        return nullptr;
    auto* object = space->findObject (uid);
    return object != nullptr ? follow (*object, crossedReference, nullptr) : nullptr;
}

Object* VariableAddress::resolve (Object& context, ObjectSpace*& space, juce::String& error) const
{
    space = findSpace (context, error);
    if (space == nullptr)
        return nullptr;
    auto* object = space->findObject (uid);
    if (object == nullptr)
    {
        error = "Could not find object " + uidToText (uid) + " when resolving address " + toString();
        return nullptr;
    }
    return follow (*object, nullptr, &error);
}

void VariableAddress::rebase (const VariableAddress& source, const ObjectSpace& space, std::uint64_t mask)
{
    path = source.path;
    // XOR with the same mask undoes itself: 0x2a with mask 0xf0 gives 0xda, and 0xda with 0xf0
    // gives 0x2a again. A mask of 0 keeps the UID.
    uid = source.uid ^ mask;
    spaceName = space.getName();
}

//==============================================================================
juce::String uidToText (std::uint64_t uid)
{
    if (uid == 0)
        return "nil";
    return "@" + juce::String::toHexString (static_cast<juce::int64> (uid));
}

bool setStateAtPath (const std::vector<juce::String>& path, State& root, std::shared_ptr<State> value)
{
    if (path.empty())
        return false;
    State* current = &root;
    // Descends through all names but the last: for {a, b, c} it enters a, then b, and c is looked
    // up in b below. Nothing is written until every lookup has succeeded, which keeps the tree
    // unchanged on failure.
    for (size_t i = 0; i + 1 < path.size(); ++i)
    {
        current = current->findVariablePointer (path[i]);
        if (current == nullptr)
            return false;
    }
    const int index = current->getVariableIndex (path.back());
    if (index < 0)
        return false;
    current->setVariableValue (index, std::move (value));
    return true;
}

bool splitPathText (std::vector<juce::String>& out, const juce::String& text, const juce::String& breakCharacters,
                    const juce::String& quoteCharacters)
{
    if (breakCharacters.isEmpty())
    {
        if (text.isEmpty())
            return false;
        out.push_back (text);
        return true;
    }
    juce::StringArray tokens;
    tokens.addTokens (text, breakCharacters, quoteCharacters);
    // All tokens are checked before the first is appended, so "a..b", with its empty middle token,
    // leaves out untouched.
    for (auto& token : tokens)
        if (token.isEmpty())
            return false;
    for (auto& token : tokens)
        out.push_back (token);
    return true;
}

juce::String joinStrings (const std::vector<juce::String>& elements, const juce::String& separator)
{
    juce::String text;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            text << separator;
        text << elements[i];
    }
    return text;
}

bool isVariableIdentifier (const juce::String& text)
{
    if (text.isEmpty() || text[0] < 'a' || text[0] > 'z')
        return false;
    for (int i = 1; i < text.length(); ++i)
    {
        // The ranges are plain ASCII, whatever the locale: "x2" and "maxSize" pass, while "X",
        // "2x", "my_var" and accented letters fail.
        const auto c = text[i];
        const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (! asciiLetter && ! (c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

} // namespace qel
