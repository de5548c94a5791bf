// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

namespace vimor
{
/**
    A converter between owned pointers that makes a new object from the pointed one: an empty
    source empties the target and succeeds; otherwise convertPointed makes the new target object,
    which the target pointer then owns. A conversion that makes nothing fails and leaves the target
    as it was. Converters keep no state and take no lock.
*/
class PointedObjectConverter : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
public:
    /** See the class. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
    /** True for an empty source, else canConvertPointed. */
    bool canConvertTyped (const qel::ObjectOwnedPointer& source) const override;
    /** The new target object for the pointed object of source (which it may take out of source),
        or null. */
    virtual qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const = 0;
    /** Whether pointed can be converted; true here. */
    virtual bool canConvertPointed (const qel::Object& pointed) const;
};

} // namespace vimor
