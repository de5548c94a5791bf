// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsCardChoice.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"
#include "Libraries/Graphics/Type/TypeConverters.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"

namespace graphics
{
namespace
{
// Registers the graphics value types with the reflection framework when the library object is
// constructed, and takes them out again when it is destroyed. Each declaration ties a C++ type to
// a name, and a class also to the name of its base, so these texts must match the names used by
// other declarations. The destructor walks the registered classes backwards, so that a type goes
// before the ones it builds on. This pointer is state of the process, not of one library object:
// the constructor sets it, the destructor clears it and getVector3dGenerator reads it.
Vector3dClassGenerator* vector3dGenerator = nullptr;
} // namespace

// Order matters: a class of this library that serves as a base or converter target is declared
// before the line that names it. Bases not declared here, such as Real, NameableObject and
// MemoryBuffer, must already be known to the framework. A new type belongs after everything its
// own declaration names; the destructor then follows the new order without an edit.
GraphicsTypeLibrary::GraphicsTypeLibrary()
{
    qel::declareClass<GammaValue> (*this, "GammaValue", "Real");
    declareEnumeration<PixelColorSpace> (*this, "PixelColorSpace");
    declareEnumeration<PixelSubSampling> (*this, "PixelSubSampling");
    declareEnumeration<PixelCompression> (*this, "PixelCompression");
    qel::declareClass<PixelFormat> (*this, "PixelFormat", "Object");
    declareEnumeration<TextureWrapMode> (*this, "TextureWrapMode");
    qel::declareClass<SamplingParameters> (*this, "SamplingParameters", "Object");
    declareEnumeration<CubeFace> (*this, "CubeFace");
    declareEnumeration<PixelType> (*this, "PixelType");
    declareEnumeration<DepthPixelType> (*this, "DepthPixelType");
    declareEnumeration<PixelComponents> (*this, "PixelComponents");
    declareEnumeration<RenderTargetType> (*this, "RenderTargetType");
    // Abstract, as the common base that the next two declarations refer to by name; it has to
    // precede them.
    qel::declareClass<RenderTargetParameters> (*this, "RenderTargetParameters", "Object", { .isAbstract = true });
    qel::declareClass<ColorRenderTargetParameters> (*this, "ColorRenderTargetParameters", "RenderTargetParameters");
    qel::declareClass<DepthRenderTargetParameters> (*this, "DepthRenderTargetParameters", "RenderTargetParameters");
    qel::declareClass<MultiSamplingQuality> (*this, "MultiSamplingQuality", "StrictlyPositiveInteger");
    qel::declareClass<FrameBufferParameters> (*this, "FrameBufferParameters", "Object");
    qel::declareClass<GraphicsDeviceParameters> (*this, "GraphicsDeviceParameters", "Object");
    declareEnumeration<VerticalSynchronizationInterval> (*this, "VerticalSynchronizationInterval");
    qel::declareClass<GraphicsCardChoice> (*this, "GraphicsCardChoice", "ConfigurableString");
    // Its declareVariables names GraphicsCardChoice, VerticalSynchronizationInterval and
    // GraphicsDeviceParameters, which are all declared just above; keep it after them.
    qel::declareClass<GraphicsWindowConfiguration> (*this, "GraphicsWindowConfiguration", "NameableObject");
    qel::declareClass<GraphicsContextConfiguration> (*this, "GraphicsContextConfiguration", "Object");
    declareEnumeration<BufferType> (*this, "BufferType");
    declareEnumeration<PrimitiveType> (*this, "PrimitiveType");
    declareEnumeration<IndexBufferType> (*this, "IndexBufferType");
    declareEnumeration<BufferUsage> (*this, "BufferUsage");
    declareEnumeration<GeometryType> (*this, "GeometryType");
    declareEnumeration<CullingMode> (*this, "CullingMode");
    declareEnumeration<WindingOrder> (*this, "WindingOrder");
    declareEnumeration<BlendingEquation> (*this, "BlendingEquation");
    declareEnumeration<BlendingFactor> (*this, "BlendingFactor");
    qel::declareClass<IVector2d> (*this, "IVector2d", "Object");
    qel::declareClass<IVector3d> (*this, "IVector3d", "Object");
    qel::declareClass<IVector4d> (*this, "IVector4d", "Object");
    qel::declareClass<Vector2d> (*this, "Vector2d", "Object");
    qel::declareClass<Vector3d> (*this, "Vector3d", "Object");
    // The generator shares the name "Vector3d" with the class declared just before it, yet is
    // registered separately, so taking both out needs two calls: removeClassGenerator by name and
    // removeClass by pointer.
    vector3dGenerator = new Vector3dClassGenerator();
    declareClassGenerator (*this, "Vector3d", vector3dGenerator);
    qel::declareClass<Vector4d> (*this, "Vector4d", "Object");
    qel::declareClass<Matrix3d> (*this, "Matrix3d", "Object");
    qel::declareClass<Matrix4d> (*this, "Matrix4d", "Object");
    qel::declareClass<Vector2Buffer> (*this, "Vector2Buffer", "MemoryBuffer");
    qel::declareClass<Vector3Buffer> (*this, "Vector3Buffer", "MemoryBuffer");
    qel::declareClass<Vector4Buffer> (*this, "Vector4Buffer", "MemoryBuffer");
    // From here on the base is a parameterised name that picks the Converter for one source and
    // target pair. The target vectors are declared above, so on destruction the converters go
    // first.
    qel::declareClass<PixelSizeToIVector2d> (*this, "PixelSizeToIVector2d", "Converter({source=PixelSize, target=IVector2d})");
    qel::declareClass<AngleToVector2d> (*this, "AngleToVector2d", "Converter({source=Angle, target=Vector2d})");
    qel::declareClass<ColorToVector3d> (*this, "ColorToVector3d", "Converter({source=Color, target=Vector3d})");
    qel::declareClass<ColorWithAlphaToVector4d> (*this, "ColorWithAlphaToVector4d", "Converter({source=ColorWithAlpha, target=Vector4d})");
    qel::declareClass<GammaCorrectionToVector3d> (*this, "GammaCorrectionToVector3d", "Converter({source=GammaCorrection, target=Vector3d})");
}

// Takes the class list once, before the first removal, and works from its back. For the stretch
// Vector3d, generator, Vector4d this gives the removals Vector4d, generator, Vector3d.
GraphicsTypeLibrary::~GraphicsTypeLibrary()
{
    // Exact reverse of declaration; the generator sits between Vector4d and Vector3d.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // Must be tested before removeClass, which clears the class's meta-class pointer:
        // afterwards the comparison would not match and the generator would stay registered.
        if (*it == Vector3d::staticMetaClass)
        {
            removeClassGenerator ("Vector3d");
            vector3dGenerator = nullptr;
        }
        removeClass (*it);
    }
}

juce::String GraphicsTypeLibrary::getName() const
{
    return "Type";
}

// Gives a plain pointer without passing on ownership. Callers must check it for null and must not
// keep it beyond the library's destruction.
Vector3dClassGenerator* GraphicsTypeLibrary::getVector3dGenerator() noexcept
{
    return vector3dGenerator;
}

} // namespace graphics
