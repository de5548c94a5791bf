// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/TextFileFormat.h"

namespace vimor
{
// Lists the text extensions in an array that ends with a null pointer, and loads nothing:
// loadFileContent returns null whatever the context.
const char* const* TextFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "txt", "nfo", "xnfo", nullptr };
    return extensions;
}

qel::Object* TextFileFormat::loadFileContent (FileLoadContext&) const
{
    return nullptr;
}

} // namespace vimor
