// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Textures living in the graphics API, reached by their texture names: the interfaces the
// OpenGL textures implement and samplers read.
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

namespace graphics
{
class Color2dBuffer;
class GLPixelBuffer;

/**
    A texture of the graphics API. It carries no reflected variables of its own (initialising and
    deinitialising its variables does nothing); its pixel format says whether colours are
    premultiplied and whether row 0 is the bottom row.
*/
class PixelBuffer : public qel::NameableObject
{
    QEL_OBJECT (PixelBuffer, qel::NameableObject)

public:
    //==============================================================================
    // Pixel buffer operations, in slot order

    /** The layout of the texels. */
    virtual const PixelFormat& getPixelFormat() const = 0;
    /** The graphics API's name of the texture. */
    virtual unsigned int getTextureId() const = 0;
    /** Whether the texture has a mipmap chain. */
    virtual bool hasMipmaps() const = 0;
    /** The number of mipmap levels. */
    virtual int getNumMipmapLevels() const = 0;
    /** The texture's object on the graphics-API side, which gives the name to bind in a context
        after making the texture ready. */
    virtual GLPixelBuffer* getGraphicsContextObject() = 0;

    //==============================================================================
    /** Nothing: textures carry no reflected variables. */
    void initializeVariables() override;
    /** Nothing: textures carry no reflected variables. */
    void deinitializeVariables() override;

    /** Whether the pixel format's premultiplied-alpha flag is set. */
    bool isPremultipliedAlpha() const { return getPixelFormat().hasFlag (PixelFormat::premultipliedAlpha); }
    /** Whether the pixel format's bottom-to-top flag is set. */
    bool isBottomToTop() const { return getPixelFormat().hasFlag (PixelFormat::bottomToTop); }

protected:
    /** A texture of the given class and name. */
    PixelBuffer (qel::Class* cls, const juce::String& name) : NameableObject (cls, name) {}
};

/** A 1D texture. */
class Pixel1dBuffer : public PixelBuffer
{
    QEL_OBJECT (Pixel1dBuffer, PixelBuffer)

public:
    /** The mipmaps member. */
    bool hasMipmaps() const override { return mipmaps; }
    /** Texels. */
    virtual int getSize() const = 0;
    /** Switches the mipmap chain on or off. */
    virtual void setMipmaps (bool enabled) = 0;

protected:
    /** A texture of the given class and name, without mipmaps. */
    Pixel1dBuffer (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
    /** Whether the texture has mipmaps. */
    bool mipmaps = false;
};

/** A 2D texture, which can be read back into an image. */
class Pixel2dBuffer : public PixelBuffer
{
    QEL_OBJECT (Pixel2dBuffer, PixelBuffer)

public:
    /** The mipmaps member. */
    bool hasMipmaps() const override { return mipmaps; }
    /** Texels per row. */
    virtual int getWidth() const = 0;
    /** Rows. */
    virtual int getHeight() const = 0;
    /** Copies a mipmap level into target, which has the texture's width and height; false when the
        sizes differ or the texture cannot be read. */
    virtual bool download (Color2dBuffer& target, int mipmapLevel) = 0;
    /** Switches the mipmap chain on or off. */
    virtual void setMipmaps (bool enabled) = 0;

protected:
    /** A texture of the given class and name, without mipmaps. */
    Pixel2dBuffer (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
    /** Whether the texture has mipmaps. */
    bool mipmaps = false;
};

/** A 3D texture. */
class Pixel3dBuffer : public PixelBuffer
{
    QEL_OBJECT (Pixel3dBuffer, PixelBuffer)

public:
    /** The mipmaps member. */
    bool hasMipmaps() const override { return mipmaps; }
    /** Texels per row. */
    virtual int getWidth() const = 0;
    /** Rows per slice. */
    virtual int getHeight() const = 0;
    /** Slices. */
    virtual int getDepth() const = 0;
    /** Switches the mipmap chain on or off. */
    virtual void setMipmaps (bool enabled) = 0;

protected:
    /** A texture of the given class and name, without mipmaps. */
    Pixel3dBuffer (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
    /** Whether the texture has mipmaps. */
    bool mipmaps = false;
};

/** An array of 2D textures of one size. */
class Pixel2dBufferArray : public PixelBuffer
{
    QEL_OBJECT (Pixel2dBufferArray, PixelBuffer)

public:
    /** The mipmaps member. */
    bool hasMipmaps() const override { return mipmaps; }
    /** Texels per row. */
    virtual int getWidth() const = 0;
    /** Rows. */
    virtual int getHeight() const = 0;
    /** Layers. */
    virtual int getNumLayers() const = 0;
    /** Switches the mipmap chain on or off. */
    virtual void setMipmaps (bool enabled) = 0;

protected:
    /** A texture of the given class and name, without mipmaps. */
    Pixel2dBufferArray (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
    /** Whether the texture has mipmaps. */
    bool mipmaps = false;
};

/** A cube map of six square faces. */
class PixelCubeMapBuffer : public PixelBuffer
{
    QEL_OBJECT (PixelCubeMapBuffer, PixelBuffer)

public:
    /** The mipmaps member. */
    bool hasMipmaps() const override { return mipmaps; }
    /** The edge of each face in texels. */
    virtual int getSize() const = 0;
    /** Switches the mipmap chain on or off. */
    virtual void setMipmaps (bool enabled) = 0;

protected:
    /** A texture of the given class and name, without mipmaps. */
    PixelCubeMapBuffer (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
    /** Whether the texture has mipmaps. */
    bool mipmaps = false;
};

/** A rectangle texture, addressed in texels and without mipmaps. */
class PixelRectangleBuffer : public PixelBuffer
{
    QEL_OBJECT (PixelRectangleBuffer, PixelBuffer)

public:
    /** False. */
    bool hasMipmaps() const override { return false; }
    /** 0. */
    int getNumMipmapLevels() const override { return 0; }
    /** Texels per row. */
    virtual int getWidth() const = 0;
    /** Rows. */
    virtual int getHeight() const = 0;

protected:
    /** A texture of the given class and name. */
    PixelRectangleBuffer (qel::Class* cls, const juce::String& name) : PixelBuffer (cls, name) {}
};

} // namespace graphics
