// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/_2dLayersShapeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/_2dLayersShapeGeneratorLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/_2dLayersShapeModifierLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/_2dLayersShapeRendererLibrary.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeLayer.h"

#include <new>

namespace vimor
{
_2dLayersShapeLibrary::_2dLayersShapeLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Shape> (*this, "Shape", "Object", abstract);
    qel::declareClass<EmptyShape> (*this, "EmptyShape", "Shape");
    qel::declareClass<DecoratorShape> (*this, "DecoratorShape", "Shape", abstract);
    qel::declareClass<PlacedShape> (*this, "PlacedShape", "DecoratorShape");
    qel::declareClass<UnionShape> (*this, "UnionShape", "Shape");
    qel::declareClass<MergedShape> (*this, "MergedShape", "Shape");
    qel::declareClass<RenderShapeShader> (*this, "RenderShapeShader", "FragmentColorShader");
    qel::declareClass<RenderedShape> (*this, "RenderedShape", "Shape");
    qel::declareClass<ShapeList> (*this, "ShapeList", "Object", abstract);
    qel::declareClass<SingleShapeList> (*this, "SingleShapeList", "ShapeList");
    qel::declareClass<GroupShapeList> (*this, "GroupShapeList", "ShapeList");
    qel::declareClass<RenderedShapeList> (*this, "RenderedShapeList", "ShapeList");
    qel::declareClass<ShapeModifier> (*this, "ShapeModifier", "Element", abstract);
    qel::declareClass<ParallelModifiedShapeList> (*this, "ParallelModifiedShapeList", "ShapeList");
    qel::declareClass<ParallelShapeModifier> (*this, "ParallelShapeModifier", "ShapeModifier", abstract);
    qel::declareClass<ShapeGenerator> (*this, "ShapeGenerator", "Element", abstract);
    qel::declareClass<AtomicShapeGenerator> (*this, "AtomicShapeGenerator", "ShapeGenerator", abstract);
    qel::declareClass<ShaderBasedShapeGenerator> (*this, "ShaderBasedShapeGenerator", "AtomicShapeGenerator", abstract);
    qel::Library::declareClassGenerator (*this, "ShaderBasedShapeGenerator", new ShaderBasedShapeGeneratorClassGenerator());
    qel::declareClass<ShapeJoinerOptions> (*this, "ShapeJoinerOptions", "SdfJoinerOptions");
    qel::declareClass<GroupShapeGenerator> (*this, "GroupShapeGenerator", "ShapeGenerator");
    qel::declareClass<ShapeRenderer> (*this, "ShapeRenderer", "Element", abstract);
    qel::declareClass<AtomicShapeRenderer> (*this, "AtomicShapeRenderer", "ShapeRenderer", abstract);
    qel::declareClass<ShapeColorizer> (*this, "ShapeColorizer", "FragmentColorShader", abstract);
    qel::declareClass<ShaderBasedShapeRenderer> (*this, "ShaderBasedShapeRenderer", "AtomicShapeRenderer", abstract);
    qel::Library::declareClassGenerator (*this, "ShaderBasedShapeRenderer", new ShaderBasedShapeRendererClassGenerator());
    qel::declareClass<GroupShapeRenderer> (*this, "GroupShapeRenderer", "ShapeRenderer");
    qel::declareClass<ShapeLayer> (*this, "ShapeLayer", "Renderable");
    qel::declareClass<ShapeGeneratorToShapeLayer> (*this, "ShapeGeneratorToShapeLayer",
                                                   "OwnedPointerConverter({sourcePointed=ShapeGenerator, targetPointed=ShapeLayer})");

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
    return new (std::nothrow) _2dLayersShapeLibrary();
}

} // namespace vimor
