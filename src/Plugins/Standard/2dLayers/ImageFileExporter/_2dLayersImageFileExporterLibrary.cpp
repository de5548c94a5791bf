// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/ImageFileExporter/_2dLayersImageFileExporterLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/ImageFileExporter/FreeImageFileExporter.h"

#include <new>

namespace vimor
{
// Registers the FreeImage writers and their option enumerations. The abstract base precedes the
// writers that name it as parent, and each enumeration precedes the writer whose declareVariables
// refers to it by name, so a new option type belongs above its user.
_2dLayersImageFileExporterLibrary::_2dLayersImageFileExporterLibrary()
{
    // Marked abstract because its format, alpha and flag methods are pure virtual; it serves only
    // as a parent.
    qel::declareClass<FreeImageFileExporter> (*this, "FreeImageFileExporter", "ImageFileExporter", { .isAbstract = true });
    qel::declareEnumeration<JpegSubSampling> (*this, "JpegSubSampling");
    qel::declareEnumeration<JpegQuality> (*this, "JpegQuality");
    // The attribute values are quoted texts inside C++ strings, hence the escaped quotes.
    qel::declareClass<JpegFreeImageFileExporter> (*this, "JpegFreeImageFileExporter", "FreeImageFileExporter", { .attributes = { { "friendlyName", "\"Jpeg\"" }, { "annotation", "\"(.jpg)\"" } } });
    qel::declareEnumeration<PngCompression> (*this, "PngCompression");
    qel::declareClass<PngFreeImageFileExporter> (*this, "PngFreeImageFileExporter", "FreeImageFileExporter", { .attributes = { { "friendlyName", "\"Portable Network Graphics\"" }, { "annotation", "\"(.png)\"" } } });
    qel::declareClass<TargaFreeImageFileExporter> (*this, "TargaFreeImageFileExporter", "FreeImageFileExporter", { .attributes = { { "friendlyName", "\"Targa\"" }, { "annotation", "\"(.tga)\"" } } });
}

juce::String _2dLayersImageFileExporterLibrary::getName() const
{
    return "ImageFileExporter";
}

qel::Library* create2dLayersImageFileExporterLibrary()
{
    return new (std::nothrow) _2dLayersImageFileExporterLibrary();
}

} // namespace vimor
