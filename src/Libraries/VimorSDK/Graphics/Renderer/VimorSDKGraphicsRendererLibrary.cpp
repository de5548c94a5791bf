// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Renderer/VimorSDKGraphicsRendererLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderClasses.h"

namespace vimor
{
// Registers the renderer's shader classes with the library on construction and removes them on
// destruction, with base classes entered before the classes that name them.
VimorSDKGraphicsRendererLibrary::VimorSDKGraphicsRendererLibrary()
{
    qel::declareClass<BaseGeometryAttributes> (*this, "BaseGeometryAttributes", "Object");
    qel::declareClass<GeometryAttributes> (*this, "GeometryAttributes", "Object");
    qel::declareClass<VertexToFragmentAttributes> (*this, "VertexToFragmentAttributes", "Object");
    qel::declareClass<GraphicsRendererGlobals> (*this, "GraphicsRendererGlobals", "Object");
    // Abstract, since only its two variants below are meant to be created; it must stay above them
    // because they name it as their base.
    qel::declareClass<GraphicsRendererVertexShader> (*this, "GraphicsRendererVertexShader", "VertexShader", { .isAbstract = true });
    qel::declareClass<GraphicsRendererWithoutGSVertexShader> (*this, "GraphicsRendererWithoutGSVertexShader", "GraphicsRendererVertexShader");
    qel::declareClass<GraphicsRendererWithGSVertexShader> (*this, "GraphicsRendererWithGSVertexShader", "GraphicsRendererVertexShader");
    qel::declareClass<Simple2dVertexShader> (*this, "Simple2dVertexShader", "VertexShader");
}

VimorSDKGraphicsRendererLibrary::~VimorSDKGraphicsRendererLibrary()
{
    const auto classes = getClasses();
    // Going backwards removes the variants before their base, GraphicsRendererVertexShader.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKGraphicsRendererLibrary::getName() const
{
    return "Renderer";
}

} // namespace vimor
