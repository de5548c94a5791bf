// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Shader/ShaderSourceCode.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/GraphicsTypeLibrary.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"
#include "Libraries/Graphics/Type/TypeConverters.h"
#include "Libraries/Graphics/Type/VectorBuffers.h"

#include <functional>

namespace graphicsLibrariesTest
{
using GraphicsLibraries = graphicstest::GraphicsTest;

// Checks which classes the Type, Buffer and Context libraries register, in what order, with which
// base class, and what becomes of them when the libraries are removed. Three tests write a
// library's expected content as a list of Entry values and hand it to expectEntries, which
// compares it with the registered classes position by position. The last test removes the
// libraries, looks the classes up again and then restores them. They all work on libraries
// registered under one top-level library, so a test that removes them has to put them back.
struct Entry
{
    const char* name;
    // The base class's registered name. For a template instance this is the whole expression with
    // its arguments, as in the converter entries.
    const char* base;
    bool isAbstract;
};

// Both sides are turned into text of one form, such as "RenderTargetParameters : Object
// (abstract)", so a single comparison covers name, base and abstractness and a failure prints all
// three.
void expectEntries (const qel::Library& library, const std::vector<Entry>& expected)
{
    std::vector<std::string> actual;
    // A class without a base leaves the part after the colon empty instead of dereferencing null.
    // The marker at the end has to be spelled exactly as in the wanted text below.
    for (auto* cls : library.getClasses())
        actual.push_back (cls->getName().toStdString() + " : " + (cls->getBaseClass() != nullptr ? cls->getBaseClass()->getName().toStdString() : std::string()) + (cls->isAbstract() ? " (abstract)" : ""));
    std::vector<std::string> wanted;
    for (const auto& entry : expected)
        wanted.push_back (std::string (entry.name) + " : " + entry.base + (entry.isAbstract ? " (abstract)" : ""));
    // Equal sizes make the shared index below valid for both vectors. A failure here leaves only
    // this function; the test that called it goes on with its next line.
    ASSERT_EQ (actual.size(), wanted.size()) << library.getName();
    // Order counts. A class that is registered twice or left out is already caught by the size,
    // while one that moved fails at each position it shifted, and the index in the message shows
    // where that begins.
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ (actual[i], wanted[i]) << library.getName() << " entry " << i;
}

// Covers the classes and the one class generator of the Type library. A class added to the library
// needs its entry here at the position where it is registered, and the total at the end has to
// grow with it.
TEST_F (GraphicsLibraries, TypeLibraryRegistersItsEntriesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Type");
    // Has to be an assertion, because the library is dereferenced right below.
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getDescription(), "");
    // RenderTargetParameters stands before the two classes that derive from it. The other bases in
    // this list are not entries of this library.
    expectEntries (*library, {
                                 { "GammaValue", "Real", false },
                                 { "PixelColorSpace", "Enumeration", false },
                                 { "PixelSubSampling", "Enumeration", false },
                                 { "PixelCompression", "Enumeration", false },
                                 { "PixelFormat", "Object", false },
                                 { "TextureWrapMode", "Enumeration", false },
                                 { "SamplingParameters", "Object", false },
                                 { "CubeFace", "Enumeration", false },
                                 { "PixelType", "Enumeration", false },
                                 { "DepthPixelType", "Enumeration", false },
                                 { "PixelComponents", "Enumeration", false },
                                 { "RenderTargetType", "Enumeration", false },
                                 { "RenderTargetParameters", "Object", true },
                                 { "ColorRenderTargetParameters", "RenderTargetParameters", false },
                                 { "DepthRenderTargetParameters", "RenderTargetParameters", false },
                                 { "MultiSamplingQuality", "StrictlyPositiveInteger", false },
                                 { "FrameBufferParameters", "Object", false },
                                 { "GraphicsDeviceParameters", "Object", false },
                                 { "VerticalSynchronizationInterval", "Enumeration", false },
                                 { "GraphicsCardChoice", "ConfigurableString", false },
                                 { "GraphicsWindowConfiguration", "NameableObject", false },
                                 { "GraphicsContextConfiguration", "Object", false },
                                 { "BufferType", "Enumeration", false },
                                 { "PrimitiveType", "Enumeration", false },
                                 { "IndexBufferType", "Enumeration", false },
                                 { "BufferUsage", "Enumeration", false },
                                 { "GeometryType", "Enumeration", false },
                                 { "CullingMode", "Enumeration", false },
                                 { "WindingOrder", "Enumeration", false },
                                 { "BlendingEquation", "Enumeration", false },
                                 { "BlendingFactor", "Enumeration", false },
                                 { "IVector2d", "Object", false },
                                 { "IVector3d", "Object", false },
                                 { "IVector4d", "Object", false },
                                 { "Vector2d", "Object", false },
                                 { "Vector3d", "Object", false },
                                 { "Vector4d", "Object", false },
                                 { "Matrix3d", "Object", false },
                                 { "Matrix4d", "Object", false },
                                 { "Vector2Buffer", "MemoryBuffer", false },
                                 { "Vector3Buffer", "MemoryBuffer", false },
                                 { "Vector4Buffer", "MemoryBuffer", false },
                                 { "PixelSizeToIVector2d", "Converter({source = PixelSize, target = IVector2d})", false },
                                 { "AngleToVector2d", "Converter({source = Angle, target = Vector2d})", false },
                                 { "ColorToVector3d", "Converter({source = Color, target = Vector3d})", false },
                                 { "ColorWithAlphaToVector4d", "Converter({source = ColorWithAlpha, target = Vector4d})", false },
                                 { "GammaCorrectionToVector3d", "Converter({source = GammaCorrection, target = Vector3d})", false },
                             });
    // With the generator "Vector3d" between Vector3d and Vector4d: 48 entries.
    ASSERT_EQ (library->getClassGenerators().size(), 1u);
    // The generator has the same name as the plain class Vector3d in the list above; the two are
    // told apart by the collection they are in.
    EXPECT_EQ (library->getClassGenerators()[0]->getName(), "Vector3d");
    // 47 listed classes and 1 generator make 48.
    EXPECT_EQ (library->getClasses().size() + library->getClassGenerators().size(), 48u);
}

