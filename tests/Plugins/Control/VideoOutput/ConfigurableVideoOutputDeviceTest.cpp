// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/Value/Enumeration.h"
#include "Plugins/Control/VideoOutput/ConfigurableVideoOutputDevice.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"

namespace configurableVideoOutputDeviceTest
{
/** An output offering 60 and 50 Hz, with two resolutions at 60 Hz and one at 50 Hz. */
class TestConfigurableOutput : public vimor::ConfigurableVideoOutputDevice
{
    QEL_OBJECT (TestConfigurableOutput, vimor::ConfigurableVideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
    // The caller's set sorts the values, so the order of insertion is lost: 60 then 50 goes in and
    // the choices come out as 50, 60.
    void listFrequencies (std::set<double>& frequencies) override { frequencies.insert ({ 60.0, 50.0 }); }
    void listResolutions (double frequency, std::vector<glm::ivec2>& resolutions) override
    {
        // Exact comparison works because 50 and 60 have exact double values and the text form the
        // tests set parses back to them. Another frequency adds nothing, which leaves the list
        // empty.
        if (frequency == 60.0)
            resolutions.insert (resolutions.end(), { { 1920, 1080 }, { 1366, 768 } });
        else if (frequency == 50.0)
            resolutions.push_back ({ 1280, 1024 });
    }
};

// Registers the test output by class name, with its base class given as a string, so renaming the
// base in C++ does not reach this declaration.
class ConfigurableOutputTestLibrary : public qel::Library
{
public:
    ConfigurableOutputTestLibrary() { qel::declareClass<TestConfigurableOutput> (*this, "TestConfigurableOutput", "ConfigurableVideoOutputDevice"); }
    juce::String getName() const override { return "ConfigurableOutputTests"; }
};

class ConfigurableOutputs : public elementTestSupport::ElementSuite
{
protected:
    static void SetUpTestSuite()
    {
        ElementSuite::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library is shared by the suites of one process and nothing here removes
        // what is added, so a library is added just when its name is not found.
        if (top.findChildLibrary ("VideoOutput") == nullptr)
            top.addChildLibrary (new vimor::ControlVideoOutputLibrary());
        if (top.findChildLibrary ("ConfigurableOutputTests") == nullptr)
            top.addChildLibrary (new ConfigurableOutputTestLibrary());
    }

