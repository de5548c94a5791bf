// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"

namespace vimor
{
/**
    The base of the textures that show a content picture (the decorated texture) as the LEDs of
    a screen. The screen sets every variable before each draw; lengths are metres.

    @code
    led->texture.set (content, false);
    led->pixelLocator.set (screen.updatePixelLayout(), false);
    renderer.setFragmentColorShader (resources->getTextureShader (led, 1.0f), nullptr);
    @endcode
*/
class LedTexture : public DecoratorTexture
{
    /** Declares screenResolution, pitch, ledDiameter, offset, size, intensity, transparency and
        pixelLocator. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LedTexture, DecoratorTexture);

    /** LED pixels of the screen. */
    graphics::Vector2d screenResolution;
    /** Distance between LED centres. */
    graphics::Vector2d pitch;
    /** Diameter of one LED disc. */
    qel::Real ledDiameter;
    /** Kept with the texture; the shader does not read it. */
    graphics::Vector2d offset;
    /** Physical size of the screen; (0, 0) shows the content unchanged. */
    graphics::Vector2d size;
    /** Multiplier of the LED colour. */
    qel::Real intensity;
    /** 0 opaque, 1 invisible. */
    qel::Real transparency;
    /** Where the screen's pixels lie. */
    qel::WeakPointer<PixelLocator> pixelLocator;

protected:
    /** A texture of the given class with every variable at zero. */
    explicit LedTexture (qel::Class* cls);
};

/** The LED look of the standard screens: one disc per LED, filling in and filtering with
    distance. */
class StandardLedTexture : public LedTexture
{
    QEL_OBJECT (StandardLedTexture, LedTexture)

public:
    /** Every variable at zero, no input. */
    StandardLedTexture() : LedTexture (staticMetaClass) {}
};

} // namespace vimor
