// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class FrameBufferRenderer;
class GraphicsRenderer;
class HelpersHost;

/**
    A node of a mapper's item tree: it draws a region of the mapper's input, as UV coordinates,
    into the mapper's UV map (renderUV), and adds its helpers to the mapper's output.

    @code
    for (auto* item : mapper.items.getElements())
        static_cast<vimor::MapperItem*> (item)->renderUV (renderer, &auxiliary, 1.0);
    @endcode
*/
class MapperItem : public Element
{
    /** Declares opacity. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MapperItem, Element);
    /** Fully opaque. */
    MapperItem();

    //==============================================================================
    // Mapper item operations, in slot order

    /** Whether the item draws 3D geometry that needs a depth buffer; false here. */
    virtual bool needsDepth();
    /** Draws the item into the UV map with renderer; context is the mapper's auxiliary frame
        buffer renderer, lent for off-screen passes; opacity multiplies the item's own. */
    virtual void renderUV (GraphicsRenderer& renderer, FrameBufferRenderer* context, double opacity) = 0;
    /** Adds the item's helpers to host; here the item itself. */
    virtual void collectHelpers (HelpersHost& host);
    /** Whether renderCustomHelpers draws; false here. */
    virtual bool hasCustomHelpers();
    /** Draws helpers over the mapper's final output; nothing here. */
    virtual void renderCustomHelpers (GraphicsRenderer& renderer);

    //==============================================================================
    /** True: the UV drawing time of items is measured. */
    bool isFrameProfiled() const override;

    /** Multiplies the coverage of what the item draws. */
    qel::Percentage opacity { 1.0 };
};

/** Whether the item's activation is not "inactive". */
bool isMapperItemOn (const MapperItem& item) noexcept;
/** The content version of item plus the constant that marks a referenced element. */
std::int64_t referencedVersion (Element& element);

} // namespace vimor
