// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The reflected enumerations that graphics objects and the OpenGL backend share, and the
// conversions between the render-target and pixel-format ones.
#pragma once

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Value/Enumeration.h"

#include <vector>

namespace graphics
{
/**
    The meta-class of a graphics enumeration: its ordered value list, taken from T::getElements()
    when the type library loads, and instances of T holding 0.

    @code
    auto* face = qel::classOf<graphics::CubeFace>()->createObject (nullptr);   // positiveX
    @endcode
*/
template <class T>
class EnumerationMetaClass : public qel::EnumerationClass
{
public:
    /** A meta-class with T's values. */
    EnumerationMetaClass() : qel::EnumerationClass (T::getElements()) {}
    /** Clears T's meta-class pointer when it is this class. */
    ~EnumerationMetaClass() override
    {
        if (T::staticMetaClass == this)
            T::staticMetaClass = nullptr;
    }
    /** A new T holding 0. */
    qel::Object* createInstance() const override { return new T(); }
};

/** Creates T's meta-class, stores it for qel::classOf<T> and declares it in library under name. */
template <class T>
EnumerationMetaClass<T>* declareEnumeration (qel::Library& library, const juce::String& name)
{
    auto* cls = new EnumerationMetaClass<T>();
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
    return cls;
}

/** What the components of a pixel encode. */
class PixelColorSpace : public qel::Enumeration
{
    QEL_OBJECT (PixelColorSpace, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        grayScale,
        grayScaleAndAlpha,
        rgb,
        bgr,
        rgba,
        bgra,
        argb,
        rgbx,
        bgrx,
        xrgb,
        yuvItu601,
        yuvItu601FullScale,
        yuvItu601Scale64,
        yuvAItu601Scale64,
        yuvItu709,
        yuvItu2020,
        yCoCg,
        depth
    };
    /** grayScale. */
    PixelColorSpace() noexcept : PixelColorSpace (grayScale) {}
    /** The value. */
    explicit PixelColorSpace (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** How chroma is subsampled. */
class PixelSubSampling : public qel::Enumeration
{
    QEL_OBJECT (PixelSubSampling, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        none,
        yuv420,
        yuyv422,
        uyvy422,
        uyvy422rgba
    };
    /** none. */
    PixelSubSampling() noexcept : PixelSubSampling (none) {}
    /** The value. */
    explicit PixelSubSampling (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** Block compression of pixel data. */
class PixelCompression : public qel::Enumeration
{
    QEL_OBJECT (PixelCompression, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        none,
        s3tcDxt1,
        s3tcDxt3,
        s3tcDxt5
    };
    /** none. */
    PixelCompression() noexcept : PixelCompression (none) {}
    /** The value. */
    explicit PixelCompression (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** How texture coordinates outside [0, 1] are wrapped. */
class TextureWrapMode : public qel::Enumeration
{
    QEL_OBJECT (TextureWrapMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        repeat,
        mirroredRepeat,
        clampToBorder,
        clampToEdge
    };
    /** repeat. */
    TextureWrapMode() noexcept : TextureWrapMode (repeat) {}
    /** The value. */
    explicit TextureWrapMode (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** A face of a cube map. */
class CubeFace : public qel::Enumeration
{
    QEL_OBJECT (CubeFace, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        positiveX,
        negativeX,
        positiveY,
        negativeY,
        positiveZ,
        negativeZ
    };
    /** positiveX. */
    CubeFace() noexcept : CubeFace (positiveX) {}
    /** The value. */
    explicit CubeFace (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The component type of a colour render target. */
class PixelType : public qel::Enumeration
{
    QEL_OBJECT (PixelType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        clamped8Bits,
        clamped10Bits,
        clamped16Bits,
        hdr16Bits,
        hdr32Bits
    };
    /** clamped8Bits. */
    PixelType() noexcept : PixelType (clamped8Bits) {}
    /** The value. */
    explicit PixelType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The component type of a depth render target. */
class DepthPixelType : public qel::Enumeration
{
    QEL_OBJECT (DepthPixelType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        clamped16Bits,
        clamped24Bits,
        clamped32Bits,
        hdr32Bits
    };
    /** clamped16Bits. */
    DepthPixelType() noexcept : DepthPixelType (clamped16Bits) {}
    /** The value. */
    explicit DepthPixelType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** Which components a colour render target stores. */
class PixelComponents : public qel::Enumeration
{
    QEL_OBJECT (PixelComponents, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        color,
        colorWithAlpha,
        grayscale,
        grayscaleWithAlpha
    };
    /** color. */
    PixelComponents() noexcept : PixelComponents (color) {}
    /** The value. */
    explicit PixelComponents (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** What a render target is attached as. */
class RenderTargetType : public qel::Enumeration
{
    QEL_OBJECT (RenderTargetType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        buffer,
        pixel2dBuffer,
        pixel2dBufferArray,
        cubeMap
    };
    /** buffer. */
    RenderTargetType() noexcept : RenderTargetType (buffer) {}
    /** The value. */
    explicit RenderTargetType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** How buffer swaps wait for the display's vertical synchronisation. */
class VerticalSynchronizationInterval : public qel::Enumeration
{
    QEL_OBJECT (VerticalSynchronizationInterval, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        active,
        adaptive,
        none,
        half,
        quarter
    };
    /** active. */
    VerticalSynchronizationInterval() noexcept : VerticalSynchronizationInterval (active) {}
    /** The value. */
    explicit VerticalSynchronizationInterval (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** What a GPU buffer is bound as. */
class BufferType : public qel::Enumeration
{
    QEL_OBJECT (BufferType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        array,
        index,
        pixelDownload,
        pixelUpload,
        transformFeedback,
        uniform,
        samplerBuffer
    };
    /** array. */
    BufferType() noexcept : BufferType (array) {}
    /** The value. */
    explicit BufferType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The primitives a draw call assembles. */
class PrimitiveType : public qel::Enumeration
{
    QEL_OBJECT (PrimitiveType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        points,
        lines,
        lineLoop,
        lineStrip,
        linesAdjacency,
        lineStripAdjacency,
        triangles,
        triangleStrip,
        triangleFan,
        trianglesAdjacency,
        triangleStripAdjacency
    };
    /** points. */
    PrimitiveType() noexcept : PrimitiveType (points) {}
    /** The value. */
    explicit PrimitiveType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The integer type of an index buffer. */
class IndexBufferType : public qel::Enumeration
{
    QEL_OBJECT (IndexBufferType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        uint8,
        uint16,
        uint32
    };
    /** uint8. */
    IndexBufferType() noexcept : IndexBufferType (uint8) {}
    /** The value. */
    explicit IndexBufferType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The usage hint of a GPU buffer. */
class BufferUsage : public qel::Enumeration
{
    QEL_OBJECT (BufferUsage, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        streamDraw,
        streamRead,
        streamCopy,
        staticDraw,
        staticRead,
        staticCopy,
        dynamicDraw,
        dynamicRead,
        dynamicCopy
    };
    /** streamDraw. */
    BufferUsage() noexcept : BufferUsage (streamDraw) {}
    /** The value. */
    explicit BufferUsage (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The kind of primitive a geometry produces. */
class GeometryType : public qel::Enumeration
{
    QEL_OBJECT (GeometryType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        points,
        lines,
        linesAdjacency,
        triangles,
        trianglesAdjacency,
        volume
    };
    /** points. */
    GeometryType() noexcept : GeometryType (points) {}
    /** The value. */
    explicit GeometryType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** Which faces are culled. */
class CullingMode : public qel::Enumeration
{
    QEL_OBJECT (CullingMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        none,
        back,
        front
    };
    /** none. */
    CullingMode() noexcept : CullingMode (none) {}
    /** The value. */
    explicit CullingMode (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** The winding of front faces. */
class WindingOrder : public qel::Enumeration
{
    QEL_OBJECT (WindingOrder, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        counterClockwise,
        clockwise
    };
    /** counterClockwise. */
    WindingOrder() noexcept : WindingOrder (counterClockwise) {}
    /** The value. */
    explicit WindingOrder (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** How source and destination combine when blending. */
class BlendingEquation : public qel::Enumeration
{
    QEL_OBJECT (BlendingEquation, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        add,
        subtract,
        reverseSubtract,
        min,
        max
    };
    /** add. */
    BlendingEquation() noexcept : BlendingEquation (add) {}
    /** The value. */
    explicit BlendingEquation (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

/** A factor of the blending equation. */
class BlendingFactor : public qel::Enumeration
{
    QEL_OBJECT (BlendingFactor, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        zero,
        one,
        sourceColor,
        oneMinusSourceColor,
        destinationColor,
        oneMinusDestinationColor,
        sourceAlpha,
        oneMinusSourceAlpha,
        destinationAlpha,
        oneMinusDestinationAlpha,
        constantColor,
        oneMinusConstantColor,
        constantAlpha,
        oneMinusConstantAlpha,
        sourceAlphaSaturate,
        source1Color,
        oneMinusSource1Color,
        source1Alpha,
        oneMinusSource1Alpha
    };
    /** zero. */
    BlendingFactor() noexcept : BlendingFactor (zero) {}
    /** The value. */
    explicit BlendingFactor (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** The value list. */
    static std::vector<qel::EnumerationElement> getElements();
};

using PixelColorSpaceClass = EnumerationMetaClass<PixelColorSpace>;
using PixelSubSamplingClass = EnumerationMetaClass<PixelSubSampling>;
using PixelCompressionClass = EnumerationMetaClass<PixelCompression>;
using TextureWrapModeClass = EnumerationMetaClass<TextureWrapMode>;
using CubeFaceClass = EnumerationMetaClass<CubeFace>;
using PixelTypeClass = EnumerationMetaClass<PixelType>;
using DepthPixelTypeClass = EnumerationMetaClass<DepthPixelType>;
using PixelComponentsClass = EnumerationMetaClass<PixelComponents>;
using RenderTargetTypeClass = EnumerationMetaClass<RenderTargetType>;
using VerticalSynchronizationIntervalClass = EnumerationMetaClass<VerticalSynchronizationInterval>;
using BufferTypeClass = EnumerationMetaClass<BufferType>;
using PrimitiveTypeClass = EnumerationMetaClass<PrimitiveType>;
using IndexBufferTypeClass = EnumerationMetaClass<IndexBufferType>;
using BufferUsageClass = EnumerationMetaClass<BufferUsage>;
using GeometryTypeClass = EnumerationMetaClass<GeometryType>;
using CullingModeClass = EnumerationMetaClass<CullingMode>;
using WindingOrderClass = EnumerationMetaClass<WindingOrder>;
using BlendingEquationClass = EnumerationMetaClass<BlendingEquation>;
using BlendingFactorClass = EnumerationMetaClass<BlendingFactor>;

//==============================================================================
// Conversions between render-target and pixel-format enumerations. Each is a pure function of a
// number; a number outside the listed ones gives the fallback.

/** color → rgb, colorWithAlpha → rgba, grayscale → grayScale, grayscaleWithAlpha →
    grayScaleAndAlpha; rgb otherwise. */
PixelColorSpace::Value toPixelColorSpace (std::int64_t pixelComponents) noexcept;

/** The grey spaces to their components; three-component colour spaces to color; the four-component
    ones (x-padded, yCoCg and depth included) and unknown numbers to colorWithAlpha. */
PixelComponents::Value toPixelComponents (std::int64_t colorSpace) noexcept;

/** clamped8Bits → int8, clamped10Bits → int2_10_10_10, clamped16Bits → int16, hdr16Bits →
    float16, hdr32Bits → float32; int8 otherwise. The clamped types map to signed component types. */
qel::BufferComponentType::Type toBufferComponentType (std::int64_t pixelType) noexcept;

/** int16 → clamped16Bits, int2_10_10_10 → clamped10Bits, float16 → hdr16Bits, float32 →
    hdr32Bits; clamped8Bits for every other component type. */
PixelType::Value toPixelType (std::int64_t componentType) noexcept;

/** clamped16Bits → int16, clamped24Bits → int24, clamped32Bits → int32, hdr32Bits → float32;
    int24 otherwise. */
qel::BufferComponentType::Type toDepthBufferComponentType (std::int64_t depthPixelType) noexcept;

/** int16 → clamped16Bits, int32 → clamped32Bits, float32 → hdr32Bits; clamped24Bits for every
    other component type. */
DepthPixelType::Value toDepthPixelType (std::int64_t componentType) noexcept;

} // namespace graphics