// The title's order can be checked only within the class list: the child library is held in a
// separate collection and is looked at on its own.
TEST_F (GraphicsLibraries, BufferLibraryRegistersTwentyClassesThenTheJuceImageLibrary)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Buffer");
    ASSERT_NE (library, nullptr);
    // Within this list too a base comes before its derived classes: ColorBuffer, then
    // Color2dBuffer, then OwnedColor2dBuffer. The pixel buffers are all abstract here, while the
    // samplers other than their common base can be created.
    expectEntries (*library, {
                                 { "ColorBuffer", "NameableObject", true },
                                 { "Color2dBuffer", "ColorBuffer", true },
                                 { "OwnedColor2dBuffer", "Color2dBuffer", false },
                                 { "Color3dBuffer", "ColorBuffer", true },
                                 { "OwnedColor3dBuffer", "Color3dBuffer", false },
                                 { "PixelBuffer", "NameableObject", true },
                                 { "Pixel1dBuffer", "PixelBuffer", true },
                                 { "Pixel2dBuffer", "PixelBuffer", true },
                                 { "Pixel3dBuffer", "PixelBuffer", true },
                                 { "Pixel2dBufferArray", "PixelBuffer", true },
                                 { "PixelCubeMapBuffer", "PixelBuffer", true },
                                 { "PixelRectangleBuffer", "PixelBuffer", true },
                                 { "SamplerPixelBuffer", "Object", true },
                                 { "Sampler1d", "SamplerPixelBuffer", false },
                                 { "Sampler2d", "SamplerPixelBuffer", false },
                                 { "SamplerRectangle", "SamplerPixelBuffer", false },
                                 { "Sampler3d", "SamplerPixelBuffer", false },
                                 { "SamplerCube", "SamplerPixelBuffer", false },
                                 { "Sampler2dArray", "SamplerPixelBuffer", false },
                                 { "FrameBuffer", "NameableObject", true },
                             });
    // Requires exactly one child, which also makes the access to element 0 valid.
    ASSERT_EQ (library->getChildLibraries().size(), 1u);
    auto* child = library->getChildLibraries()[0];
    EXPECT_EQ (child->getName(), "Color2dBuffer");
    // The child library has the name of a class, Color2dBuffer, and that class, registered in the
    // parent library, is the base of its single entry.
    expectEntries (*child, { { "JuceImageColor2dBuffer", "Color2dBuffer", true } });

    // The lookup result is used without a null check. It relies on the class being registered,
    // which the list above expects but doesn't enforce by ending the test.
    auto* color2d = qel::findClassByName ("Color2dBuffer");
    // The friendly name is a separate string attribute, so it can differ from the registered name
    // that lookups use. The second argument is an empty fallback, which would make a missing
    // attribute fail the comparison.
    EXPECT_EQ (color2d->getString ("friendlyName", {}), "Image");
    EXPECT_EQ (qel::findClassByName ("Color3dBuffer")->getString ("friendlyName", {}), "3D Image");
}

