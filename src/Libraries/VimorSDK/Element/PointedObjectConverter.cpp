// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/PointedObjectConverter.h"

namespace vimor
{
bool PointedObjectConverter::convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const
{
    if (source.get() == nullptr)
    {
        target.set (nullptr, true);
        return true;
    }
    // Some conversions move the pointed object into the result: the source pointer gives it up.
    auto* result = convertPointed (context, const_cast<qel::ObjectOwnedPointer&> (source));
    if (result == nullptr)
        return false;
    target.set (result, true);
    return true;
}

bool PointedObjectConverter::canConvertTyped (const qel::ObjectOwnedPointer& source) const
{
    return source.get() == nullptr || canConvertPointed (*source.get());
}

bool PointedObjectConverter::canConvertPointed (const qel::Object&) const
{
    return true;
}

} // namespace vimor
