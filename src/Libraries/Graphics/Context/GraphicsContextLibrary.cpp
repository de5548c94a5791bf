// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Shader/ShaderSourceCode.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"

namespace graphics
{
// Declares the library's classes on construction and removes them on destruction, so their
// registration lasts as long as the library object. The destructor takes its list from getClasses
// instead of repeating the names, so a class added here needs no second edit there.
GraphicsContextLibrary::GraphicsContextLibrary()
{
    qel::declareClass<VertexShader> (*this, "VertexShader", "Object", { .isAbstract = true });
    qel::declareClass<GeometryShader> (*this, "GeometryShader", "Object", { .isAbstract = true });
    qel::declareClass<FragmentShader> (*this, "FragmentShader", "Object", { .isAbstract = true });
    qel::declareClass<GraphicsCardProperties> (*this, "GraphicsCardProperties", "Object");
    qel::declareClass<GraphicsContext> (*this, "GraphicsContext", "Object", { .isAbstract = true });
    qel::declareClass<ShaderSourceCode> (*this, "ShaderSourceCode", "SourceCode");
}

GraphicsContextLibrary::~GraphicsContextLibrary()
{
    const auto classes = getClasses();
    // Walked from the back, so ShaderSourceCode, declared last, goes first and VertexShader goes
    // last.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String GraphicsContextLibrary::getName() const
{
    return "Context";
}

} // namespace graphics
