// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperItem.h"

#include "Libraries/VimorSDK/Graphics/HelpersHost.h"

namespace vimor
{
// Gives mapper items their shared defaults: full opacity, no depth buffer, no custom helpers, and
// the item itself as its one helper. Two free functions supply the activation test and the version
// term used when walking items.
void MapperItem::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperItem::opacity, "Percentage", "opacity", { { "default", "1.0" } });
}

MapperItem::MapperItem()
{
    qel::parentDeclaredMembers (*this);
}

bool MapperItem::needsDepth()
{
    return false;
}

void MapperItem::collectHelpers (HelpersHost& host)
{
    host.helper (this);
}

bool MapperItem::hasCustomHelpers()
{
    return false;
}

void MapperItem::renderCustomHelpers (GraphicsRenderer&) {}

bool MapperItem::isFrameProfiled() const
{
    return true;
}

bool isMapperItemOn (const MapperItem& item) noexcept
{
    return item.activation.getValue() != qel::ActivationState::inactive;
}

std::int64_t referencedVersion (Element& element)
{
    // An element at version 10 counts as 166461, so one at version 0 still shifts the sum it
    // joins.
    return element.getContentVersion() + 166451;
}

} // namespace vimor
