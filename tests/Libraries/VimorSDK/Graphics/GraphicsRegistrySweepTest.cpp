// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"

#include <cstdio>

namespace graphicsRegistrySweepTest
{
using GraphicsRegistrySweep = sdkgraphicstest::GraphicsTest;

// Lists the classes of one library in the order it holds them, with an asterisk after the abstract
// ones: "Texture*" is abstract, "UniformTexture" is not. The path has to name a registered
// library, as the result is used directly.
juce::String classNames (const char* path)
{
    juce::StringArray names;
    for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    return names.joinIntoString (" ");
}

TEST_F (GraphicsRegistrySweep, LibrariesRegisterTheirClassesInOrder)
{
    // The comparison covers names, order and abstractness at once. Adding, moving or renaming a
    // class, or making it abstract, means changing the matching list here.
    EXPECT_EQ (classNames ("VimorSDK/Graphics"), "BlendingMode GraphicsRenderer* DummyGraphicsRenderer UpdateShaderSourceCodeMessage CustomShaderDynamicVariableVector Transform2d* Homogeneous2dTransform Bilerp2dTransform "
                                                 "FragmentAttributes ColorFragmentOutputAttributes FragmentColorShader* UniformColorizer "
                                                 "ColorAttributesFragmentColorShader TextureFragmentColorShader PipeGraphicsOutput* RasterizedPipeGraphicsOutput* "
                                                 "LocalPipeGraphicsOutput GraphicsStandardResources* BlendingModeTechnique*");
    EXPECT_EQ (classNames ("VimorSDK/Graphics/WrapMode"), "FrameWrapMode FrameWrapModes CoordinateWrapModes");
    EXPECT_EQ (classNames ("VimorSDK/Graphics/Texture"),
               "AlphaInterpreter* IgnoreAlphaInterpreter StraightAlphaInterpreter PremultipliedAlphaInterpreter Texture* LeafTexture* DecoratorTexture* "
               "HelpersTexture SingleComponentTexture* UniformTexture Sampler2dTexture SamplerRectangleTexture ModifyPositionTexture HelpersTextureWithOpacity ApplyMaskTexture "
               "UVTexture ApplyUVMapTexture ExtractedTexture DepthMap* EmptyDepthMap Sampler2dDepthMap DirectionalMap* SamplerCubeDirectionalMap Texture3d* Sampler3dTexture "
               "StereoscopicMerger* BRDFIntegrationMapTexture");

    // The child libraries are compared in order as well, so a child added to or taken from the
    // graphics library shows here even if no class list changes.
    juce::StringArray children;
    for (auto* child : qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Graphics")->getChildLibraries())
        children.add (child->getName());
    EXPECT_EQ (children.joinIntoString (" "), "PixelDecoder PixelEncoder BlendingMode WrapMode Texture Geometry Widget Renderer");
    EXPECT_EQ (classNames ("VimorSDK/Graphics/PixelDecoder"), "DecoderTexture ApplyColorMatrix MuxedUYVY422ToTexture MuxedUYVY422RGBAToTexture MuxedYUYV422ToTexture "
                                                              "Planar3dToTexture Planar4dToTexture YCoCgToTexture BlendFieldsDeinterlacedTexture");
    EXPECT_EQ (classNames ("VimorSDK/Graphics/PixelEncoder"), "EncoderVertexToFragmentAttributes EncoderFragmentShader TextureToMuxedFragmentShader "
                                                              "TextureToPlanar3dFragmentShader TextureToPlanar4dFragmentShader TextureToMuxedYCoCgFragmentShader "
                                                              "TextureToMuxedUYVY422FragmentShader");
    EXPECT_EQ (classNames ("VimorSDK/Graphics/BlendingMode/Technique"),
               "NormalBlendingModeTechnique LinearDodgeBlendingModeTechnique ScreenBlendingModeTechnique MultiplyBlendingModeTechnique "
               "DissolveBlendingModeTechnique DarkenBlendingModeTechnique ColorBurnBlendingModeTechnique LinearBurnBlendingModeTechnique "
               "DarkerColorBlendingModeTechnique LightenBlendingModeTechnique ColorDodgeBlendingModeTechnique LighterColorBlendingModeTechnique "
               "OverlayBlendingModeTechnique SoftLightBlendingModeTechnique HardLightBlendingModeTechnique VividLightBlendingModeTechnique "
               "LinearLightBlendingModeTechnique PinLightBlendingModeTechnique HardMixBlendingModeTechnique DifferenceBlendingModeTechnique "
               "ExclusionBlendingModeTechnique SubtractBlendingModeTechnique DivideBlendingModeTechnique HueBlendingModeTechnique "
               "SaturationBlendingModeTechnique ColorBlendingModeTechnique LuminosityBlendingModeTechnique AlphaBlendingModeTechnique");
    // The origin is a path that starts at the source folder, so moving a shader file changes this
    // attribute.
    EXPECT_EQ (qel::findClassByName ("VividLightBlendingModeTechnique")->getString ("shaderSourceCodeOrigin", {}),
               "src/Libraries/VimorSDK/Graphics/BlendingMode/Technique/VividLightBlendingModeTechnique.kglsl");
}

TEST_F (GraphicsRegistrySweep, AbstractClassesCreateNothingAndTheIncludesAreClassAttributes)
{
    for (const char* name : { "Transform2d", "GraphicsStandardResources", "Texture", "LeafTexture", "DecoratorTexture", "AlphaInterpreter", "DepthMap", "DirectionalMap", "SingleComponentTexture",
                              "Texture3d", "StereoscopicMerger" })
    {
        // The class has to be registered although it is abstract; asking it for an object then
        // gives null and is not an error.
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
    }
    auto* resources = qel::findClassByName ("GraphicsStandardResources");
    // Counts the attributes that the listed files should account for, to be compared with the
    // total on the class.
    int includes = 0;
    for (const char* file : { "Common", "Random", "NoiseCommon", "HSL", "HSLBlending", "CreateReferential", "MatrixUtilities", "QuaternionUtilities", "PBRUtilities",
                              "SdfUtilities" })
    {
        // Each file gives two attributes: for Common these are shaderIncludeCommon with the text
        // and shaderIncludeCommonOrigin with the path.
        const juce::String name = juce::String ("shaderInclude") + file;
        EXPECT_TRUE (resources->getString (name, {}).contains ("#define VIMOR_")) << name;
        EXPECT_EQ (resources->getString (name + "Origin", {}), "src/Libraries/VimorSDK/Graphics/" + juce::String (file) + ".kglsl");
        includes += 2;
    }
    // Ten files with two attributes each make 20. The equality works both ways: an include
    // registered on the class but absent from the list above also fails.
    EXPECT_EQ (resources->getAttributeNamesOfType ((int) qel::State::Type::stringType, "shaderInclude").size(), includes);
    EXPECT_EQ (qel::findClassByName ("UniformTexture")->getString ("shaderSourceCodeOrigin", {}), "src/Libraries/VimorSDK/Graphics/Texture/UniformTexture.kglsl");
    EXPECT_EQ (qel::findClassByName ("Transform2d")->getString ("nameForFriendlyNames", {}), "2dTransform");
    // Despite its name, this class derives directly from Element and not from Texture.
    EXPECT_EQ (qel::findClassByName ("Texture3d")->getBaseClass(), qel::findClassByName ("Element"));
    // The full text with its input and output types is the class's name, so it has to be spelled
    // exactly like this to be found.
    auto* colourFunctions = qel::findClassByName ("Function({input=Percentage,output=ColorWithAlpha})");
    ASSERT_NE (colourFunctions, nullptr);
    EXPECT_TRUE (colourFunctions->isAbstract());
    auto* single = qel::findClassByName ("SingleComponentTexture");
    // The variable's class is compared by identity. It is an owned pointer to the same function
    // class that was looked up above.
    EXPECT_EQ (single->getVariableSignature (single->findVariableIndex ("gradient"))->variableClass, qel::findClassByName ("OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))"));
    EXPECT_EQ (qel::findClassByName ("Texture3d")->getString ("nameForFriendlyNames", {}), "3dTexture");
}

TEST_F (GraphicsRegistrySweep, ConcreteClassesInstantiateAndTheirDefaultsSurviveTextAndBinaryRoundTrips)
{
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().findLibraryByPath ("VimorSDK/Graphics")->collectClasses (qel::classOf<qel::Object>(), true, classes);
    // A lower bound, so that a collection that came back empty or nearly so cannot pass by leaving
    // the loop with little to check.
    EXPECT_GE (classes.size(), 14u);
    for (auto* cls : classes)
    {
        vimortest::Held object (cls->createObject (nullptr));
        // A class that cannot create an object fails here, so the collected classes all have to be
        // concrete.
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // The object must report exactly the class that created it, not one of its bases.
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();

        // The default object is both the source of the saved state and the standard that the
        // loaded objects are compared with.
        auto* prototype = cls->getDefaultObject();
        auto state = qel::saveObjectToState (*prototype, false);
        juce::String errors;
        // The context reports into errors, which both trips share. It is checked once at the end,
        // so a problem fails the class even if the loaded objects compare equal.
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // The last argument tells the stream not to copy the data: it reads straight from binary,
        // which has to stay alive and unchanged until reading is done.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;
        // Loading takes a shared state, so the one read from binary is wrapped in a shared copy.
        // Both trips then go through the same loading and comparison.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held loaded (qel::createObjectFromState (context, copy, qel::importDiscardsOutdated, nullptr));
            ASSERT_NE (loaded.object, nullptr) << cls->getName() << errors;
            // Equality with the default object shows that no default was lost or changed on the
            // way; the saved text is printed to show which one.
            EXPECT_TRUE (loaded.object->equals (*prototype)) << cls->getName() << "\n"
                                                             << qel::toText (*state);
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}
/** Removes the graphics component and adds it again; the problems met, joined, or empty. */
juce::String removeAndRestoreTheLibrary()
{
    juce::StringArray problems;
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    // The names come from the graphics library itself and from several of its children, so a child
    // that is skipped on removal or on return is noticed.
    const char* const names[] = { "Transform2d", "FrameWrapMode", "UniformTexture", "PlaneGeometry", "VertexModifier", "GraphicsRendererGlobals" };
    // Checked before the removal, because a class that was never there would pass the next check
    // without proving anything.
    for (auto* name : names)
        if (qel::findClassByName (name) == nullptr)
            problems.add ("class missing before: " + juce::String (name));
    sdk->removeChildLibrary ("Graphics");
    for (auto* name : names)
        if (qel::findClassByName (name) != nullptr)
            problems.add ("class left: " + juce::String (name));
    // The typed handles are checked apart from the names: a handle could go on pointing at a
    // removed class that the lookup by name no longer finds.
    if (qel::classOf<vimor::Transform2d>() != nullptr || qel::classOf<vimor::Geometry>() != nullptr)
        problems.add ("a class handle is left");
    sdkgraphicstest::ensureGraphicsLibrary();
    // Geometry has to come back as a child of the graphics library, not directly under the SDK
    // library.
    if (sdk->findChildLibrary ("Geometry") != nullptr)
        problems.add ("a geometry component of its own");
    for (auto* name : names)
        if (qel::findClassByName (name) == nullptr)
            problems.add ("class missing: " + juce::String (name));
    // The result is empty if nothing went wrong, and the caller turns that into its exit code.
    return problems.joinIntoString ("; ");
}

// Every class initialised moves the class revision on; the shared empty map outlives such moves and
// is made again only when its own class is (a new map each time was never released).
TEST_F (GraphicsRegistrySweep, TheSharedEmptyDepthMapOutlivesOtherClassesBeingMade)
{
    // Keeps the address, since what matters is that the very same object comes back and not just
    // an equal one.
    auto* first = &vimor::EmptyDepthMap::getShared();
    EXPECT_EQ (first->getClass(), qel::classOf<vimor::EmptyDepthMap>());
    for (int i = 0; i < 3; ++i)
    {
        // Moves the revision on directly, as making another class would, but without registering
        // any. Three rounds show that the map survives repeated moves.
        qel::advanceClassRevision();
        EXPECT_EQ (&vimor::EmptyDepthMap::getShared(), first);
    }
}

TEST_F (GraphicsRegistrySweep, RemovingTheLibraryForgetsTheClassesOfItsChildrenToo)
{
    // A process of its own: the classes of other libraries deriving from graphics classes would
    // keep their removed base classes in this one.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // In the threadsafe style the test binary is started again for this block, so the removal
    // cannot touch the classes of the parent process. Problems go to stderr, where they show up in
    // the failure report, and give exit code 1; none gives 0. The _Exit call skips destructors and
    // exit handlers, so nothing is torn down after the library was removed and restored. It need
    // not flush streams either, hence the explicit flush.
    EXPECT_EXIT (
        {
            const auto problems = removeAndRestoreTheLibrary();
            std::fputs (problems.toRawUTF8(), stderr);
            std::fflush (stderr);
            std::_Exit (problems.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
} // namespace graphicsRegistrySweepTest
