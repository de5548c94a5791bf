// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Modifier/_2dLayersShapeModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeStrokeGroupBehavior.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the decorator shapes, the modifiers that embed them and the trace grouping enumeration
// with the framework, and supplies the factory for the library. Each decorator shape is declared
// with its shader source and ahead of its modifier; base classes are given by name and are not
// declared here.
_2dLayersShapeModifierLibrary::_2dLayersShapeModifierLibrary()
{
    qel::declareClass<ExpandShape> (*this, "ExpandShape", "DecoratorShape", with2dLayersShaderSource ("Shape/Modifier/ExpandShape.kglsl"));
    qel::declareClass<ExpandShapeModifier> (*this, "ExpandShapeModifier", "ParallelShapeModifier");
    // Declared ahead of TraceShapeModifier, whose groupBehavior variable names this type.
    qel::declareEnumeration<ShapeStrokeGroupBehavior> (*this, "ShapeStrokeGroupBehavior");
    qel::declareClass<TraceShape> (*this, "TraceShape", "DecoratorShape", with2dLayersShaderSource ("Shape/Modifier/TraceShape.kglsl"));
    qel::declareClass<TraceShapeModifier> (*this, "TraceShapeModifier", "ParallelShapeModifier");
    qel::declareClass<AnnularShape> (*this, "AnnularShape", "DecoratorShape", with2dLayersShaderSource ("Shape/Modifier/AnnularShape.kglsl"));
    qel::declareClass<AnnularShapeModifier> (*this, "AnnularShapeModifier", "ParallelShapeModifier");
    qel::declareClass<ElongateShape> (*this, "ElongateShape", "DecoratorShape", with2dLayersShaderSource ("Shape/Modifier/ElongateShape.kglsl"));
    qel::declareClass<ElongateShapeModifier> (*this, "ElongateShapeModifier", "ParallelShapeModifier");
    qel::declareClass<RasterizeShapeModifier> (*this, "RasterizeShapeModifier", "ShapeModifier");
}

juce::String _2dLayersShapeModifierLibrary::getName() const
{
    return "Modifier";
}

// The caller receives the raw pointer and must deal with null. The non-throwing form covers the
// allocation of the library object itself; an exception thrown inside the constructor would still
// pass through.
qel::Library* create2dLayersShapeModifierLibrary()
{
    return new (std::nothrow) _2dLayersShapeModifierLibrary();
}

} // namespace vimor
