// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

namespace vimor
{
/** A node generator becomes a stage surface whose geometry it is (moved, not copied), labelled
    like it. A generator of class "File3dNodeGenerator" itself (not a derived class) also gives the
    surface a position, orientation and size placement. An empty source empties the target. */
class NodeGeneratorToSurface : public qel::Converter<qel::ObjectOwnedPointer, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (NodeGeneratorToSurface, qel::ObjectConverter)

public:
    /** Stores the new surface into target with notification; false, target unchanged, when no
        surface can be made. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
