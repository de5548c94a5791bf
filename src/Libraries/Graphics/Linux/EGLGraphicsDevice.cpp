// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Linux/EGLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"

namespace graphics
{
// Turns the device parameters into one context request at construction and builds the context
// manager lazily, when it is first asked for. The manager holds a reference back to the device and
// reads the request and the pool size from it, so the destructor body deletes it while those
// members still exist. managerLock covers both creation and deletion.
EGLGraphicsDevice::EGLGraphicsDevice (const qel::PositiveInteger& setting, const GraphicsDeviceParameters* parameters) : poolSizeSetting (setting)
{
    if (parameters != nullptr)
    {
        request = makeContextRequest (*parameters);
    }
    else
    {
        const GraphicsDeviceParameters defaults;
        request = makeContextRequest (defaults);
    }
}

EGLGraphicsDevice::~EGLGraphicsDevice()
{
    std::lock_guard<std::mutex> lock (managerLock);
    manager.reset();
}

NativeGraphicsContextManager* EGLGraphicsDevice::getNativeContextManager()
{
    return &getEGLManager();
}

EGLNativeGraphicsContextManager& EGLGraphicsDevice::getEGLManager()
{
    std::lock_guard<std::mutex> lock (managerLock);
    if (manager == nullptr)
    {
        manager = std::make_unique<EGLNativeGraphicsContextManager> (*this);
        auto& context = *qel::getExecutionContext();
        context.beginSection ("Initialize Glew");
        context.endSection();
        // Runs with managerLock held, and that mutex is not recursive, so the device getters the
        // manager calls from here must not lock it. If no root context can be made, the manager
        // stays and later calls return it without another attempt.
        manager->ensureRootContextAndPool (context);
    }
    return *manager;
}

std::int64_t EGLGraphicsDevice::getOffscreenContextPoolSize() const
{
    return poolSizeSetting.getValue();
}

} // namespace graphics
