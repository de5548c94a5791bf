// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A graphics context whose operations do nothing, for tests that need a context object only to
// pass it along (output callbacks, windows).
#pragma once

#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Context/ShaderInterface.h"

namespace graphicstest
{
/** A context of class GraphicsContext whose operations do nothing and answer 0, false or null. */
class NullGraphicsContext : public graphics::GraphicsContext
{
public:
    NullGraphicsContext() : GraphicsContext (GraphicsContext::staticMetaClass) {}

    void releaseNativeContextObjects() override {}
    void collectGarbage() override {}
    void beginFrame (std::uint64_t) override {}
    std::uint64_t getFrameNumber() const override { return 0; }
    void reservedOperation() override {}
    const graphics::ShaderInterface& getShaderInterface() const override { return shaderInterface; }
    bool isAmd() const override { return false; }
    graphics::GraphicsWindow* getMainWindow() override { return nullptr; }
    graphics::NativeGraphicsContextManager* getNativeContextManager() override { return nullptr; }
    void describeMemoryUsage (qel::MemoryBlockDescription&) override {}
    void invalidateStateCache() override {}
    void flush() override {}
    void finish() override {}
    void clearErrors() override {}

private:
    graphics::ShaderInterface shaderInterface;
};

} // namespace graphicstest
