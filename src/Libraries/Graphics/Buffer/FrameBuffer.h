// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
class FrameBufferParameters;
class Pixel2dBuffer;
class Pixel2dBufferArray;
class PixelCubeMapBuffer;

/**
    A render target with colour and depth attachments, made by the graphics context from a
    FrameBufferParameters record. Its owner is the object it renders for, held weakly.

    @code
    if (frameBuffer.bind())
    {
        draw();
        frameBuffer.unbind();     // regenerates the targets' mipmaps
    }
    @endcode
*/
class FrameBuffer : public qel::NameableObject
{
    QEL_OBJECT (FrameBuffer, qel::NameableObject)

public:
    /** Declares owner. */
    static void declareVariables (qel::DeclarationContext& c);

    //==============================================================================
    // Frame buffer operations, in slot order

    /** Makes this the drawing target of the current context, saving the previous target and
        viewport and setting the viewport to the size at the current mipmap level; false when there
        is no GPU object. */
    virtual bool bind() = 0;
    /** Restores the saved target and viewport, then regenerates the mipmaps of the targets' textures. */
    virtual void unbind() = 0;
    /** The parameters the frame buffer was made from. */
    virtual const FrameBufferParameters& getParameters() const = 0;
    /** Selects the face that cube-map targets draw into. */
    virtual void setCubeFace (CubeFace::Value face) = 0;
    /** Selects the mipmap level that texture targets draw into. */
    virtual void setMipmapLevel (int level) = 0;
    /** The mipmap level drawn into. */
    virtual int getMipmapLevel() const = 0;
    /** The number of render targets. */
    virtual int getNumRenderTargets() const = 0;
    /** The 2D texture of render target index, null when it is of another kind. */
    virtual Pixel2dBuffer* getRenderTargetPixel2dBuffer (int index) = 0;
    /** The 2D texture array of render target index, or null. */
    virtual Pixel2dBufferArray* getRenderTargetPixel2dBufferArray (int index) = 0;
    /** The cube map of render target index, or null. */
    virtual PixelCubeMapBuffer* getRenderTargetCubeMapBuffer (int index) = 0;
    /** Copies a colour attachment into another frame buffer's, scaling with nearest or linear filtering. */
    virtual void blitColor (int sourceAttachment, FrameBuffer& target, int targetAttachment, bool linearFilter) = 0;
    /** Copies colour and depth, nearest filtering. */
    virtual void blitColorAndDepth (int sourceAttachment, FrameBuffer& target, int targetAttachment) = 0;
    /** Copies the depth attachment. */
    virtual void blitDepth (FrameBuffer& target) = 0;
    /** Copies a colour attachment pixel for pixel into the draw target bound now (a window's,
        say), its lower left corner at (x, y); false when nothing was copied: the target is
        multisampled, or has an alpha channel while opaque holds (a copy keeps the source's alpha
        where a drawing of an opaque picture writes 1). None here. */
    virtual bool copyColorToDrawTarget (int sourceAttachment, int x, int y, bool opaque);
    /** Whether copyColorToDrawTarget would copy into the draw target bound now; nothing copied.
        False here. */
    virtual bool canCopyColorToDrawTarget (int sourceAttachment, bool opaque);
    /** Copies a colour attachment into one face of a cube map. */
    virtual void copyToCubeMapFace (int attachment, PixelCubeMapBuffer& target, CubeFace::Value face, int mipmapLevel) = 0;
    /** Copies a colour attachment into a 2D texture. */
    virtual void copyToPixel2dBuffer (int attachment, Pixel2dBuffer& target, int mipmapLevel) = 0;
    /** Sets the owner (null clears it), notifying. */
    virtual void setOwner (qel::Object* newOwner);

    //==============================================================================
    /** The object the frame buffer renders for, or null. */
    qel::Object* getOwner() { return owner.get(); }

    /** The object the frame buffer renders for, held weakly. */
    qel::ObjectWeakPointer owner;

protected:
    /** A frame buffer of the given class and name. */
    FrameBuffer (qel::Class* cls, const juce::String& name);
};

} // namespace graphics
