// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"

#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"

namespace graphics
{
// Switches the calling thread to another native context and back, updating the manager's record at
// each step. The constructor releases the previous context before making the new one current, and
// the destructor undoes this in reverse order. A null or already current context leaves switched
// false, which turns the destructor into a no-op.
ScopedNativeGraphicsContext::ScopedNativeGraphicsContext (NativeGraphicsContextManager& m, NativeGraphicsContext* c) : manager (m), context (c)
{
    if (context == nullptr)
    {
        madeCurrent = true;
        return;
    }
    previous = manager.getCurrentContext();
    if (previous == context)
    {
        madeCurrent = true;
        return;
    }
    switched = true;
    if (previous != nullptr)
        previous->doneCurrent();
    if (context->makeCurrent())
    {
        madeCurrent = true;
        manager.setCurrentContext (context);
    }
    else
    {
        restorePrevious();
        // The previous context is already back, so the destructor must not restore it a second
        // time.
        switched = false;
    }
}

ScopedNativeGraphicsContext::~ScopedNativeGraphicsContext()
{
    if (! switched)
        return;
    // The context may have been destroyed during the scope; the manager is asked before the
    // pointer is used.
    if (madeCurrent && manager.containsContext (context))
        context->doneCurrent();
    restorePrevious();
}

void ScopedNativeGraphicsContext::restorePrevious()
{
    if (previous != nullptr && manager.containsContext (previous))
    {
        previous->makeCurrent();
        manager.setCurrentContext (previous); // recorded even when making it current failed
    }
    else
    {
        manager.setCurrentContext (nullptr);
    }
}

} // namespace graphics
