// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Isf/_2dLayersIsfLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Isf/IsfFileContent.h"
#include "Plugins/Standard/2dLayers/Isf/IsfRenderer.h"
#include "Plugins/Standard/2dLayers/Isf/IsfValues.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the ISF classes under text names, each with the name of its base, so that they can be
// found and created by name. The order matters where one declaration refers to another:
// IsfFileContent comes before the file and format classes that name it.
_2dLayersIsfLibrary::_2dLayersIsfLibrary()
{
    qel::declareClass<IsfEvent> (*this, "IsfEvent", "Trigger");
    qel::declareClass<IsfVector2d> (*this, "IsfVector2d", "Vector2d");
    qel::declareClass<IsfCanvas2dPosition> (*this, "IsfCanvas2dPosition", "Canvas2dPosition");
    qel::declareClass<IsfPixelsCanvas2dPosition> (*this, "IsfPixelsCanvas2dPosition", "Canvas2dPosition");
    qel::declareEnumeration<IsfShaderType> (*this, "IsfShaderType");
    qel::declareClass<IsfFileContent> (*this, "IsfFileContent", "Object");
    // The attribute values are text: fileContent holds a bare class name, while the extension
    // carries its own inner quotes as a string literal.
    qel::declareClass<IsfFile> (*this, "IsfFile", "DataFile", { .attributes = { { "fileContent", "IsfFileContent" }, { "extension", "\"fs\"" } } });
    qel::declareClass<IsfFileFormat> (*this, "IsfFileFormat", "FileFormat(IsfFileContent)");
    // Both shader stages take their declared source from a file given by its path within the
    // plugin's shaders.
    qel::declareClass<IsfVertexShader> (*this, "IsfVertexShader", "VertexShader", with2dLayersShaderSource ("Isf/IsfVertexShader.kglsl"));
    qel::declareClass<IsfFragmentShader> (*this, "IsfFragmentShader", "FragmentShader", with2dLayersShaderSource ("Isf/IsfFragmentShader.kglsl"));
    qel::declareClass<IsfRenderer> (*this, "IsfRenderer", "Object");
}

juce::String _2dLayersIsfLibrary::getName() const
{
    return "Isf";
}

qel::Library* create2dLayersIsfLibrary()
{
    // The nothrow form turns a failed allocation into null; an exception thrown while the
    // constructor declares the classes would still reach the caller.
    return new (std::nothrow) _2dLayersIsfLibrary();
}

} // namespace vimor
