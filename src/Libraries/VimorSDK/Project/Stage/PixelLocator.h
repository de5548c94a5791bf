// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
/**
    A small GPU object that turns a fragment of a stage display into a position in the venue.
    Its shader struct implements the shader interface PixelLocator (have3DPosition,
    compute3DPosition, getNearestPixel, getWorldPosition); LED screen kinds bring their own.
*/
class PixelLocator : public qel::Object
{
    QEL_OBJECT (PixelLocator, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A locator. */
    PixelLocator() : Object (staticMetaClass) {}

protected:
    /** A locator of the given class. */
    explicit PixelLocator (qel::Class* cls) : Object (cls) {}
};

/** The locator of geometry drawn with its world positions stored as vertex colours: a fragment's
    position is its interpolated colour. */
class ColorStoredPixelLocator : public PixelLocator
{
    QEL_OBJECT (ColorStoredPixelLocator, PixelLocator)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A locator. */
    ColorStoredPixelLocator() : PixelLocator (staticMetaClass) {}
};

} // namespace vimor
