// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Space/ObjectSpace.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/State/State.h"

#include <utility>

namespace qel
{
namespace
{
juce::String uidText (std::uint64_t uid)
{
    return "@" + juce::String::toHexString (static_cast<juce::int64> (uid));
}
} // namespace

void ObjectSpaceView::objectDestroyed (Object*) {}
void ObjectSpaceView::objectDeinitialized (Object*) {}

//==============================================================================
ObjectSpace::ObjectSpace()
    : ObjectSpace (juce::String()) {}

ObjectSpace::ObjectSpace (const juce::String& spaceName)
    : name (spaceName),
      ownUidGenerator (static_cast<std::uint64_t> (juce::Time::getHighResolutionTicks()))
{
    name.setParent (this);
}

ObjectSpace::~ObjectSpace()
{
    clear();
    disableMirroring();
    clearMirrorSource();
    // Views are told nothing more; each is deleted in list order.
    for (auto& view : views)
        view->space = nullptr;
    views.clear();
}

juce::String ObjectSpace::getFriendlyName() const
{
    return name.getValue();
}

Object* ObjectSpace::getVariableByName (const juce::String& variableName) const
{
    return variableName == "name" ? const_cast<StringObject*> (&name) : nullptr;
}

//==============================================================================
RandomGenerator& ObjectSpace::findUidGenerator()
{
    auto& hooks = getServiceHooks();
    if (hooks.getUidGenerator != nullptr)
    {
        Service* service = hooks.asService != nullptr ? hooks.asService (getParent()) : nullptr;
        if (service == nullptr)
            service = findCurrentService();
        if (service != nullptr)
            if (auto* generator = hooks.getUidGenerator (*service))
                return *generator;
    }
    return ownUidGenerator;
}

std::uint64_t ObjectSpace::drawUid (RandomGenerator& generator) const
{
    // 0 means none and 1 is the root's; a value already in use would replace an indexed object.
    for (;;)
    {
        const auto uid = generator.nextUInt64();
        if (uid > 1 && objects.find (uid) == objects.end())
            return uid;
    }
}

void ObjectSpace::registerObject (Object& object, std::uint64_t& uid)
{
    if (object.isOwned())
        return;

    auto& generator = findUidGenerator();
    const bool requestedRoot = uid == 1;
    {
        const juce::ScopedLock sl (lock);
        if (uid != 0)
        {
            for (auto found = objects.find (uid); found != objects.end(); found = objects.find (uid))
            {
                if (auto* context = getExecutionContext())
                    context->error ("!!!!!!!!! UID Conflict !!!!!!!!!" + found->second->getFriendlyName() + " vs. " + object.getFriendlyName() + " both have UID " + uidText (uid));
                ++uid;
            }
        }
        else
        {
            uid = drawUid (generator);
        }
        objects[uid] = &object;
    }

    // Only the object that setRootObject installs takes the root. Any other object asking for
    // UID 1 (a document can say so) would release the root while the root's tree, which may hold
    // that very object, is being initialised.
    if (requestedRoot && &object == installingRoot)
        setRoot (&object);
}

void ObjectSpace::unregisterObject (std::uint64_t uid)
{
    if (uid == 0)
        return;
    const juce::ScopedLock sl (lock);
    // Only the object indexed under UID 1 holds the root: one that lost UID 1 to a conflict
    // must not take the root away when it leaves.
    if (auto found = objects.find (uid); uid == 1 && root != nullptr && found != objects.end() && found->second == root)
    {
        auto* released = root;
        root = nullptr;
        if (released->getParent() == this)
            released->setParent (nullptr);
        released->releaseReference (false);
        changed();
    }
    objects.erase (uid);
}

Object* ObjectSpace::findObject (std::uint64_t uid) const
{
    auto& self = const_cast<ObjectSpace&> (*this);
    {
        const juce::ScopedLock sl (self.lock);
        if (auto found = objects.find (uid); found != objects.end())
            return found->second;
    }

    // The marker stops lookups between spaces that fall back on each other. The fallback is
    // asked without this space's lock: two spaces falling back on each other would otherwise
    // take their locks in both orders.
    if (fallbackSpace != nullptr && ! hasFlag (forwardingMarker))
    {
        self.setFlag (forwardingMarker);
        auto* result = fallbackSpace->findObject (uid);
        self.clearFlag (forwardingMarker);
        return result;
    }
    return nullptr;
}

bool ObjectSpace::hasObject (std::uint64_t uid) const
{
    return findObject (uid) != nullptr;
}

int ObjectSpace::getNumObjects() const
{
    const juce::ScopedLock sl (const_cast<ObjectSpace&> (*this).lock);
    return (int) objects.size();
}

//==============================================================================
void ObjectSpace::setRoot (Object* object)
{
    if (object == root)
        return;
    auto* old = root;
    root = object;
    if (object != nullptr)
    {
        object->addReference();
        object->setParent (this);
    }
    if (old != nullptr)
    {
        if (old->getParent() == this)
            old->setParent (nullptr);
        old->releaseReference (true);
    }
    changed();
}

void ObjectSpace::setRootObject (Object& object, bool byUid)
{
    object.enableReferenceCounting();
    if (byUid)
        object.setUid (1);
    else
        setRoot (&object);
    auto* previous = std::exchange (installingRoot, byUid ? &object : nullptr);
    object.initialize (this, nullptr, this);
    installingRoot = previous;
}

void ObjectSpace::clear()
{
    if (root == nullptr)
        return;
    setRoot (nullptr);
    if (mirrorer != nullptr)
        sendMirrorClear();
}

void ObjectSpace::close()
{
    if (root != nullptr)
        setRoot (nullptr);
    if (mirrorer != nullptr)
        flushMirrorer();
}

//==============================================================================
void ObjectSpace::addView (ObjectSpaceView* view)
{
    if (view == nullptr)
        return;
    view->space = this;
    views.emplace_back (view);
}

void ObjectSpace::removeView (ObjectSpaceView* view)
{
    for (auto it = views.begin(); it != views.end(); ++it)
    {
        if (it->get() == view)
        {
            it->release();
            views.erase (it);
            view->space = nullptr;
            return;
        }
    }
}

ObjectSpaceView* ObjectSpace::getView (int index) const noexcept
{
    return index >= 0 && index < (int) views.size() ? views[(size_t) index].get() : nullptr;
}

template <class Call>
void ObjectSpace::forEachView (Call&& call)
{
    // The size is read again at each step: a view added meanwhile is called in the same walk.
    for (size_t i = 0; i < views.size(); ++i)
        call (*views[i]);
}

void ObjectSpace::notifyObjectCreated (Object* object)
{
    forEachView ([object] (ObjectSpaceView& v) { v.objectCreated (object); });
}

void ObjectSpace::notifyObjectChanged (Object* object)
{
    if (object == nullptr || ! object->isInitialized())
        return;
    forEachView ([object] (ObjectSpaceView& v) { v.objectChanged (object); });
}

void ObjectSpace::notifyObjectDestroyed (Object* object)
{
    forEachView ([object] (ObjectSpaceView& v) { v.objectDestroyed (object); });
}

void ObjectSpace::notifyObjectDeinitialized (Object* object)
{
    forEachView ([object] (ObjectSpaceView& v) { v.objectDeinitialized (object); });
}

//==============================================================================
ObjectSpace* ObjectSpace::findSpaceOf (Object* object)
{
    for (; object != nullptr; object = object->getParent())
    {
        if (auto* space = dynamic_cast<ObjectSpace*> (object))
            return space;
        if (auto* space = object->getSpace())
            return space;
    }
    return nullptr;
}

} // namespace qel
