// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/View.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace graphics
{
/**
    A view of framework objects that turns their deletion on another thread into a queued
    callback for the thread that made it (the graphics context's), where OpenGL objects may be
    touched. A deletion on that thread is handled at once.

    @code
    class MyManager : public graphics::DeletedCallbackPostponer
    {
        void onObjectDeleted (qel::Object* key) override { entries.erase (key); }
    };
    manager.watch (object);                   // on the owner thread
    manager.processPostponedDeletions();      // once per frame
    @endcode

    Only the owner thread watches and forgets objects; other threads only append to the queue,
    under the postponer's lock. After stop, deletions reported by other threads are ignored.
*/
class DeletedCallbackPostponer : public qel::View
{
public:
    /** Records the calling thread as the owner thread. */
    DeletedCallbackPostponer();
    /** Waits for a deletion being queued on another thread, then stops watching the objects
        that still exist. Concrete managers call stop first. */
    ~DeletedCallbackPostponer() override;

    /** On the owner thread onObjectDeleted at once; after stop nothing; else queued. */
    void objectDeleted (qel::Object* object) override;

    /** What the manager does when a watched object is gone; the pointer is only a key. */
    virtual void onObjectDeleted (qel::Object* object) = 0;

    /** Calls onObjectDeleted for every queued deletion, in the order they were reported. */
    void processPostponedDeletions();
    /** Ignores later deletions from other threads; on the owner thread, processes the queue first. */
    void stop();

    /** Starts watching object for its deletion; nothing when it is watched already. */
    void watch (qel::Object& object);
    /** Stops watching object. */
    void forget (qel::Object& object);

    /** Handles at once a queued deletion of an object at this address, so that a new object
        made at the address of a deleted one never finds the deleted one's entry. Costs one
        atomic read while nothing is queued. Owner thread only. */
    void settlePendingDeletionOf (const qel::Object* object)
    {
        if (numPending.load (std::memory_order_acquire) != 0)
            settlePendingDeletionSlow (object);
    }

    /** The number of queued deletions. */
    size_t getNumPending();
    /** Whether the calling thread is the owner thread. */
    bool isOwnerThread() const noexcept;

private:
    void settlePendingDeletionSlow (const qel::Object* object);

    const std::thread::id ownerThread;
    bool stopped = false;
    std::recursive_mutex lock;
    std::deque<qel::Object*> pending;
    std::atomic<size_t> numPending { 0 };
    // The objects whose view list holds this view. The View base's own set is left empty: the
    // deleting thread clears an object from it without a lock.
    std::set<qel::Object*> watched;
};

} // namespace graphics
