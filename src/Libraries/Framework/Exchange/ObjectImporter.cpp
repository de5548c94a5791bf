// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Exchange/ObjectImporter.h"

#include "Libraries/Framework/Exchange/LegacyClassRenames.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/Implementation/SpaceEvents.h"
#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cstring>

namespace qel
{

namespace
{
// A chain of owned pointers is followed at most this far (States built in code may loop).
constexpr int maxOwnedPointerChain = 100000;

// The cast only reinterprets the UID's bits, so UIDs with the top bit set print too; UID 255
// prints as "ff".
juce::String hexUid (std::uint64_t uid)
{
    return juce::String::toHexString (static_cast<juce::int64> (uid));
}

// Goes by the class expression, a template instance named "OwnedPointer", so a pointer to any
// target type counts. An object without a class or expression does not. describeHolder uses it to
// shorten its path.
bool isOwnedPointerObject (const Object* object)
{
    if (auto* cls = object->getClass())
        if (auto* e = cls->getExpression())
            return e->getForm() == ClassExpression::templateInstance && e->getName() == "OwnedPointer";
    return false;
}

bool sameBytes (const BufferData& a, const BufferData& b)
{
    // Sizes are compared first, and two empty buffers are equal without a look at their addresses,
    // which may then be null and must not reach memcmp. A shared address also settles it without
    // reading the bytes.
    return a.getSize() == b.getSize() && (a.getSize() == 0 || a.getData() == b.getData() || std::memcmp (a.getData(), b.getData(), static_cast<size_t> (a.getSize())) == 0);
}
} // namespace

// The root goes onto the stack even when it is null: the stack then has one empty entry, and
// getCurrentState returns null just as for an empty stack.
ObjectImporter::ObjectImporter (ExecutionContext& errors, std::shared_ptr<State> root, PendingStates* pending, std::uint32_t importFlags)
    : context (errors), pendingStates (pending), flags (importFlags)
{
    stack.reserve (32);
    stack.push_back (std::move (root));
}

ObjectImporter::~ObjectImporter()
{
    // One release for each entry, matching the one addReference made when createPointedObject
    // added it. An object re-used twice is listed twice and released twice. The order is newest
    // first.
    for (auto it = heldObjects.rbegin(); it != heldObjects.rend(); ++it)
        (*it)->releaseReference (true);
}

//==============================================================================
void ObjectImporter::pushState (std::shared_ptr<State> state) { stack.push_back (std::move (state)); }

void ObjectImporter::popState()
{
    jassert (! stack.empty()); // every pop matches a push
    // Where the assertion is compiled out, a surplus pop on an empty stack does nothing.
    if (! stack.empty())
        stack.pop_back();
}

State::Type ObjectImporter::getCurrentKind() const noexcept
{
    auto* s = getCurrentState();
    // No current State and a void State look the same to callers, which is why VariableScope and
    // readState need no null check of their own.
    return s != nullptr ? s->getType() : State::Type::voidType;
}

std::uint64_t ObjectImporter::getCurrentUid() const noexcept
{
    auto* s = getCurrentState();
    return s != nullptr ? static_cast<std::uint64_t> (s->getUid()) : 0;
}

int ObjectImporter::getNumVariables() const noexcept
{
    auto* s = getCurrentState();
    return s != nullptr ? s->getNumVariables() : 0;
}

// These three accessors dereference the current State without a check, so one must exist. A loop
// bounded by getNumVariables keeps to that, as the count is 0 without a State.
juce::String ObjectImporter::getVariableName (int index) const { return getCurrentState()->getVariableName (index); }
std::shared_ptr<State> ObjectImporter::getVariable (int index) const { return getCurrentState()->getVariable (index); }
State* ObjectImporter::getVariablePointer (int index) const { return getCurrentState()->getVariablePointer (index); }

std::shared_ptr<State> ObjectImporter::findVariable (const juce::String& name) const
{
    auto* s = getCurrentState();
    return s != nullptr ? s->findVariable (name) : nullptr;
}

ObjectImporter::VariableScope::VariableScope (ObjectImporter& owner, const juce::String& name)
    : importer (owner)
{
    const auto kind = importer.getCurrentKind();
    if (kind == State::Type::voidType)
        return;
    if (kind != State::Type::variablesType)
    {
        // The type is already known to differ; checkType is called only for its error report.
        importer.checkType (State::Type::variablesType);
        return;
    }
    // A missing entry is not reported here. Callers learn of it from isEntered and decide
    // themselves whether it matters.
    if (auto entry = importer.findVariable (name))
    {
        importer.pushState (std::move (entry));
        entered = true;
    }
}

ObjectImporter::VariableScope::VariableScope (ObjectImporter& owner, int index)
    : importer (owner)
{
    // Every entry of every object loaded passes here: the entry is copied once, into the stack.
    auto* s = importer.getCurrentState();
    if (s != nullptr && index >= 0 && index < s->getNumVariables())
    {
        importer.stack.push_back (s->getVariable (index));
        entered = true;
    }
}

ObjectImporter::VariableScope::~VariableScope()
{
    // Popping without having entered would remove the enclosing State and shift every later read
    // to the wrong level.
    if (entered)
        importer.popState();
}

//==============================================================================
bool ObjectImporter::checkType (State::Type type)
{
    auto* s = getCurrentState();
    if (s != nullptr && s->getType() == type)
        return true;

    // The State's own checkType words the mismatch. Without a current State a default-constructed
    // one stands in, so that the caller still gets a message.
    juce::String error;
    if (s != nullptr)
        s->checkType (type, error);
    else
        State().checkType (type, error);
    sendError (getErrorContext ("ObjectImporter::checkType"), error);
    return false;
}

// As in the other value readers, the target is written only after the type check passed: on false
// it keeps its previous value, and the error has been reported.
bool ObjectImporter::readBoolean (bool& value)
{
    if (! checkType (State::Type::booleanType))
        return false;
    value = getCurrentState()->getBoolean();
    return true;
}

bool ObjectImporter::readInteger (std::int64_t& value)
{
    if (! checkType (State::Type::integerType))
        return false;
    value = getCurrentState()->getInteger();
    return true;
}

bool ObjectImporter::readReal (double& value)
{
    if (! checkType (State::Type::realType))
        return false;
    value = getCurrentState()->getReal();
    return true;
}

bool ObjectImporter::readString (juce::String& value)
{
    if (! checkType (State::Type::stringType))
        return false;
    value = getCurrentState()->getString();
    return true;
}

bool ObjectImporter::readClass (Class*& value)
{
    if (! checkType (State::Type::classExpressionType))
        return false;
    value = getCurrentState()->getClassValue();
    return true;
}

bool ObjectImporter::readWeakPointer (std::uint64_t& uid)
{
    if (! checkType (State::Type::weakPointerType))
        return false;
    uid = static_cast<std::uint64_t> (getCurrentState()->getWeakPointer());
    return true;
}

bool ObjectImporter::readBuffer (BufferData& target, bool& changed)
{
    // Cleared before the type check, so a failed read never leaves the caller with a stale true.
    changed = false;
    if (! checkType (State::Type::bufferType))
        return false;
    auto& source = getCurrentState()->getBuffer();
    changed = ! sameBytes (source, target);
    // Equal bytes leave target alone, so its storage stays where it is and changed stays false.
    // Otherwise bytes the State owns are handed over, and bytes it only refers to are passed by
    // size and address.
    if (changed)
    {
        if (source.ownsData())
            source.transferTo (target);
        else
            target.set (source.getSize(), source.getData(), true);
    }
    return true;
}

bool ObjectImporter::readState (std::shared_ptr<State>& result)
{
    result.reset();
    const auto kind = getCurrentKind();
    if (kind == State::Type::voidType)
        return true;
    if (kind == State::Type::ownedPointerType)
    {
        result = getCurrentState()->getOwnedPointer();
        return true;
    }
    // Reached only for types other than void and owned pointer, so this returns false and serves
    // to report the mismatch.
    return checkType (State::Type::ownedPointerType);
}

// Calls load directly instead of importObject, so the entry's UID, class and change count are not
// applied to the object. The visited flag is therefore set here, as importObject does for its own
// call of load.
bool ObjectImporter::readVariable (const juce::String& name, Object& object)
{
    VariableScope scope (*this, name);
    if (! scope.isEntered())
        return false;
    ScopedObjectFlag visited (object, Object::flagVisited);
    return object.load (*this);
}

//==============================================================================
juce::String ObjectImporter::getErrorContext (const juce::String& defaultLabel) const
{
    if (auto* s = getCurrentState(); s != nullptr && s->getSourceLabel().isNotEmpty())
        return s->getSourceLabel();
    // The bottom of the stack is the root, whose label still names the source when a nested State
    // has none.
    if (! stack.empty() && stack.front() != nullptr && stack.front()->getSourceLabel().isNotEmpty())
        return stack.front()->getSourceLabel();
    return defaultLabel;
}

void ObjectImporter::sendError (const juce::String& where, const juce::String& message)
{
    context.error (message + " (in " + where + ")");
}

void ObjectImporter::sendWarning (const juce::String& where, const juce::String& message)
{
    context.warning (message + " (in " + where + ")");
}

void ObjectImporter::sendUnknownVariableWarning (const juce::String& className, const juce::String& name)
{
    sendWarning (getErrorContext ("ObjectImporter::sendUnknownVariableWarning"),
                 name.isEmpty() ? juce::String ("Missing variable name") : "Unknown variable " + name + " in " + className);
}

//==============================================================================
bool ObjectImporter::importObject (Object& object)
{
    auto* s = getCurrentState();
    if (s == nullptr)
        return false;

    // Only an object without a UID adopts the State's; an existing identity is never replaced,
    // since references elsewhere may rely on it.
    if (s->getUid() != 0 && object.getUid() == 0)
        object.setUid (static_cast<std::uint64_t> (s->getUid()));

    // Most entries are values without a class expression: no call for them.
    if (auto* cls = s->getClassExpression() != nullptr ? s->getClass() : nullptr)
    {
        // An object with no stored class takes the State's. Otherwise the State's class must
        // inherit from the object's: a State of a derived class loads into a base object, which
        // keeps its own class, while an unrelated class is an error.
        if (object.getStoredClass() == nullptr)
        {
            object.setClass (cls);
        }
        else if (auto* objectClass = object.getClass(); ! cls->inheritsFrom (objectClass))
        {
            sendError ("Loading " + toValueText (*s, 2),
                       "Invalid class: expected " + objectClass->getName() + " found " + cls->getName());
            return false;
        }
    }

    // A negative n means the State carries no change count, and it is loaded without touching the
    // object's. Take c = 5: with importFlagsRead, n = 4 is skipped as a success, while n = 5 or 6
    // is loaded and tracked. Without the flag all three load, but only n = 6 is tracked.
    const auto n = s->getNumChanges();
    const auto c = static_cast<std::int64_t> (object.getNumChanges());
    bool tracked = false;
    if (n >= 0)
    {
        if ((flags & importFlagsRead) != 0)
        {
            if (n < c)
                return true; // outdated: the object keeps its newer value
            tracked = true;
        }
        else
        {
            tracked = n > c;
        }
    }

    // The object holds n - 1 while it loads and exactly n afterwards, whatever load did to the
    // count: for n = 7 that is 6, then 7. The second call must therefore stay after the load.
    if (tracked)
        object.setNumChanges (static_cast<std::uint64_t> (n - 1));
    bool result;
    {
        ScopedObjectFlag visited (object, Object::flagVisited);
        result = object.load (*this);
    }
    if (tracked)
        object.setNumChanges (static_cast<std::uint64_t> (n));
    return result;
}

// Expects the pointee's State to be current, which readObject arranges by pushing it. Picks the
// class, looks for an object to re-use by UID, else creates one, then loads and holds it. A
// non-null result says that the object exists, not that its load succeeded; load errors go to the
// context.
Object* ObjectImporter::createPointedObject (Object* parent, Class* expectedClass)
{
    auto* s = getCurrentState();
    if (s == nullptr)
        return nullptr;
    // Made only for a message: most objects load without one.
    auto where = [this] { return getErrorContext ("ObjectImporter::createPointedObject"); };

    Class* cls = nullptr;
    if (auto* expression = s->getClassExpression())
    {
        // Documents may name classes by their former names.
        if (auto* upgraded = upgradeClassExpression (*s); upgraded != nullptr && upgraded != expression)
            s->setClassExpression (upgraded);

        juce::String error;
        cls = s->getClass (&error);
        // An expression that does not resolve ends the import; expectedClass is no substitute for
        // it. A resolved class may still come with a message, which is only a warning.
        if (cls == nullptr)
        {
            sendError (where(), error);
            return nullptr;
        }
        if (error.isNotEmpty())
            sendWarning (where(), error);
    }

    // The expected class counts only when the State names none.
    if (cls == nullptr)
        cls = expectedClass;
    if (cls == nullptr)
    {
        sendError (where(), "Missing class information");
        return nullptr;
    }
    cls = getInstantiatedClass (cls);
    // Tested after getInstantiatedClass, since it is the class returned there that gets
    // instantiated.
    if (cls->isAbstract())
    {
        sendError (where(), "Cannot instantiate abstract class " + cls->getName());
        return nullptr;
    }

    const auto uid = static_cast<std::uint64_t> (s->getUid());
    Object* object = nullptr;
    // Without a parent there is no tree to search, and UID 0 identifies nothing, so in both cases
    // a new object is made.
    if (parent != nullptr && uid != 0)
        object = spaceEvents::findObject (*parent, uid);

    // Re-using an ancestor of parent would close a loop of ownership. If B lies inside A and a
    // pointer in B describes an object with A's UID, the search finds A, and the import stops
    // here.
    if (object != nullptr && Object::isDescendantOf (parent, object, false))
    {
        sendError (where(), "Object @" + hexUid (uid) + " cannot be its own ancestor");
        return nullptr;
    }
    // An object is re-used only under the owner being loaded: taking it from elsewhere in the
    // tree would leave its old owner pointing at an object it no longer owns.
    if (object != nullptr && object->getParent() != parent)
        object = nullptr;

    if (object != nullptr)
    {
        // Defaults go in before the load: load touches only variables that have an entry, so the
        // others would otherwise keep values from the previous use. Applied after the load, they
        // would overwrite what was just read.
        object->setParent (parent);
        cls->applyDefaultValues (object);
        importObject (*object);
    }
    else
    {
        object = cls->createObject (parent);
        if (object != nullptr)
            importObject (*object);
    }

    if (object != nullptr)
    {
        // Readers drop objects they cannot use; the UID must not lead to freed memory meanwhile.
        object->addReference();
        heldObjects.push_back (object);
    }
    // Entered after the load, so a reference met while this object loads is not answered by this
    // entry. A failed creation is recorded as null, which readObject treats as not found.
    createdObjects[uid] = object;
    return object;
}

// Builds the path for an error message from the outermost owner down to holder. For root R, an
// owned pointer P in it and the object H it points to, the text is " in R -> P": H is left out
// because it follows an owned pointer. A null holder gives an empty text.
juce::String ObjectImporter::describeHolder (Object* holder) const
{
    std::vector<Object*> chain;
    for (auto* o = holder; o != nullptr; o = o->getParent())
        chain.push_back (o);

    juce::String text;
    bool first = true;
    for (auto i = chain.size(); i-- > 0;)
    {
        // The object right after an owned pointer is named by the pointer already.
        if (i + 1 < chain.size() && isOwnedPointerObject (chain[i + 1]))
            continue;
        text << (first ? " in " : " -> ") << chain[i]->getFriendlyName();
        first = false;
    }
    return text;
}

bool ObjectImporter::readObject (Object* holder, Object*& result, Class* expectedClass)
{
    // Cleared first, so every early return leaves the caller with null instead of an old pointer.
    result = nullptr;
    auto* s = getCurrentState();
    if (s == nullptr)
        return false;

    if (s->getType() == State::Type::weakPointerType)
    {
        const auto uid = static_cast<std::uint64_t> (s->getWeakPointer());
        // UID 0 is a null reference, which is a valid value: success with a null result.
        if (uid == 0)
            return true;

        // The lookups go from live to not yet made: the holder's surroundings, then objects this
        // importer made, then the pending States. Creating from a pending State first could
        // duplicate an object that already exists.
        if (holder != nullptr)
            result = spaceEvents::findObject (*holder, uid);

        if (result == nullptr)
            if (auto created = createdObjects.find (uid); created != createdObjects.end())
                result = created->second;

        if (result == nullptr && pendingStates != nullptr)
        {
            if (auto pending = pendingStates->find (uid); pending != pendingStates->end())
            {
                // The State is copied out and its entry erased before the object is created.
                // Creation can come back here through nested references; a State that refers to
                // its own UID would otherwise be found again and recurse without end.
                auto state = pending->second;
                pendingStates->erase (pending);
                pushState (std::move (state));
                result = createPointedObject (holder, expectedClass);
                popState();
            }
        }

        if (result == nullptr)
        {
            auto message = "Could not find object with uid @" + hexUid (uid) + describeHolder (holder);
            if (auto* service = findCurrentService())
                message << " [Service: " << getServiceName (*service) << "]";
            sendError ("StateObjectImporter::readObject", message);
            return false;
        }
        return true;
    }

    if (s->getType() == State::Type::ownedPointerType)
    {
        auto pointee = s->getOwnedPointer();
        // An owned pointer without a pointee returns false without a report, unlike a weak pointer
        // that cannot be resolved.
        if (pointee == nullptr)
            return false;
        pushState (std::move (pointee));
        result = createPointedObject (holder, expectedClass);
        popState();

        // A state object holds the State at the end of a chain of owned pointers.
        if (auto* stateObject = result != nullptr ? detail::rememberedCast<StateObject> (*result) : nullptr)
        {
            // With a pointer to a pointer to a variables State, two links are followed and the
            // variables State is stored. When the first State is no owned pointer, held is
            // unchanged and setState is not called.
            auto held = stateObject->getState();
            for (int links = 0; held != nullptr && held->getType() == State::Type::ownedPointerType && links < maxOwnedPointerChain; ++links)
                held = held->getOwnedPointer();
            if (held != stateObject->getState())
                stateObject->setState (std::move (held), true);
        }
        return result != nullptr;
    }

    // Any other type, void included, is no object reference; nothing is reported and result stays
    // null.
    return false;
}

} // namespace qel
