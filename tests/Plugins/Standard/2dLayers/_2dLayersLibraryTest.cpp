// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "_2dLayersTestSupport.h"

#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"

#include <FreeImage.h>

namespace _2dLayersLibraryTest
{
using _2dLayersTestSupport::PluginSuite;

juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

TEST_F (PluginSuite, TheRootCreatesItsTwelveChildrenInOrder)
{
    auto& root = _2dLayersTestSupport::ensure2dLayersLibrary();
    EXPECT_EQ (root.getName(), "2dLayers");
    EXPECT_EQ (childNames (root), juce::StringArray ({ "Shape", "Gradient", "Helper", "Mask", "Placement", "Isf", "Generator", "RayTraced", "Modifier",
                                                       "Effect", "FileFormat", "ImageFileExporter" }));
    EXPECT_EQ (qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Generator"), root.findChildLibrary ("Generator"));
}

TEST_F (PluginSuite, TheDescriptionExistsInUsEnglishOnly)
{
    EXPECT_EQ (_2dLayersTestSupport::ensure2dLayersLibrary().getDescription(), "2d Layer Library");
    EXPECT_EQ (vimor::_2dLayersLibrary::getDescription ("us-en"), "2d Layer Library");
    for (const char* code : { "", "fr-fr", "US-EN", "en" })
        EXPECT_EQ (vimor::_2dLayersLibrary::getDescription (code), "") << code;
}

TEST_F (PluginSuite, UnloadingRemovesTheChildrenInReverseAndEveryClass)
{
    auto& top = qel::getTopLevelLibrary();
    _2dLayersTestSupport::ensure2dLayersLibrary();
    EXPECT_EQ (juce::String (FreeImage_GetFormatFromFIF (FIF_PNG)), "PNG");
    const auto classesBefore = _2dLayersTestSupport::classNamesUnder (*top.findChildLibrary ("2dLayers"));
    vimor::unloadPluginLibraries (top);
    EXPECT_EQ (top.findChildLibrary ("2dLayers"), nullptr);
    for (auto& name : classesBefore)
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::classOf<vimor::Gradient2d>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::Noise2dGradient>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::UniformLayerGenerator>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::GradientLayerGenerator>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::RadialFunctionTexture>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::RadialFunctionLayerGenerator>(), nullptr);
    _2dLayersTestSupport::ensure2dLayersLibrary(); // for the suites that follow
    EXPECT_NE (qel::classOf<vimor::UniformLayerGenerator>(), nullptr);
    EXPECT_EQ (juce::String (FreeImage_GetFormatFromFIF (FIF_PNG)), "PNG");
}
/** A child library that writes its name into a log when it is deleted. */
class RecordingLibrary : public qel::Library
{
public:
    RecordingLibrary (const juce::String& libraryName, juce::StringArray& deletions) : name (libraryName), log (deletions) {}
    ~RecordingLibrary() override { log.add (name); }
    juce::String getName() const override { return name; }

private:
    juce::String name;
    juce::StringArray& log;
};

TEST_F (PluginSuite, DestroyingTheRootDeletesItsChildrenLastCreatedFirst)
{
    auto& top = qel::getTopLevelLibrary();
    _2dLayersTestSupport::ensure2dLayersLibrary();
    vimor::unloadPluginLibraries (top); // its classes may be declared only once
    juce::StringArray deletions;
    {
        std::unique_ptr<vimor::PluginLibrary> root (vimor::create2dLayersPluginLibrary());
        ASSERT_NE (root, nullptr);
        for (const char* name : vimor::_2dLayersLibrary::childLibraryNames)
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
    _2dLayersTestSupport::ensure2dLayersLibrary(); // for the suites that follow
}
} // namespace _2dLayersLibraryTest
