// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"

namespace vimor
{
/**
    The pictures a triplanar projection reads, one per projection axis (x, y, z) and side of the
    volume. Each picture is the output texture of a layer generator; an empty generator reads as
    the default uniform layer. The shader's lookUpTextures picks the picture of an axis and side.

    The three kinds convert into one another and keep their pictures:
    @code
    ThreeTriplanarTextures three;
    if (single.canConvertTo (three))
        single.convertTo (three);   // front = the single picture, left and top = clones of it
    @endcode
*/
class TriplanarTextures : public Element
{
    QEL_OBJECT (TriplanarTextures, Element)

public:
};

/** "1 Texture": one picture on every axis and side. */
class SingleTriplanarTextures : public TriplanarTextures
{
    /** Declares texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SingleTriplanarTextures, TriplanarTextures);
    /** No picture until the declared default applies. */
    SingleTriplanarTextures();

    /** The picture. */
    qel::OwnedPointer<LayerGenerator> texture;
};

/** "3 Textures": left along x, top along y, front along z, on both sides. */
class ThreeTriplanarTextures : public TriplanarTextures
{
    /** Declares front, left and top. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ThreeTriplanarTextures, TriplanarTextures);
    /** No pictures until the declared defaults apply. */
    ThreeTriplanarTextures();

    /** Into a single set, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A single set gets a copy of front; other targets as objects convert. */
    void convertTo (qel::Object& target) const override;
    /** From a single set. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** front = a copy of the single picture, left and top = clones of front. */
    void convertFrom (const qel::Object& source) override;

    /** The pictures along z, x and y. */
    qel::OwnedPointer<LayerGenerator> front, left, top;
};

/** "6 Textures": one picture per side of the volume (left on negative x, right on positive x, top
    on positive y, bottom on negative y, front on positive z, back on negative z). */
class SixTriplanarTextures : public TriplanarTextures
{
    /** Declares front, left, top, back, right and bottom. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SixTriplanarTextures, TriplanarTextures);
    /** No pictures until the declared defaults apply. */
    SixTriplanarTextures();

    /** Into a single or a three set, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A single set gets a copy of front, a three set copies of front, left and top; other
        targets as objects convert. */
    void convertTo (qel::Object& target) const override;
    /** From a single or a three set. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** The source's pictures, each missing side a copy of its opposite (of front for a single
        set). */
    void convertFrom (const qel::Object& source) override;

    /** The pictures of the six sides. */
    qel::OwnedPointer<LayerGenerator> front, left, top, back, right, bottom;
};

} // namespace vimor
