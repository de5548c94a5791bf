// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/_2dLayersShapeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/_2dLayersShapeGeneratorLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/_2dLayersShapeModifierLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/_2dLayersShapeRendererLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// The constructor registers the shape classes under their text names and then attaches the child
// libraries. Base classes are named by text, and those that belong to this library are declared
// before the classes built on them, an order to keep when adding one. Classes with shader code get
// their options through with2dLayersShaderSource, while lists, modifiers, generators and renderers
// are declared without a source. The two template generators reuse the name of the class declared
// just before them.
_2dLayersShapeLibrary::_2dLayersShapeLibrary()
{
    // Shared by the abstract classes that need neither attributes nor a shader source.
    const qel::ClassOptions abstract { .isAbstract = true };
    // Attribute values are written as expression text, so a string carries its own quotes inside
    // the C++ literal, whereas a Boolean such as False stands bare.
    qel::declareClass<Shape> (*this, "Shape", "Object", with2dLayersShaderSource ("Shape/Shape.kglsl", { .isAbstract = true, .attributes = { { "nameForFriendlyNames", "\"Shape\"" } } }));
    qel::declareClass<EmptyShape> (*this, "EmptyShape", "Shape", with2dLayersShaderSource ("Shape/EmptyShape.kglsl"));
    qel::declareClass<DecoratorShape> (*this, "DecoratorShape", "Shape", with2dLayersShaderSource ("Shape/DecoratorShape.kglsl", { .isAbstract = true }));
    qel::declareClass<PlacedShape> (*this, "PlacedShape", "DecoratorShape", with2dLayersShaderSource ("Shape/PlacedShape.kglsl"));
    qel::declareClass<UnionShape> (*this, "UnionShape", "Shape", with2dLayersShaderSource ("Shape/UnionShape.kglsl"));
    qel::declareClass<MergedShape> (*this, "MergedShape", "Shape", with2dLayersShaderSource ("Shape/MergedShape.kglsl"));
    qel::declareClass<RenderShapeShader> (*this, "RenderShapeShader", "FragmentColorShader", with2dLayersShaderSource ("Shape/RenderShapeShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<RenderedShape> (*this, "RenderedShape", "Shape", with2dLayersShaderSource ("Shape/RenderedShape.kglsl"));
    qel::declareClass<ShapeList> (*this, "ShapeList", "Object", abstract);
    qel::declareClass<SingleShapeList> (*this, "SingleShapeList", "ShapeList");
    qel::declareClass<GroupShapeList> (*this, "GroupShapeList", "ShapeList");
    qel::declareClass<RenderedShapeList> (*this, "RenderedShapeList", "ShapeList");
    qel::declareClass<ShapeModifier> (*this, "ShapeModifier", "Element", abstract);
    qel::declareClass<ParallelModifiedShapeList> (*this, "ParallelModifiedShapeList", "ShapeList");
    qel::declareClass<ParallelShapeModifier> (*this, "ParallelShapeModifier", "ShapeModifier", abstract);
    qel::declareClass<ShapeGenerator> (*this, "ShapeGenerator", "Element", { .isAbstract = true, .attributes = { { "nameForFriendlyNames", "\"ShapeGenerator\"" }, { "mainValue", "\"merger\"" }, { "secondValue", "\"mergeOpacity\"" } } });
    qel::declareClass<AtomicShapeGenerator> (*this, "AtomicShapeGenerator", "ShapeGenerator", abstract);
    qel::declareClass<ShaderBasedShapeGenerator> (*this, "ShaderBasedShapeGenerator", "AtomicShapeGenerator", abstract);
    // The class above is the C++ base, and the generator under the same name produces variants of
    // it from parameters.
    qel::Library::declareClassGenerator (*this, "ShaderBasedShapeGenerator", new ShaderBasedShapeGeneratorClassGenerator());
    qel::declareClass<ShapeJoinerOptions> (*this, "ShapeJoinerOptions", "SdfJoinerOptions");
    qel::declareClass<GroupShapeGenerator> (*this, "GroupShapeGenerator", "ShapeGenerator");
    // mainValue names a variable by its text. The compiler cannot check it, so renaming opacity in
    // ShapeRenderer::declareVariables means changing it here too.
    qel::declareClass<ShapeRenderer> (*this, "ShapeRenderer", "Element", { .isAbstract = true, .attributes = { { "mainValue", "\"opacity\"" }, { "nameForFriendlyNames", "\"ShapeRenderer\"" } } });
    // blendingMode is declared by AtomicShapeRenderer itself, so this attribute belongs here and
    // not on the ShapeRenderer base.
    qel::declareClass<AtomicShapeRenderer> (*this, "AtomicShapeRenderer", "ShapeRenderer", { .isAbstract = true, .attributes = { { "secondValue", "\"blendingMode\"" } } });
    // ShapeColorizer stays abstract: renderers create the concrete class named by their shader
    // attribute.
    qel::declareClass<ShapeColorizer> (*this, "ShapeColorizer", "FragmentColorShader", with2dLayersShaderSource ("Shape/ShapeColorizer.kglsl", { .isAbstract = true, .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<ShaderBasedShapeRenderer> (*this, "ShaderBasedShapeRenderer", "AtomicShapeRenderer", abstract);
    // The generated classes report ShaderBasedShapeRenderer as their base, which is why that class
    // is declared first.
    qel::Library::declareClassGenerator (*this, "ShaderBasedShapeRenderer", new ShaderBasedShapeRendererClassGenerator());
    qel::declareClass<GroupShapeRenderer> (*this, "GroupShapeRenderer", "ShapeRenderer");
    qel::declareClass<ShapeLayer> (*this, "ShapeLayer", "Renderable", { .attributes = { { "mainValue", "\"generator\"" }, { "secondValue", "\"renderer\"" }, { "mainParameterObject", "\"generator\"" } } });
    // The base is itself a template instance, spelled as text with its parameters. Both classes it
    // names are declared above.
    qel::declareClass<ShapeGeneratorToShapeLayer> (*this, "ShapeGeneratorToShapeLayer",
                                                   "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=ShapeLayer})");

    // Each entry pairs a library name with the function that creates it. They are added last, when
    // all the classes above are already declared.
    static constexpr ChildLibrary children[] = { { "Generator", &create2dLayersShapeGeneratorLibrary },
                                                 { "Modifier", &create2dLayersShapeModifierLibrary },
                                                 { "Renderer", &create2dLayersShapeRendererLibrary } };
    addChildLibraries (children);
}

juce::String _2dLayersShapeLibrary::getName() const
{
    return "Shape";
}

qel::Library* create2dLayersShapeLibrary()
{
    // nothrow turns a failed allocation of the library object into null. An exception thrown
    // inside the constructor would still reach the caller.
    return new (std::nothrow) _2dLayersShapeLibrary();
}

} // namespace vimor
