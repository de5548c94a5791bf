// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

namespace vimor
{
class ContentArea;
class Layer;

/** A layer that shows a content area through a pipeline generator and a single layer renderer
    becomes an area mapper item of that area, with the layer's activation, label and colour label,
    the renderer's opacity and a copy of its placement. The layer is left unchanged. */
class LayerToMapperItem : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (LayerToMapperItem, qel::ObjectConverter)

public:
    /** The content area layer shows: its generator is a "PipelineLayerGenerator" whose source is
        a content area, drawn by a single layer renderer; else null. */
    static ContentArea* findSourceArea (Layer* layer);
    /** Whether findSourceArea finds an area. */
    static bool canConvert (Layer* layer);

    /** Stores the new item into target with notification; false, target unchanged, when the
        source does not show a content area. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
