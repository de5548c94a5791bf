// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
/**
    The abstract colour modifier: a plain object (not an element) whose shader interface
    ColorModifier offers compute (vec4 color, vec2 texCoord) -> vec4. Colour fragment modifiers
    host one.
*/
class ColorModifier : public qel::Object
{
    QEL_OBJECT (ColorModifier, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A modifier of the given class. */
    explicit ColorModifier (qel::Class* cls) noexcept : Object (cls) {}
};

/** Exposure, offset and gamma of a colour; exposure 0, offset 0 and gamma 1 leave an opaque colour
    unchanged. */
class ExposureColorModifier : public ColorModifier
{
    QEL_OBJECT (ExposureColorModifier, ColorModifier)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares exposure (-20 to 20), offset and gamma (1, 1, 1). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Exposure 0 and offset 0; gamma (1, 1, 1) once the class's defaults are applied. */
    ExposureColorModifier();

    /** Exposure in stops-like units, from -20 to 20. */
    qel::Real exposure;
    /** Added before the gamma. */
    qel::SignedPercentage offset;
    /** Per-channel gamma. */
    qel::GammaCorrection gamma;
};

} // namespace vimor
