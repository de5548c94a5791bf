// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What a shader's texture input holds: which texture to read and how to filter and wrap it.
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

namespace graphics
{
/**
    The common base of the samplers: a texture held weakly (it becomes null when the texture is
    destroyed; the sampler never owns it) and the sampling parameters, owned. Copying, comparing,
    saving and loading go through the declared variables: two samplers are equal when their
    sampling parameters are and they refer to the same texture.
*/
class SamplerPixelBuffer : public qel::Object
{
    QEL_OBJECT (SamplerPixelBuffer, qel::Object)

public:
    /** Declares samplingParameters. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The texture, or null. */
    PixelBuffer* getPixelBuffer();
    /** Refers to the texture (null detaches it), notifying. */
    void setPixelBuffer (PixelBuffer* texture, bool notify = true);

    /** The texture, held weakly; each concrete sampler declares it as WeakPointer(its texture kind). */
    qel::ObjectWeakPointer pixelBuffer;
    /** How the texture is sampled. */
    SamplingParameters samplingParameters;

protected:
    /** A sampler of the given class, without texture, with default sampling parameters. */
    explicit SamplerPixelBuffer (qel::Class* cls);
};

/** A sampler of one kind of texture T, with typed access to it. */
template <class T>
class Sampler : public SamplerPixelBuffer
{
public:
    /** The texture as a T, or null. */
    T* getTypedPixelBuffer() { return dynamic_cast<T*> (getPixelBuffer()); }

    /** Declares pixelBuffer as WeakPointer(T), hidden from the user. */
    template <class Concrete>
    static void declarePixelBuffer (qel::DeclarationContext& c, const juce::String& textureClass)
    {
        c.variable (&Concrete::pixelBuffer, "WeakPointer(" + textureClass + ")", "pixelBuffer", { { "internal", "True" } });
    }

protected:
    /** A sampler of the given class whose pointer is of class WeakPointer(T). */
    explicit Sampler (qel::Class* cls) : SamplerPixelBuffer (cls)
    {
        if (auto* pointerClass = qel::findTemplateClass ("WeakPointer", qel::classOf<T>()))
            pixelBuffer.setClass (pointerClass);
    }
};

/** The sampler of 1D textures (sampler1D). */
class Sampler1d : public Sampler<Pixel1dBuffer>
{
    QEL_OBJECT (Sampler1d, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<Sampler1d> (c, "Pixel1dBuffer"); }
    /** No texture, default sampling parameters. */
    Sampler1d() : Sampler (staticMetaClass) {}
};

/** The sampler of 2D textures (sampler2D, sampler2DShadow). */
class Sampler2d : public Sampler<Pixel2dBuffer>
{
    QEL_OBJECT (Sampler2d, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<Sampler2d> (c, "Pixel2dBuffer"); }
    /** No texture, default sampling parameters. */
    Sampler2d() : Sampler (staticMetaClass) {}
};

/** The sampler of rectangle textures (sampler2DRect, sampler2DRectShadow). */
class SamplerRectangle : public Sampler<PixelRectangleBuffer>
{
    QEL_OBJECT (SamplerRectangle, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<SamplerRectangle> (c, "PixelRectangleBuffer"); }
    /** No texture, default sampling parameters. */
    SamplerRectangle() : Sampler (staticMetaClass) {}
};

/** The sampler of 3D textures (sampler3D). */
class Sampler3d : public Sampler<Pixel3dBuffer>
{
    QEL_OBJECT (Sampler3d, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<Sampler3d> (c, "Pixel3dBuffer"); }
    /** No texture, default sampling parameters. */
    Sampler3d() : Sampler (staticMetaClass) {}
};

/** The sampler of cube maps (samplerCube, samplerCubeShadow). */
class SamplerCube : public Sampler<PixelCubeMapBuffer>
{
    QEL_OBJECT (SamplerCube, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<SamplerCube> (c, "PixelCubeMapBuffer"); }
    /** No texture, default sampling parameters. */
    SamplerCube() : Sampler (staticMetaClass) {}
};

/** The sampler of 2D texture arrays (sampler2DArray, sampler2DArrayShadow). */
class Sampler2dArray : public Sampler<Pixel2dBufferArray>
{
    QEL_OBJECT (Sampler2dArray, SamplerPixelBuffer)

public:
    /** Declares pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c) { declarePixelBuffer<Sampler2dArray> (c, "Pixel2dBufferArray"); }
    /** No texture, default sampling parameters. */
    Sampler2dArray() : Sampler (staticMetaClass) {}
};

} // namespace graphics