// The three shader classes and the context are registered as abstract, while the card's properties
// and the source code are concrete.
TEST_F (GraphicsLibraries, ContextLibraryRegistersItsSixClassesInOrder)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Context");
    ASSERT_NE (library, nullptr);
    expectEntries (*library, {
                                 { "VertexShader", "Object", true },
                                 { "GeometryShader", "Object", true },
                                 { "FragmentShader", "Object", true },
                                 { "GraphicsCardProperties", "Object", false },
                                 { "GraphicsContext", "Object", true },
                                 { "ShaderSourceCode", "SourceCode", false },
                             });
    auto* context = qel::findClassByName ("GraphicsContext");
    // Exactly one variable is expected, so adding another to the class fails here, before the
    // checks on index 0.
    ASSERT_EQ (context->getNumVariableSignatures(), 1);
    EXPECT_EQ (context->getVariableSignature (0)->name, "cardProperties");
    // Compares the class pointers themselves, not their names: the variable's type has to be the
    // very object that the lookup by name returns.
    EXPECT_EQ (context->getVariableSignature (0)->variableClass, qel::findClassByName ("GraphicsCardProperties"));
}

// Follows the classes through one full cycle of loaded, removed and loaded again. The checks from
// the removal on don't end the test when they fail, so the restoring call is still reached and
// tests that run later in the same process find their libraries.
TEST_F (GraphicsLibraries, TemplateExpressionsResolveOnlyWhileLoaded)
{
    // The argument is an abstract class of the Type library, which is enough for the expression to
    // resolve. No element has to be created for that.
    EXPECT_NE (qel::findClassByName ("OwnedVector(RenderTargetParameters)"), nullptr);
    // An expression with an argument, unlike the plain name Vector3d, which is a class in its own
    // right.
    EXPECT_NE (qel::findClassByName ("Vector3d(Real)"), nullptr);
    auto* abstractTarget = qel::findClassByName ("RenderTargetParameters");
    // This assertion may end the test early without harm to the others, because nothing has been
    // removed yet.
    ASSERT_NE (abstractTarget, nullptr);
    // Creating an object of an abstract class gives null, which a caller has to expect from any
    // class whose isAbstract() is true.
    EXPECT_EQ (abstractTarget->createObject (nullptr), nullptr);

    // Every static accessor of the registered classes, read after unloading.
    const std::vector<std::function<qel::Class*()>> accessors = {
        [] { return qel::classOf<graphics::GammaValue>(); },
        [] { return qel::classOf<graphics::PixelColorSpace>(); },
        [] { return qel::classOf<graphics::PixelSubSampling>(); },
        [] { return qel::classOf<graphics::PixelCompression>(); },
        [] { return qel::classOf<graphics::PixelFormat>(); },
        [] { return qel::classOf<graphics::TextureWrapMode>(); },
        [] { return qel::classOf<graphics::SamplingParameters>(); },
        [] { return qel::classOf<graphics::CubeFace>(); },
        [] { return qel::classOf<graphics::PixelType>(); },
        [] { return qel::classOf<graphics::DepthPixelType>(); },
        [] { return qel::classOf<graphics::PixelComponents>(); },
        [] { return qel::classOf<graphics::RenderTargetType>(); },
        [] { return qel::classOf<graphics::RenderTargetParameters>(); },
        [] { return qel::classOf<graphics::ColorRenderTargetParameters>(); },
        [] { return qel::classOf<graphics::DepthRenderTargetParameters>(); },
        [] { return qel::classOf<graphics::MultiSamplingQuality>(); },
        [] { return qel::classOf<graphics::FrameBufferParameters>(); },
        [] { return qel::classOf<graphics::GraphicsDeviceParameters>(); },
        [] { return qel::classOf<graphics::VerticalSynchronizationInterval>(); },
        [] { return qel::classOf<graphics::GraphicsCardChoice>(); },
        [] { return qel::classOf<graphics::GraphicsWindowConfiguration>(); },
        [] { return qel::classOf<graphics::GraphicsContextConfiguration>(); },
        [] { return qel::classOf<graphics::BufferType>(); },
        [] { return qel::classOf<graphics::PrimitiveType>(); },
        [] { return qel::classOf<graphics::IndexBufferType>(); },
        [] { return qel::classOf<graphics::BufferUsage>(); },
        [] { return qel::classOf<graphics::GeometryType>(); },
        [] { return qel::classOf<graphics::CullingMode>(); },
        [] { return qel::classOf<graphics::WindingOrder>(); },
        [] { return qel::classOf<graphics::BlendingEquation>(); },
        [] { return qel::classOf<graphics::BlendingFactor>(); },
        [] { return qel::classOf<graphics::IVector2d>(); },
        [] { return qel::classOf<graphics::IVector3d>(); },
        [] { return qel::classOf<graphics::IVector4d>(); },
        [] { return qel::classOf<graphics::Vector2d>(); },
        [] { return qel::classOf<graphics::Vector3d>(); },
        [] { return qel::classOf<graphics::Vector4d>(); },
        [] { return qel::classOf<graphics::Matrix3d>(); },
        [] { return qel::classOf<graphics::Matrix4d>(); },
        [] { return qel::classOf<graphics::Vector2Buffer>(); },
        [] { return qel::classOf<graphics::Vector3Buffer>(); },
        [] { return qel::classOf<graphics::Vector4Buffer>(); },
        [] { return qel::classOf<graphics::PixelSizeToIVector2d>(); },
        [] { return qel::classOf<graphics::AngleToVector2d>(); },
        [] { return qel::classOf<graphics::ColorToVector3d>(); },
        [] { return qel::classOf<graphics::ColorWithAlphaToVector4d>(); },
        [] { return qel::classOf<graphics::GammaCorrectionToVector3d>(); },
        [] { return qel::classOf<graphics::ColorBuffer>(); },
        [] { return qel::classOf<graphics::Color2dBuffer>(); },
        [] { return qel::classOf<graphics::OwnedColor2dBuffer>(); },
        [] { return qel::classOf<graphics::Color3dBuffer>(); },
        [] { return qel::classOf<graphics::OwnedColor3dBuffer>(); },
        [] { return qel::classOf<graphics::PixelBuffer>(); },
        [] { return qel::classOf<graphics::Pixel1dBuffer>(); },
        [] { return qel::classOf<graphics::Pixel2dBuffer>(); },
        [] { return qel::classOf<graphics::Pixel3dBuffer>(); },
        [] { return qel::classOf<graphics::Pixel2dBufferArray>(); },
        [] { return qel::classOf<graphics::PixelCubeMapBuffer>(); },
        [] { return qel::classOf<graphics::PixelRectangleBuffer>(); },
        [] { return qel::classOf<graphics::SamplerPixelBuffer>(); },
        [] { return qel::classOf<graphics::Sampler1d>(); },
        [] { return qel::classOf<graphics::Sampler2d>(); },
        [] { return qel::classOf<graphics::SamplerRectangle>(); },
        [] { return qel::classOf<graphics::Sampler3d>(); },
        [] { return qel::classOf<graphics::SamplerCube>(); },
        [] { return qel::classOf<graphics::Sampler2dArray>(); },
        [] { return qel::classOf<graphics::FrameBuffer>(); },
        [] { return qel::classOf<graphics::JuceImageColor2dBuffer>(); },
        [] { return qel::classOf<graphics::VertexShader>(); },
        [] { return qel::classOf<graphics::GeometryShader>(); },
        [] { return qel::classOf<graphics::FragmentShader>(); },
        [] { return qel::classOf<graphics::GraphicsCardProperties>(); },
        [] { return qel::classOf<graphics::GraphicsContext>(); },
        [] { return qel::classOf<graphics::ShaderSourceCode>(); },
    };
    // Without this first pass the null checks after the removal would prove little, since an
    // accessor that never returned a class would satisfy them too. The printed number is the
    // zero-based position in the list above.
    for (size_t i = 0; i < accessors.size(); ++i)
        EXPECT_NE (accessors[i](), nullptr) << i;

    // From here until the libraries are restored, class pointers taken earlier, such as
    // abstractTarget, must not be used.
    graphicstest::removeGraphicsLibraries();
    // classOf has to give null after the removal, so that code asking for a class too late gets a
    // value it can test and not the address of a class that is gone.
    for (size_t i = 0; i < accessors.size(); ++i)
        EXPECT_EQ (accessors[i](), nullptr) << i;
    // The generator has its own static accessor, which is not in the list and has to be cleared
    // too.
    EXPECT_EQ (graphics::GraphicsTypeLibrary::getVector3dGenerator(), nullptr);
    // The instance depends on a class that was just removed. The lookup resolved this same
    // expression earlier in the test, so null here also shows that the earlier result isn't handed
    // out again.
    EXPECT_EQ (qel::findClassByName ("OwnedVector(RenderTargetParameters)"), nullptr);
    EXPECT_EQ (qel::findClassByName ("Vector3d(Real)"), nullptr);
    // A plain name has to fail as well, not just an expression with arguments.
    EXPECT_EQ (qel::findClassByName ("PixelFormat"), nullptr);

    graphicstest::ensureGraphicsLibraries();
    // Resolving the expression again needs the generator to be back, so this shows that a second
    // registration in one process works after a removal.
    EXPECT_NE (qel::findClassByName ("Vector3d(Real)"), nullptr);
}

} // namespace graphicsLibrariesTest
