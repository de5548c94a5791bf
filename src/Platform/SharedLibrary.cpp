// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "SharedLibrary.h"

#include <dlfcn.h>

namespace platform
{
// Owns one loader handle; open() closes the earlier library first, so addresses from findSymbol
// must not outlive the next open() or close().
SharedLibrary::~SharedLibrary()
{
    close();
}

bool SharedLibrary::open (const std::string& fileName)
{
    close();
    if (fileName.empty() || fileName.find ('/') != std::string::npos)
        return false;
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the symbols from libraries loaded later.
    handle = dlopen (fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr;
}

void SharedLibrary::close()
{
    if (handle != nullptr)
        dlclose (handle);
    handle = nullptr;
}

void* SharedLibrary::findSymbol (const std::string& name) const
{
    return handle != nullptr ? dlsym (handle, name.c_str()) : nullptr;
}

std::string takeLastLoaderError()
{
    const char* message = dlerror();
    return message != nullptr ? std::string (message) : std::string();
}

} // namespace platform
