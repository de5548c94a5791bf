// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
class ExecutionContext;

/**
    Keeps the first error reported on a context while it exists; the context's views receive
    every report as before. An operation that only answers false can so be asked why.

    @code
    qel::ScopedErrorCapture capture (context);
    if (! document.open ({}))
        reason = capture.getFirstError();
    @endcode

    Threads: make and destroy it on the thread that reports to the context, which must outlive it.
*/
class ScopedErrorCapture
{
public:
    /** Starts keeping the errors reported on context. */
    explicit ScopedErrorCapture (ExecutionContext& context);
    /** Stops keeping them. */
    ~ScopedErrorCapture();
    ScopedErrorCapture (const ScopedErrorCapture&) = delete;
    ScopedErrorCapture& operator= (const ScopedErrorCapture&) = delete;

    /** The first error reported since construction; empty when there was none. */
    const juce::String& getFirstError() const noexcept { return firstError; }

private:
    class Capture;
    ExecutionContext& context;
    Capture* capture;
    juce::String firstError;
};

} // namespace qel
