// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>

namespace platform
{
/**
    A shared object opened by its bare file name through the loader's standard search (never a
    path: names holding a '/' are refused, so neither the working directory nor a folder from a
    document is searched). Closed on destruction.
*/
class SharedLibrary
{
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary (const SharedLibrary&) = delete;
    SharedLibrary& operator= (const SharedLibrary&) = delete;

    /** Opens the library; false when the name holds a '/' or the loader does not find it. */
    bool open (const std::string& fileName);
    /** Closes the library; nothing when closed. */
    void close();
    /** Whether the library is open. */
    bool isOpen() const noexcept { return handle != nullptr; }
    /** The address of an exported symbol, or null. */
    void* findSymbol (const std::string& name) const;

private:
    void* handle = nullptr;
};

/** The loader's message for this thread's last failed open or symbol lookup (dlerror), empty
    when there is none; reading it clears it. */
std::string takeLastLoaderError();

} // namespace platform
