// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapMode.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/**
    The wrap modes of the two ends of one coordinate axis: negative for coordinates below 0,
    positive for those above 1. While linked, editing one end sets the other. Shaders receive an
    integer 2-vector (negative, positive).

    @code
    wrapModes.negative.setValue (vimor::FrameWrapMode::edge);   // positive follows while linked
    @endcode
*/
class CoordinateWrapModes : public qel::Object
{
    QEL_OBJECT (CoordinateWrapModes, qel::Object)

public:
    /** Declares linked, negative and positive. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Linked, both ends "repeat". */
    CoordinateWrapModes();

    /** Sets negative, then positive, to mode (with notification), without link propagation. */
    void setBoth (FrameWrapMode::Value mode);

    /** True for an IVector2d target. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into an IVector2d: x = negative, y = positive; otherwise the default conversion. */
    void convertTo (qel::Object& target) const override;
    /** Copies an edited end to the other while linked. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: a change of one end is recorded as a change of the whole. */
    bool recordsChangesAsWhole() const override { return true; }

    /** Whether both ends always hold the same mode. */
    qel::Boolean linked { true };
    /** The mode below 0. */
    FrameWrapMode negative { FrameWrapMode::repeat };
    /** The mode above 1. */
    FrameWrapMode positive { FrameWrapMode::repeat };

private:
    bool propagating = false;
};

} // namespace vimor
