// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/LayerToMapperItem.h"

#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItems.h"

namespace vimor
{
// Recognises a layer that does nothing but show a content area, and builds an area mapper item
// from it. The test and the conversion go through the same search, so they agree on which layers
// qualify. The new item is filled completely before it is stored in target, so each early return
// leaves target as it was.
ContentArea* LayerToMapperItem::findSourceArea (Layer* layer)
{
    if (layer == nullptr)
        return nullptr;
    auto* generator = layer->generator.get();
    // The class name must match exactly: a generator of another class name is refused here even if
    // the cast below would accept it.
    if (generator == nullptr || generator->getClassName() != "PipelineLayerGenerator")
        return nullptr;
    if (dynamic_cast<SingleLayerRenderer*> (layer->renderer.get()) == nullptr)
        return nullptr;
    auto* pipeline = dynamic_cast<PipelineLayerGenerator*> (generator);
    return pipeline != nullptr ? dynamic_cast<ContentArea*> (pipeline->source.get()) : nullptr;
}

bool LayerToMapperItem::canConvert (Layer* layer)
{
    return findSourceArea (layer) != nullptr;
}

bool LayerToMapperItem::convertTyped (qel::ExecutionContext&, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    auto* layer = dynamic_cast<Layer*> (source.get());
    auto* area = findSourceArea (layer);
    auto* itemClass = qel::classOf<AreaMapperItem>();
    if (area == nullptr || itemClass == nullptr)
        return false;
    auto* item = dynamic_cast<AreaMapperItem*> (itemClass->createObject (nullptr));
    if (item == nullptr)
        return false;
    // The static cast holds because findSourceArea returned an area only after a dynamic cast of
    // this same renderer succeeded; loosening that test would make this line undefined behaviour.
    auto* renderer = static_cast<SingleLayerRenderer*> (layer->renderer.get());
    item->area.set (area, true);
    item->activation.setValue (layer->activation.getValue());
    item->label.setValue (layer->label.getValue(), true);
    item->colorLabel.setRGB (layer->colorLabel.getRed(), layer->colorLabel.getGreen(), layer->colorLabel.getBlue());
    item->opacity.setValue (renderer->opacity.getValue(), true);
    // A copy: the layer keeps its own placement.
    if (auto* placement = renderer->placement.get())
        item->placement.set (placement->clone (nullptr), true);
    target.set (item, true);
    return true;
}

} // namespace vimor
