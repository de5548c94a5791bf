// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/StandardEnumerations.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapMode.h"

namespace qel
{
class DeclarationContext;
}

namespace vimor
{
/**
    The wrap modes of the four sides of a frame; link says which sides always hold the same mode.
    The vertical coordinate grows downwards: top is the side of vertical coordinates below 0.
    Shaders receive an integer 4-vector (top, bottom, left, right).

    @code
    wrapModes.link.setValue (qel::FrameSidesLink::leftRight);
    wrapModes.left.setValue (vimor::FrameWrapMode::edge);   // right follows
    @endcode
*/
class FrameWrapModes : public qel::Object
{
    QEL_OBJECT (FrameWrapModes, qel::Object)

public:
    /** Declares the shader source: top, bottom, left and right as a struct of choices. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares link, top, bottom, left and right. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Link "all", four transparent sides. */
    FrameWrapModes();

    /** Sets top, bottom, left and right, in this order, to mode without link propagation. */
    void setAllSides (std::int64_t mode);
    /** Whether all four sides are "transparent". */
    bool isAllTransparent() const noexcept;

    /** True for an IVector4d target. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into an IVector4d: (top, bottom, left, right); otherwise the default conversion. */
    void convertTo (qel::Object& target) const override;
    /** Copies an edited side to the sides linked with it. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True: a change of one side is recorded as a change of the whole. */
    bool recordsChangesAsWhole() const override { return true; }

    /** Which sides are linked. */
    qel::FrameSidesLink link { qel::FrameSidesLink::all };
    /** Vertical coordinates below 0. */
    FrameWrapMode top;
    /** Vertical coordinates above 1. */
    FrameWrapMode bottom;
    /** Horizontal coordinates below 0. */
    FrameWrapMode left;
    /** Horizontal coordinates above 1. */
    FrameWrapMode right;

private:
    bool propagating = false;
};

} // namespace vimor
