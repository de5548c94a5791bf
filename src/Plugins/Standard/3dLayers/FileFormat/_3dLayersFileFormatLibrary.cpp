// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/_3dLayersFileFormatLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"
#include "Plugins/Standard/3dLayers/FileFormat/LedObjFileFormat.h"
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgFileFormat.h"

#include <new>

namespace vimor
{
_3dLayersFileFormatLibrary::_3dLayersFileFormatLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ObjFileFormat> (*this, "ObjFileFormat", "Group3dFileFormat"));
    declare (qel::declareClass<LedObjFileFormat> (*this, "LedObjFileFormat", "ObjFileFormat"));
    declare (qel::declareClass<SvgContent> (*this, "SvgContent", "Object"));
    declare (qel::declareClass<SvgFileFormat> (*this, "SvgFileFormat", "FileFormat(SvgContent)"));
    declare (qel::declareClass<CubeMapColor2dBuffers> (*this, "CubeMapColor2dBuffers", "Object"));
    declare (qel::declareClass<CubeMapFileFormat> (*this, "CubeMapFileFormat", "FileFormat(CubeMapColor2dBuffers)"));
    declare (qel::declareClass<PC2FileContent> (*this, "PC2FileContent", "Object"));
    declare (qel::declareClass<PC2File> (*this, "PC2File", "DataFile"));
    declare (qel::declareClass<PC2FileFormat> (*this, "PC2FileFormat", "FileFormat(PC2FileContent)"));
}

_3dLayersFileFormatLibrary::~_3dLayersFileFormatLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersFileFormatLibrary::getName() const
{
    return "FileFormat";
}

qel::Library* create3dLayersFileFormatLibrary()
{
    return new (std::nothrow) _3dLayersFileFormatLibrary();
}

} // namespace vimor