    static std::vector<juce::String> choicesOf (const qel::ConfigurableString& choice)
    {
        std::vector<juce::String> choices;
        choice.getChoices (choices);
        return choices;
    }
};

TEST_F (ConfigurableOutputs, ResolutionTextsNameThePresetAndASmallRatio)
{
    // The ratio is the size divided by its greatest common divisor: 1920 and 1080 share 120, which
    // gives 16:9.
    const auto hd = vimor::VideoOutputResolutionChoice::makeText (1920, 1080);
    EXPECT_TRUE (hd.endsWith (" - 1920x1080 - 16:9")) << hd;
    // Compares the text before the first separator, so it relies on the preset's label holding no
    // " - " of its own.
    EXPECT_EQ (hd.upToFirstOccurrenceOf (" - ", false, false), vimor::ImageResolution::getPresetLabel (vimor::ImageResolution::findPreset ({ 1920, 1080 })));
    // 1280 and 1024 share 256, hence 5:4.
    EXPECT_TRUE (vimor::VideoOutputResolutionChoice::makeText (1280, 1024).endsWith ("1280x1024 - 5:4"));
    // The divisor here is 2, which would give 683:384; a ratio with such large terms is left out
    // of the text.
    EXPECT_EQ (vimor::VideoOutputResolutionChoice::makeText (1366, 768), vimor::ImageResolution::getPresetLabel (vimor::ImageResolution::findPreset ({ 1366, 768 })) + " - 1366x768");
    EXPECT_EQ (vimor::VideoOutputResolutionChoice::makeText (1234, 567), "Custom - 1234x567");
}

TEST_F (ConfigurableOutputs, ChoicesComeFromTheOwningOutputAtItsCurrentFrequency)
{
    elementTestSupport::Holder<TestConfigurableOutput> output;
    EXPECT_EQ (choicesOf (output->currentFrequency), (std::vector<juce::String> { juce::String (50.0), juce::String (60.0) }));
    vimor::VideoOutputResolutionChoice resolution;
    // A free-standing choice finds its output through the parent link. It is unlinked again below,
    // before the two objects go out of scope.
    resolution.setParent (output.object);
    output->currentFrequency.setValue (juce::String (60.0));
    const auto at60 = choicesOf (resolution);
    ASSERT_EQ (at60.size(), 2u);
    EXPECT_TRUE (at60[0].endsWith ("1920x1080 - 16:9"));
    EXPECT_TRUE (at60[1].endsWith ("1366x768"));
    output->currentFrequency.setValue (juce::String (50.0));
    // One entry instead of two shows that the list is built from the frequency set now, not kept
    // from the 60 Hz call.
    EXPECT_EQ (choicesOf (resolution).size(), 1u);
    resolution.setParent (nullptr);

    vimor::VideoOutputFrequencyChoice loose;
    // Without a parent there is no output to ask, and the result is an empty list.
    EXPECT_TRUE (choicesOf (loose).empty());
    EXPECT_TRUE (choicesOf (vimor::VideoOutputResolutionChoice()).empty());
}

TEST_F (ConfigurableOutputs, EdidChoicesAreTheBinFilesDirectlyInsideEdids)
{
    // TemporaryFile just reserves a path, so a directory can be made there. Its destructor does
    // not remove a directory with content, hence the recursive deletion below.
    const juce::TemporaryFile root;
    const auto folder = root.getFile().getChildFile ("Edids");
    ASSERT_TRUE (folder.createDirectory());
    // Of the three entries one counts: "a.bin", listed without its extension. "b.BIN.txt" ends in
    // another extension, and "c.bin" is a directory.
    ASSERT_TRUE (folder.getChildFile ("a.bin").replaceWithText ("edid"));
    ASSERT_TRUE (folder.getChildFile ("b.BIN.txt").replaceWithText ("not one"));
    ASSERT_TRUE (folder.getChildFile ("c.bin").createDirectory());
    std::vector<juce::String> names;
    vimor::VideoOutputEdidChoice::listEdids (root.getFile(), names);
    EXPECT_EQ (names, std::vector<juce::String> { "a" });
    root.getFile().deleteRecursively();

    names.clear();
    vimor::VideoOutputEdidChoice::listEdids (root.getFile(), names); // no folder: no choice
    EXPECT_TRUE (names.empty());
}

TEST_F (ConfigurableOutputs, IdentifiersCountFromOneAndMarkEmulatedFactories)
{
    elementTestSupport::Holder<vimor::ConfigurableVideoOutputDeviceIdentifier> id;
    EXPECT_EQ (id->toString(), "Output 1");
    // The stored value counts from zero, so 2 reads as "Output 3", and the untouched default 0
    // read as "Output 1" above.
    id->value.setValue (2);
    id->factory.setValue ("Emulated Outputs");
    EXPECT_EQ (id->toString(), "Output 3 (Emulated)");
}

TEST_F (ConfigurableOutputs, TheLinkEnumerationsCarryTheirLabels)
{
    // A null label means that the label is not checked. The count is exact, so adding an element
    // to an enumeration needs its row changed too.
    struct Row
    {
        const char* enumeration;
        int count;
        const char* name;
        const char* label;
    };
    for (const auto& row : { Row { "VideoOutputConnectorType", 15, "virtualConnector", nullptr }, Row { "LaneCount", 5, "lane4", "4" },
                             Row { "BitRate", 5, "bitRate_2_7Ghz", "2.7Ghz" }, Row { "ColorDepth", 7, "colorDepth10bits", "10 Bits" } })
    {
        // The cast gives null both for an unknown name and for a class that is no enumeration; the
        // assertion then ends the test before the pointer is used.
        auto* cls = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName (row.enumeration));
        ASSERT_NE (cls, nullptr) << row.enumeration;
        EXPECT_EQ (cls->getNumElements(), row.count) << row.enumeration;
        const int index = cls->findIndexByName (row.name);
        // Must stop the test on a negative index, since the index is used to fetch the label next.
        ASSERT_GE (index, 0) << row.name;
        if (row.label != nullptr)
        {
            EXPECT_EQ (cls->getElementLabel (index, "us-en"), row.label) << row.name;
        }
    }
}
} // namespace configurableVideoOutputDeviceTest
