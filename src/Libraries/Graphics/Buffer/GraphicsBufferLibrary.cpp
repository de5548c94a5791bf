// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Buffer/GraphicsBufferLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Buffer/Sampler.h"

namespace graphics
{
namespace
{
// Registers the buffer classes with the object framework in two nested libraries and removes them
// when those libraries are destroyed. Each constructor declares its classes by name together with
// the name of their base, and a base declared here always precedes the classes derived from it.
// Both destructors undo this through one helper that walks the class list backwards. The child
// library is added last and removed first, because its class derives from Color2dBuffer, which the
// outer library declares.
void removeInReverse (qel::Library& library)
{
    const auto classes = library.getClasses();
    // Going backwards takes derived classes out before their bases: OwnedColor3dBuffer leaves
    // before Color3dBuffer, and ColorBuffer leaves last.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        library.removeClass (*it);
}
} // namespace

GraphicsBufferLibrary::GraphicsBufferLibrary()
{
    // Shared by the interface classes. Only the two owned buffers and the six concrete samplers
    // are declared without it.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ColorBuffer> (*this, "ColorBuffer", "NameableObject", abstract);
    qel::declareClass<Color2dBuffer> (*this, "Color2dBuffer", "ColorBuffer", abstract);
    qel::declareClass<OwnedColor2dBuffer> (*this, "OwnedColor2dBuffer", "Color2dBuffer");
    qel::declareClass<Color3dBuffer> (*this, "Color3dBuffer", "ColorBuffer", abstract);
    qel::declareClass<OwnedColor3dBuffer> (*this, "OwnedColor3dBuffer", "Color3dBuffer");
    qel::declareClass<PixelBuffer> (*this, "PixelBuffer", "NameableObject", abstract);
    qel::declareClass<Pixel1dBuffer> (*this, "Pixel1dBuffer", "PixelBuffer", abstract);
    qel::declareClass<Pixel2dBuffer> (*this, "Pixel2dBuffer", "PixelBuffer", abstract);
    qel::declareClass<Pixel3dBuffer> (*this, "Pixel3dBuffer", "PixelBuffer", abstract);
    qel::declareClass<Pixel2dBufferArray> (*this, "Pixel2dBufferArray", "PixelBuffer", abstract);
    qel::declareClass<PixelCubeMapBuffer> (*this, "PixelCubeMapBuffer", "PixelBuffer", abstract);
    qel::declareClass<PixelRectangleBuffer> (*this, "PixelRectangleBuffer", "PixelBuffer", abstract);
    qel::declareClass<SamplerPixelBuffer> (*this, "SamplerPixelBuffer", "Object", abstract);
    qel::declareClass<Sampler1d> (*this, "Sampler1d", "SamplerPixelBuffer");
    qel::declareClass<Sampler2d> (*this, "Sampler2d", "SamplerPixelBuffer");
    qel::declareClass<SamplerRectangle> (*this, "SamplerRectangle", "SamplerPixelBuffer");
    qel::declareClass<Sampler3d> (*this, "Sampler3d", "SamplerPixelBuffer");
    qel::declareClass<SamplerCube> (*this, "SamplerCube", "SamplerPixelBuffer");
    qel::declareClass<Sampler2dArray> (*this, "Sampler2dArray", "SamplerPixelBuffer");
    qel::declareClass<FrameBuffer> (*this, "FrameBuffer", "NameableObject", abstract);

    // The child declares its class in its own constructor, which runs before addChildLibrary is
    // entered, so Color2dBuffer must already be declared above.
    addChildLibrary (new GraphicsBufferColor2dBufferLibrary());
}

GraphicsBufferLibrary::~GraphicsBufferLibrary()
{
    // This text must equal what the child's getName returns, since the child is found by name.
    removeChildLibrary ("Color2dBuffer");
    removeInReverse (*this);
}

juce::String GraphicsBufferLibrary::getName() const
{
    return "Buffer";
}

//==============================================================================
GraphicsBufferColor2dBufferLibrary::GraphicsBufferColor2dBufferLibrary()
{
    // Declared abstract although the C++ class can be instantiated: its constructor is private and
    // needs a JUCE image, so instances come from JuceImageColor2dBuffer::create.
    qel::declareClass<JuceImageColor2dBuffer> (*this, "JuceImageColor2dBuffer", "Color2dBuffer", { .isAbstract = true });
}

GraphicsBufferColor2dBufferLibrary::~GraphicsBufferColor2dBufferLibrary()
{
    removeInReverse (*this);
}

juce::String GraphicsBufferColor2dBufferLibrary::getName() const
{
    return "Color2dBuffer";
}

} // namespace graphics
