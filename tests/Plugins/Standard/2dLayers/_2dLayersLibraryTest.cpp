// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "_2dLayersTestSupport.h"

#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"
#include "Plugins/Standard/2dLayers/ReferenceRenderables.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersConverters.h"

#include <FreeImage.h>

namespace _2dLayersLibraryTest
{
using _2dLayersTestSupport::PluginSuite;

// Names come back in the order of getChildLibraries, so comparing the result checks order as well
// as membership. The array holds copies, so a caller may remove children while it walks the names.
juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

TEST_F (PluginSuite, TheRootCreatesItsTwelveChildrenInOrder)
{
    // Adds the plugin only if it is absent, so the test holds whichever tests ran before it.
    auto& root = _2dLayersTestSupport::ensure2dLayersLibrary();
    EXPECT_EQ (root.getName(), "2dLayers");
    EXPECT_EQ (childNames (root), juce::StringArray ({ "Shape", "Gradient", "Helper", "Mask", "Placement", "Isf", "Generator", "RayTraced", "Modifier",
                                                       "Effect", "FileFormat", "ImageFileExporter" }));
    // Compares pointers: the path lookup from the top-level library must reach the very object the
    // root holds, not just one of the same name.
    EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Generator"), root.findChildLibrary ("Generator"));
    juce::StringArray own;
    for (auto* cls : root.getClasses())
        own.add (cls->getName());
    EXPECT_EQ (own, juce::StringArray ({ "LayerGeneratorToLayer", "LayerGeneratorToMask", "LayerGeneratorToVertexMask", "LayerToLayerGenerator",
                                         "LayerGeneratorToCompo", "LayerGeneratorToDocument", "FileToReferencedImageLayerGenerator",
                                         "Color2dBufferToOwnedLayerGenerator", "CubeMapFileToSkyboxRenderable", "ReferenceRenderable", "ReferenceScene" }));
    // Ties the C++ type to its declared class: ReferenceScene is the last name in the list above,
    // so classOf must yield the last entry.
    EXPECT_EQ (qel::classOf<vimor::ReferenceScene>(), root.getClasses().back());
}

TEST_F (PluginSuite, TheReferenceRenderablesAreHiddenFromCreationAndLabelledByTheirReference)
{
    for (const char* name : { "ReferenceRenderable", "ReferenceScene" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // The fallback is true, so a class that lacks the attribute fails here instead of passing
        // by default.
        EXPECT_FALSE (cls->getBoolean ("creatableInteractively", true)) << name;
        EXPECT_EQ (cls->getBaseClass()->getName(), "Renderable") << name;
        vimortest::Held made (cls->createObject (nullptr));
        auto* element = dynamic_cast<vimor::Element*> (made.object);
        ASSERT_NE (element, nullptr) << name;
        auto* referencer = dynamic_cast<vimor::ElementReferencer*> (element->findVariable ("referencer"));
        ASSERT_NE (referencer, nullptr) << name;
        EXPECT_EQ (element->getDefaultLabel(), referencer->toString()) << name;
    }
    auto* scene = qel::findClassByName ("ReferenceScene");
    EXPECT_TRUE (scene->getBoolean ("secret", false));
    EXPECT_EQ (scene->getString ("deprecationMessage", {}), "Referencing scene is still experimental. Import your content instead if possible.");
    // With false as the fallback, this passes both when the attribute is absent and when it is
    // explicitly false.
    EXPECT_FALSE (qel::findClassByName ("ReferenceRenderable")->getBoolean ("secret", false));
}

TEST_F (PluginSuite, TheDescriptionExistsInUsEnglishOnly)
{
    EXPECT_EQ (_2dLayersTestSupport::ensure2dLayersLibrary().getDescription(), "2d Layer Library");
    EXPECT_EQ (vimor::_2dLayersLibrary::getDescription ("us-en"), "2d Layer Library");
    // The code must match exactly: "US-EN" differs only in case and "en" is only a part, yet both
    // give an empty description.
    for (const char* code : { "", "fr-fr", "US-EN", "en" })
        EXPECT_EQ (vimor::_2dLayersLibrary::getDescription (code), "") << code;
}

TEST_F (PluginSuite, UnloadingRemovesTheChildrenInReverseAndEveryClass)
{
    auto& top = qel::getTopLevelLibrary();
    _2dLayersTestSupport::ensure2dLayersLibrary();
    EXPECT_EQ (juce::String (FreeImage_GetFormatFromFIF (FIF_PNG)), "PNG");
    // Collected as strings before the unload, while the tree can still be walked. The walk
    // includes descendants, so the children's classes are checked along with the root's.
    const auto classesBefore = _2dLayersTestSupport::classNamesUnder (*top.findChildLibrary ("2dLayers"));
    vimor::unloadPluginLibraries (top);
    EXPECT_EQ (top.findChildLibrary ("2dLayers"), nullptr);
    for (auto& name : classesBefore)
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    // The lookup by C++ type is checked apart from the lookup by name: both must come back null
    // once the plugin is gone.
    EXPECT_EQ (qel::classOf<vimor::Gradient2d>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Noise2dGradient>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::UniformLayerGenerator>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::GradientLayerGenerator>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::RadialFunctionTexture>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::RadialFunctionLayerGenerator>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::LayerGeneratorToLayer>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::CubeMapFileToSkyboxRenderable>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::ReferenceScene>(), nullptr);
    // SetUpTestSuite runs once per suite, so later tests of this suite that look classes up
    // directly also rely on this call.
    _2dLayersTestSupport::ensure2dLayersLibrary(); // for the suites that follow
    EXPECT_NE (qel::classOf<vimor::UniformLayerGenerator>(), nullptr);
    EXPECT_EQ (juce::String (FreeImage_GetFormatFromFIF (FIF_PNG)), "PNG");
}
/** A child library that writes its name into a log when it is deleted. */
class RecordingLibrary : public qel::Library
{
public:
    RecordingLibrary (const juce::String& libraryName, juce::StringArray& deletions) : name (libraryName), log (deletions) {}
    // The suffix makes an entry differ from the bare name the test expects, for example "Shape
    // (root classes already gone)". The deletion log thus also proves that the root's classes are
    // still declared while its children are deleted.
    ~RecordingLibrary() override { log.add (name + (qel::classOf<vimor::LayerGeneratorToLayer>() == nullptr ? " (root classes already gone)" : "")); }
    juce::String getName() const override { return name; }

private:
    juce::String name;
    // Held by reference and written in the destructor, so the array must outlive the library.
    juce::StringArray& log;
};

TEST_F (PluginSuite, DestroyingTheRootDeletesItsChildrenLastCreatedFirst)
{
    auto& top = qel::getTopLevelLibrary();
    _2dLayersTestSupport::ensure2dLayersLibrary();
    vimor::unloadPluginLibraries (top); // its classes may be declared only once
    // Declared outside the block below because the root's destruction at the end of that block
    // still writes to it.
    juce::StringArray deletions;
    {
        // This root is never added to the top-level library, so the unique_ptr alone decides when
        // it is destroyed.
        std::unique_ptr<vimor::PluginLibrary> root (vimor::create2dLayersPluginLibrary());
        ASSERT_NE (root, nullptr);
        for (const auto& name : childNames (*root))
        {
            root->removeChildLibrary (name);
            root->addChildLibrary (new RecordingLibrary (name, deletions));
        }
        EXPECT_EQ (childNames (*root), juce::StringArray ({ "Shape", "Gradient", "Helper", "Mask", "Placement", "Isf", "Generator", "RayTraced", "Modifier",
                                                            "Effect", "FileFormat", "ImageFileExporter" }));
        EXPECT_EQ (qel::classOf<vimor::UniformLayerGenerator>(), nullptr) << "the replaced Generator child took its classes with it";
    }
    EXPECT_EQ (deletions, juce::StringArray ({ "ImageFileExporter", "FileFormat", "Effect", "Modifier", "RayTraced", "Generator", "Isf", "Placement", "Mask",
                                               "Helper", "Gradient", "Shape" }));
    // Must come after the block: the local root has to be gone before the plugin's classes are
    // declared again.
    _2dLayersTestSupport::ensure2dLayersLibrary(); // for the suites that follow
}
} // namespace _2dLayersLibraryTest
