// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Modifier/_2dLayersShapeModifierLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeModifiers.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeStrokeGroupBehavior.h"

#include <new>

namespace vimor
{
_2dLayersShapeModifierLibrary::_2dLayersShapeModifierLibrary()
{
    qel::declareClass<ExpandShape> (*this, "ExpandShape", "DecoratorShape");
    qel::declareClass<ExpandShapeModifier> (*this, "ExpandShapeModifier", "ParallelShapeModifier");
    qel::declareEnumeration<ShapeStrokeGroupBehavior> (*this, "ShapeStrokeGroupBehavior");
    qel::declareClass<TraceShape> (*this, "TraceShape", "DecoratorShape");
    qel::declareClass<TraceShapeModifier> (*this, "TraceShapeModifier", "ParallelShapeModifier");
    qel::declareClass<AnnularShape> (*this, "AnnularShape", "DecoratorShape");
    qel::declareClass<AnnularShapeModifier> (*this, "AnnularShapeModifier", "ParallelShapeModifier");
    qel::declareClass<ElongateShape> (*this, "ElongateShape", "DecoratorShape");
    qel::declareClass<ElongateShapeModifier> (*this, "ElongateShapeModifier", "ParallelShapeModifier");
    qel::declareClass<RasterizeShapeModifier> (*this, "RasterizeShapeModifier", "ShapeModifier");
}

juce::String _2dLayersShapeModifierLibrary::getName() const
{
    return "Modifier";
}

qel::Library* create2dLayersShapeModifierLibrary()
{
    return new (std::nothrow) _2dLayersShapeModifierLibrary();
}

} // namespace vimor
