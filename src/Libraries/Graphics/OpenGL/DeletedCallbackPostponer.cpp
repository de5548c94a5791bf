// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/DeletedCallbackPostponer.h"

#include "Libraries/Framework/Object/Object.h"

#include <algorithm>

namespace graphics
{
// Passes the deletion of watched objects on to onObjectDeleted, at once on the owner thread and
// through a queue from other threads. Watched objects sit in one set and reported deletions in
// pending, both guarded by the same recursive lock. numPending repeats the queue's length, so that
// settlePendingDeletionOf can skip the lock while nothing waits. The owner empties the queue with
// processPostponedDeletions, or settles a single address before that address is used again.
DeletedCallbackPostponer::DeletedCallbackPostponer() : ownerThread (std::this_thread::get_id()) {}

DeletedCallbackPostponer::~DeletedCallbackPostponer()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    for (auto* object : watched)
        object->removeView (this);
    watched.clear();
    // Entries still queued are dropped without a callback: onObjectDeleted is pure virtual, and
    // the derived part that implements it is already destroyed here.
    pending.clear();
    numPending = 0;
}

bool DeletedCallbackPostponer::isOwnerThread() const noexcept
{
    return std::this_thread::get_id() == ownerThread;
}

void DeletedCallbackPostponer::watch (qel::Object& object)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    // The set's insert result ensures one addView per watched object, which the single removeView
    // in forget or the destructor balances.
    if (watched.insert (&object).second)
        object.addView (this);
}

void DeletedCallbackPostponer::forget (qel::Object& object)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    if (watched.erase (&object) != 0)
        object.removeView (this);
}

void DeletedCallbackPostponer::objectDeleted (qel::Object* object)
{
    if (isOwnerThread())
    {
        {
            // The inner scope gives the lock back before the callback, so other threads can report
            // deletions while it runs.
            const std::lock_guard<std::recursive_mutex> guard (lock);
            watched.erase (object);
        }
        onObjectDeleted (object);
        return;
    }
    const std::lock_guard<std::recursive_mutex> guard (lock);
    // The object is gone either way: it must never be detached from.
    watched.erase (object);
    if (! stopped)
    {
        pending.push_back (object);
        numPending.store (pending.size(), std::memory_order_release);
    }
}

void DeletedCallbackPostponer::processPostponedDeletions()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    while (! pending.empty())
    {
        auto* object = pending.front();
        // The entry leaves the queue before its callback runs. The lock is recursive, so the
        // callback may call back into this object and will not meet the same entry again.
        pending.pop_front();
        numPending.store (pending.size(), std::memory_order_release);
        onObjectDeleted (object);
    }
}

void DeletedCallbackPostponer::settlePendingDeletionSlow (const qel::Object* object)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    auto found = std::find (pending.begin(), pending.end(), object);
    if (found == pending.end())
        return;
    // The pointer is copied first because erase invalidates the iterator.
    auto* key = *found;
    pending.erase (found);
    numPending.store (pending.size(), std::memory_order_release);
    onObjectDeleted (key);
}

void DeletedCallbackPostponer::stop()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    // Set before the queue is drained, so nothing can be added behind the last entry.
    stopped = true;
    if (! pending.empty() && isOwnerThread())
        processPostponedDeletions();
}

size_t DeletedCallbackPostponer::getNumPending()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    return pending.size();
}

} // namespace graphics
