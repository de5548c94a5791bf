// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Reporting/ScopedErrorCapture.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace qel
{
/** The view that writes the first error into its owner. */
class ScopedErrorCapture::Capture : public ExecutionContextView
{
public:
    explicit Capture (juce::String& target) : firstError (target) {}

    void error (const juce::String& text) override
    {
        if (firstError.isEmpty())
            firstError = text;
    }

private:
    juce::String& firstError;
};

ScopedErrorCapture::ScopedErrorCapture (ExecutionContext& c) : context (c), capture (new Capture (firstError))
{
    context.addView (capture);
}

ScopedErrorCapture::~ScopedErrorCapture()
{
    // Deletes the view; nothing when the context has dropped its views meanwhile.
    context.removeView (capture);
}

} // namespace qel
