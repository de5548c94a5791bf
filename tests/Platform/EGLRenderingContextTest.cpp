// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/EGLRenderingContext.h"

#include <gtest/gtest.h>

namespace eGLRenderingContextTest
{
// Creates OpenGL contexts on a headless EGL display and follows what is current on the calling
// thread as contexts are bound, released and restored. A binding read with getCurrentBinding can
// be handed back to restoreBinding later, so the order of calls in the first test matters. Both
// tests skip with the display's own error text where no such display exists.
TEST (EGLRenderingContext, SharedContextsAreMadeCurrentWithoutSurfaces)
{
    std::string error;
    if (platform::EGLHeadlessDisplay::get (error) == nullptr)
        GTEST_SKIP() << error;
    platform::EGLRenderingContext root, shared;
    ASSERT_TRUE (root.create (nullptr, {}, error)) << error;
    // The root has to exist first, since its handle is what the second context shares with.
    ASSERT_TRUE (shared.create (root.getHandle(), { .debug = true }, error)) << error;
    EXPECT_TRUE (shared.isDebug());

    int errorCode = 0;
    ASSERT_TRUE (shared.makeCurrent (errorCode)) << errorCode;
    const auto binding = platform::EGLRenderingContext::getCurrentBinding();
    EXPECT_EQ (binding.context, shared.getHandle());
    EXPECT_TRUE (platform::EGLRenderingContext::releaseCurrent (errorCode));
    EXPECT_EQ (platform::EGLRenderingContext::getCurrentBinding().context, nullptr);
    EXPECT_TRUE (platform::EGLRenderingContext::restoreBinding (binding));
    EXPECT_EQ (platform::EGLRenderingContext::getCurrentBinding().context, shared.getHandle());
    // A default binding stands for no context, so restoring it leaves nothing current.
    EXPECT_TRUE (platform::EGLRenderingContext::restoreBinding ({}));
    EXPECT_EQ (platform::EGLRenderingContext::getCurrentBinding().context, nullptr);
}

TEST (EGLRenderingContext, RefusedVersionIsReported)
{
    std::string error;
    if (platform::EGLHeadlessDisplay::get (error) == nullptr)
        GTEST_SKIP() << error;
    platform::EGLRenderingContext context;
    EXPECT_FALSE (context.create (nullptr, { .majorVersion = 9, .minorVersion = 9 }, error));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the EGL error number open.
    EXPECT_EQ (error.rfind ("EGL refused an OpenGL 9.9 context (EGL error ", 0), 0u) << error;
    int errorCode = 0;
    // A context whose creation failed can't become current, and the call reports that by returning
    // false.
    EXPECT_FALSE (context.makeCurrent (errorCode));
}

} // namespace eGLRenderingContextTest
