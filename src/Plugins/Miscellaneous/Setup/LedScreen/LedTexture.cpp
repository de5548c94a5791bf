// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/LedTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the variables of an LED texture by name and type and makes the texture their parent.
// Derived classes pass their own class to the constructor and get the same set. No measure is
// given a value here, so drawing depends on the screen filling them in.
void LedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LedTexture::screenResolution, "Vector2d", "screenResolution");
    c.variable (&LedTexture::pitch, "Vector2d", "pitch");
    c.variable (&LedTexture::ledDiameter, "Real", "ledDiameter");
    c.variable (&LedTexture::offset, "Vector2d", "offset");
    c.variable (&LedTexture::size, "Vector2d", "size");
    c.variable (&LedTexture::intensity, "Real", "intensity");
    c.variable (&LedTexture::transparency, "Real", "transparency");
    c.variable (&LedTexture::pixelLocator, "WeakPointer(PixelLocator)", "pixelLocator");
}

LedTexture::LedTexture (qel::Class* cls) : DecoratorTexture (cls)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
