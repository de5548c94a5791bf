// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Renderer/_2dLayersShapeRendererLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Declares colorizers, option groups, enumerations and renderers by name, with base classes given
// as strings. The order matters: each colorizer comes before the renderer that names it in
// parentheses, and StrokeColorizer comes before the two sources based on it. A new class belongs
// after its base and after the types its own variables use.
_2dLayersShapeRendererLibrary::_2dLayersShapeRendererLibrary()
{
    qel::declareClass<SimpleShapeColorizer> (*this, "SimpleShapeColorizer", "ShapeColorizer", with2dLayersShaderSource ("Shape/Renderer/SimpleShapeColorizer.kglsl"));
    qel::declareClass<SimpleShapeRendererFill> (*this, "SimpleShapeRendererFill", "Optional");
    qel::declareClass<SimpleShapeRendererStroke> (*this, "SimpleShapeRendererStroke", "Optional");
    qel::declareClass<SimpleShapeRenderer> (*this, "SimpleShapeRenderer", "ShaderBasedShapeRenderer(SimpleShapeColorizer)");
    qel::declareClass<FillShapeColorizer> (*this, "FillShapeColorizer", "ShapeColorizer", with2dLayersShaderSource ("Shape/Renderer/FillShapeColorizer.kglsl"));
    qel::declareClass<SimpleFeatherParameters> (*this, "SimpleFeatherParameters", "Optional");
    // The attribute value carries its own inner quotes and holds the name of the renderer's
    // texture variable. The compiler does not check this string, so renaming the variable means
    // changing it here too.
    qel::declareClass<FillShapeRenderer> (*this, "FillShapeRenderer", "ShaderBasedShapeRenderer(FillShapeColorizer)", { .attributes = { { "thirdValue", "\"texture\"" } } });
    // Declared abstract: it is the common base of the uniform and gradient sources below, and the
    // type of the stroke renderer's color pointer.
    qel::declareClass<StrokeColorizer> (*this, "StrokeColorizer", "Element", with2dLayersShaderSource ("Shape/Renderer/StrokeColorizer.kglsl", { .isAbstract = true }));
    qel::declareClass<UniformStrokeColorizer> (*this, "UniformStrokeColorizer", "StrokeColorizer", with2dLayersShaderSource ("Shape/Renderer/UniformStrokeColorizer.kglsl"));
    qel::declareEnumeration<GradientStrokeMode> (*this, "GradientStrokeMode");
    qel::declareClass<GradientStrokeColorizer> (*this, "GradientStrokeColorizer", "StrokeColorizer", with2dLayersShaderSource ("Shape/Renderer/GradientStrokeColorizer.kglsl"));
    qel::declareClass<StrokeShapeColorizer> (*this, "StrokeShapeColorizer", "ShapeColorizer", with2dLayersShaderSource ("Shape/Renderer/StrokeShapeColorizer.kglsl"));
    qel::declareClass<ShapeStrokeTrace> (*this, "ShapeStrokeTrace", "Optional");
    qel::declareEnumeration<ShapeStrokeCapStyle> (*this, "ShapeStrokeCapStyle");
    qel::declareClass<ShapeStrokeCaps> (*this, "ShapeStrokeCaps", "Optional");
    qel::declareClass<ShapeStrokeDashes> (*this, "ShapeStrokeDashes", "Optional");
    // Of the two names, color is a member of the renderer itself, while thickness lives in its
    // StrokeShapeColorizer.
    qel::declareClass<StrokeShapeRenderer> (*this, "StrokeShapeRenderer", "ShaderBasedShapeRenderer(StrokeShapeColorizer)", { .attributes = { { "mainValue", "\"color\"" }, { "secondValue", "\"thickness\"" } } });
    qel::declareEnumeration<DebugShapeColorizerMode> (*this, "DebugShapeColorizerMode");
    qel::declareClass<DebugShapeColorizer> (*this, "DebugShapeColorizer", "ShapeColorizer", with2dLayersShaderSource ("Shape/Renderer/DebugShapeColorizer.kglsl"));
    qel::declareClass<DebugShapeRenderer> (*this, "DebugShapeRenderer", "ShaderBasedShapeRenderer(DebugShapeColorizer)", { .attributes = { { "secret", "True" } } });
}

juce::String _2dLayersShapeRendererLibrary::getName() const
{
    return "Renderer";
}

qel::Library* create2dLayersShapeRendererLibrary()
{
    // The nothrow form turns a failed allocation into null instead of an exception, so the caller
    // has to test the result before using it.
    return new (std::nothrow) _2dLayersShapeRendererLibrary();
}

} // namespace vimor
