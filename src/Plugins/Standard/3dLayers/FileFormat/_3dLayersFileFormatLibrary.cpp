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
// Fills the library with its classes as it is constructed; each row ties a C++ type to its name,
// its base and optional attributes. Classes that others refer to come first: ObjFileFormat before
// LedObjFileFormat, and each content before the format naming it in parentheses. Removal runs last
// first, so a format goes before its content.
_3dLayersFileFormatLibrary::_3dLayersFileFormatLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<ObjFileFormat> (*this, "ObjFileFormat", "Group3dFileFormat");
    qel::declareClass<LedObjFileFormat> (*this, "LedObjFileFormat", "ObjFileFormat");
    qel::declareClass<SvgContent> (*this, "SvgContent", "Object", { .attributes = { { "friendlyName", "\".svg Content\"" } } });
    qel::declareClass<SvgFileFormat> (*this, "SvgFileFormat", "FileFormat(SvgContent)");
    qel::declareClass<CubeMapColor2dBuffers> (*this, "CubeMapColor2dBuffers", "Object", { .attributes = { { "friendlyName", "\"Cube Map Images\"" } } });
    qel::declareClass<CubeMapFileFormat> (*this, "CubeMapFileFormat", "FileFormat(CubeMapColor2dBuffers)");
    // Carries no friendlyName here, unlike the other contents, because
    // PC2FileContent::declareAttributes supplies it.
    qel::declareClass<PC2FileContent> (*this, "PC2FileContent", "Object");
    // Attribute values are expressions in text form: the extension is a string and keeps its inner
    // quotes, while fileContent names a class and has none.
    qel::declareClass<PC2File> (*this, "PC2File", "DataFile", { .attributes = { { "fileContent", "PC2FileContent" }, { "extension", "\"pc2\"" } } });
    qel::declareClass<PC2FileFormat> (*this, "PC2FileFormat", "FileFormat(PC2FileContent)");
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
