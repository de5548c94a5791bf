// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/_2dLayersFileFormatLibrary.h"

#include <new>

namespace vimor
{
_2dLayersFileFormatLibrary::_2dLayersFileFormatLibrary()
{
    // later: the image file formats
}

_2dLayersFileFormatLibrary::~_2dLayersFileFormatLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _2dLayersFileFormatLibrary::getName() const
{
    return "FileFormat";
}

qel::Library* create2dLayersFileFormatLibrary()
{
    return new (std::nothrow) _2dLayersFileFormatLibrary();
}

} // namespace vimor
