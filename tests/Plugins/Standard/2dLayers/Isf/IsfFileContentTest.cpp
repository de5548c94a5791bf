// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ISF reader on hand-written .fs files: registration, the header's fields and inputs, passes,
// every failure with its message, the warnings, and the pass size expressions.
#include "IsfTestSupport.h"

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/File/DataFiles.h"
#include "Libraries/VimorSDK/Type/CustomEnumeration.h"

#include <juce_graphics/juce_graphics.h>

namespace isfFileContentTest
{
using namespace isfTestSupport;

// Reads ISF shaders either as files, through the read() helper, or as text handed straight to
// parse(), and compares the content object that results: header fields, typed inputs, passes,
// shader sources and messages. A failed read() gives null content with the error text in its
// reports, while a failed parse() returns false with a message and leaves the object partly
// updated. Warnings do not stop a load; a ScopedReports object collects them and must exist before
// the load it watches. Pass sizes are worked out later, from a stored pass and a given layer size.
class IsfReader : public IsfSuite
{
};

// The reference points into content and is valid only while content lives and its inputs are not
// parsed again.
const vimor::IsfInputDeclaration& inputNamed (const vimor::IsfFileContent& content, const juce::String& name)
{
    for (auto& input : content.inputs)
        if (input.name == name)
            return input;
    // Static, so that the reference returned for a missing name outlives the call. The test is
    // marked as failed but goes on.
    static const vimor::IsfInputDeclaration none;
    ADD_FAILURE() << "no input " << name;
    return none;
}

// Gives null if the input has no such attribute; one test relies on this to show that the bounds
// of a bool are not stored.
std::shared_ptr<qel::State> attributeOf (const vimor::IsfInputDeclaration& input, const juce::String& name)
{
    for (auto& [attribute, state] : input.attributes)
        if (attribute == name)
            return state;
    return nullptr;
}

TEST_F (IsfReader, RegistersItsClassesTypesAndTheFsExtension)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("2dLayers")->findChildLibrary ("Isf");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The whole list is compared in order, so registering a further class in this library means
    // adding it here.
    EXPECT_EQ (names, juce::StringArray ({ "IsfEvent", "IsfVector2d", "IsfCanvas2dPosition", "IsfPixelsCanvas2dPosition", "IsfShaderType", "IsfFileContent",
                                           "IsfFile", "IsfFileFormat", "IsfVertexShader", "IsfFragmentShader", "IsfRenderer" }));

    // A fresh type is "unknown"; a file that has not been read reports the same further down.
    vimor::IsfShaderType type;
    EXPECT_EQ (type.toString(), "unknown");
    type.setValue (vimor::IsfShaderType::generator);
    EXPECT_EQ (type.toString(), "generator");
    type.setValue (vimor::IsfShaderType::modifier);
    EXPECT_EQ (type.toString(), "modifier");

    // createFileForPath picks the class from the path, here by the .fs extension, and the caller
    // owns the result.
    std::unique_ptr<vimor::File> file (vimor::createFileForPath (fixtures().getChildFile ("Gradient.fs")));
    ASSERT_NE (file, nullptr);
    EXPECT_EQ (file->getClass(), qel::classOf<vimor::IsfFile>());
}

TEST_F (IsfReader, FilesReadAsGeneratorOrModifierWithCodecAndInformation)
{
    const auto generator = read (fixtures().getChildFile ("Gradient.fs"));
    ASSERT_NE (generator.content, nullptr) << generator.reports;
    auto& file = generator.isfFile();
    EXPECT_EQ (file.type.toString(), "generator");
    EXPECT_EQ (file.description.getValue(), "Horizontal gradient");
    EXPECT_EQ (file.credit.getValue(), "Vimor tests");
    EXPECT_EQ (file.categories.size(), 2);
    vimor::FileSummary summary;
    file.collectSummaryVariables (summary);
    EXPECT_EQ (file.codec.getValue(), "ISF generator");
    // The summary holds pointers to the file's own fields, not copies, so it must not be used
    // after the file is gone. The same summary object is filled again for the next file.
    EXPECT_EQ (summary.codec, &file.codec);
    EXPECT_EQ (summary.author, &file.credit);
    const auto text = file.getInformationText().getText();
    // Only the end of the text is compared, which leaves whatever precedes the ISF lines open.
    EXPECT_TRUE (text.endsWith ("Type: generator\nDescription: Horizontal gradient\nCredit: Vimor tests\nCategories: " + file.categories.toString() + "\n")) << text;

    const auto modifier = read (fixtures().getChildFile ("Feedback.fs"));
    ASSERT_NE (modifier.content, nullptr) << modifier.reports;
    modifier.isfFile().collectSummaryVariables (summary);
    EXPECT_EQ (modifier.isfFile().codec.getValue(), "ISF modifier");
    // Fields that are empty in the header show as N/A instead of leaving their lines out.
    EXPECT_TRUE (modifier.isfFile().getInformationText().getText().endsWith ("Type: modifier\nDescription: N/A\nCredit: N/A\nCategories: N/A\n"));

    // Made but not read, so the type is still unknown and the codec text says so.
    auto unknown = std::unique_ptr<vimor::IsfFile> (makeFile (fixtures().getChildFile ("Gradient.fs")));
    unknown->collectSummaryVariables (summary);
    EXPECT_EQ (unknown->codec.getValue(), "ISF unknown");
}

TEST_F (IsfReader, HeaderFieldsAndValueClassesFollowTypeAndBounds)
{
    // Opened before the read so that warnings raised while loading are caught; this file must
    // raise none.
    renderertest::ScopedReports reports;
    // The qualified name is needed because the variable called read already hides the function in
    // its own initialiser.
    const auto read = isfTestSupport::read (fixtures().getChildFile ("Gradient.fs"));
    ASSERT_NE (read.content, nullptr) << read.reports;
    const auto& c = *read.content;
    EXPECT_EQ (reports.lines.size(), 0) << reports.lines.joinIntoString ("\n");
    EXPECT_EQ (c.isfVersion.getValue(), "2");
    EXPECT_EQ (c.fileVersion.getValue(), "3") << "a number is kept as text";
    EXPECT_EQ (c.credit.getValue(), "Vimor tests");
    EXPECT_EQ (c.categories.size(), 2);
    EXPECT_FALSE (c.usesTime.getValue());
    EXPECT_FALSE (c.hasInputImage.getValue());
    EXPECT_EQ (c.fragmentSourceCode.getValue(), fixtures().getChildFile ("Gradient.fs").loadFileAsString());
    EXPECT_EQ (c.vertexSourceCode.getValue(), "void main() { isf_vertShaderInit(); }\n") << "no sibling .vs";
    // The body is what follows the header comment, with its leading line break kept.
    EXPECT_TRUE (c.body.startsWith ("\nvoid main()"));
    EXPECT_EQ (c.directory, fixtures());

    struct Case
    {
        const char* name;
        const char* glslType;
        const char* className;
        const char* label;
    };
    // Rows follow the order of the inputs in the file, since the loop compares by index. One GLSL
    // type can lead to several value classes: the four floats become Percentage, SignedPercentage,
    // PositiveReal and Real, the three vec2 inputs get two position classes and a plain vector,
    // and an event is a bool to the shader.
    const Case cases[] = {
        { "level", "float", "Percentage", "Level" },
        { "tilt", "float", "SignedPercentage", "Tilt" },
        { "gain", "float", "PositiveReal", "Gain" },
        { "offset", "float", "Real", "Offset" },
        { "invert", "bool", "Boolean", "Invert" },
        { "flash", "bool", "IsfEvent", "Flash" },
        { "mode", "int", "CustomEnumeration", "Blend  Mode" },
        { "tint", "vec4", "ColorWithAlpha", "X-tint" },
        { "centre", "vec2", "IsfPixelsCanvas2dPosition", "Centre" },
        { "focus", "vec2", "IsfCanvas2dPosition", "Focus" },
        { "shift", "vec2", "IsfVector2d", "Shift" },
    };
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ (c.inputs.size(), std::size (cases));
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& input = c.inputs[i];
        EXPECT_EQ (input.name, cases[i].name);
        EXPECT_EQ (input.glslType, cases[i].glslType) << cases[i].name;
        EXPECT_EQ (input.value->getClass()->getName(), cases[i].className) << cases[i].name;
        EXPECT_EQ (input.label, cases[i].label) << cases[i].name;
        // Guards the two reads of attributes[0] below. The name used in the shader must be the
        // first attribute of each input.
        ASSERT_FALSE (input.attributes.empty());
        EXPECT_EQ (input.attributes[0].first, "glslName");
        EXPECT_EQ (input.attributes[0].second->getString(), cases[i].name);
    }

    // The casts to Real also succeed for the percentage classes, which therefore derive from it.
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (inputNamed (c, "level").value.get())->getValue(), 0.25);
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (inputNamed (c, "tilt").value.get())->getValue(), -0.5);
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (inputNamed (c, "offset").value.get())->getValue(), -3.5);
    EXPECT_DOUBLE_EQ (attributeOf (inputNamed (c, "gain"), "maximum")->getReal(), 2.0);
    EXPECT_TRUE (dynamic_cast<qel::Boolean*> (inputNamed (c, "invert").value.get())->getValue()) << "DEFAULT 1";
    EXPECT_EQ (attributeOf (inputNamed (c, "invert"), "minimum"), nullptr) << "bool bounds are checked, not stored";

    auto* mode = dynamic_cast<vimor::CustomEnumeration*> (inputNamed (c, "mode").value.get());
    std::vector<juce::String> choices;
    mode->getChoices (choices);
    EXPECT_EQ (choices, (std::vector<juce::String> { "Off", "Soft", "Hard" }));
    EXPECT_EQ (mode->getValue(), "Soft");
    // The number 4 is not the position of "Soft", which is 1 counted from zero; the enumeration
    // keeps a number for each choice apart from its label.
    EXPECT_EQ (mode->getSelectedValue(), 4);

    auto* tint = dynamic_cast<qel::ColorWithAlpha*> (inputNamed (c, "tint").value.get());
    EXPECT_EQ (tint->getRgba(), (std::array<float, 4> { 1.0f, 0.5f, 0.25f, 1.0f })) << "alpha clamped";

    auto* centre = dynamic_cast<vimor::IsfPixelsCanvas2dPosition*> (inputNamed (c, "centre").value.get());
    EXPECT_EQ (centre->getFilePixels(), glm::vec2 (320.0f, 240.0f)) << "kept as written";
    // The pixels wait as a pending value and have not been turned into a fraction of a canvas.
    EXPECT_EQ (centre->x.getPendingValue(), 320.0);
    auto* focus = dynamic_cast<vimor::IsfCanvas2dPosition*> (inputNamed (c, "focus").value.get());
    // The object measures y from the top and the shader from the bottom, so a stored 0.25 leaves
    // convertTo as 1 - 0.25 = 0.75. Whoever passes this position to a shader has to go through
    // convertTo.
    EXPECT_EQ (focus->getVector(), glm::vec2 (0.25f, 0.25f)) << "y measured down on the canvas";
    graphics::Vector2d uniform;
    focus->convertTo (uniform);
    EXPECT_EQ (uniform.getVector(), glm::vec2 (0.25f, 0.75f));
    auto* shift = dynamic_cast<vimor::IsfVector2d*> (inputNamed (c, "shift").value.get());
    EXPECT_EQ (shift->getVector(), glm::vec2 (1.5f, 0.5f));
    auto minimum = attributeOf (inputNamed (c, "shift"), "minimum");
    ASSERT_NE (minimum, nullptr);
    // Bounds of a vector are states of their own with x and y variables, so each component is
    // looked up by name.
    EXPECT_DOUBLE_EQ (minimum->findVariable ("x")->getReal(), -2.0);
    EXPECT_DOUBLE_EQ (attributeOf (inputNamed (c, "shift"), "maximum")->findVariable ("y")->getReal(), 1.0);

    ASSERT_EQ (c.passes.size(), 1u) << "no PASSES: one pass of the layer's size";
    EXPECT_TRUE (c.passes[0].target.isEmpty());
    EXPECT_FALSE (c.passes[0].persistent);
    // A pass without size expressions takes the layer's size unchanged.
    EXPECT_EQ (c.evaluatePassSize (c.passes[0], { 640.0f, 480.0f }), glm::vec2 (640.0f, 480.0f));
}

TEST_F (IsfReader, PassesPersistenceFloatTargetsAndSiblingVertexSource)
{
    const auto read = isfTestSupport::read (fixtures().getChildFile ("Feedback.fs"));
    ASSERT_NE (read.content, nullptr) << read.reports;
    const auto& c = *read.content;
    EXPECT_TRUE (c.hasInputImage.getValue());
    EXPECT_TRUE (c.usesTime.getValue()) << "TIMEDELTA contains TIME";
    EXPECT_EQ (c.isfVersion.getValue(), "2");
    EXPECT_EQ (c.vertexSourceCode.getValue(), "void main() { gl_FragColor = vec4 (0.5); }\n");
    // The loop and the size checks below index these passes, so a wrong count has to end the test
    // here.
    ASSERT_EQ (c.passes.size(), 4u);
    struct Expected
    {
        const char* target;
        bool persistent, floatTarget;
    };
    // In pass order. The last pass has an empty target and no flags, and only the first asks for a
    // float target.
    const Expected expected[] = { { "accum", true, true }, { "still", false, false }, { "named", true, false }, { "", false, false } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (c.passes[i].target, expected[i].target) << i;
        EXPECT_EQ (c.passes[i].persistent, expected[i].persistent) << i << ": PERSISTENT false is not persistent; PERSISTENT_BUFFERS names one";
        EXPECT_EQ (c.passes[i].floatTarget, expected[i].floatTarget) << i;
    }
    EXPECT_TRUE (c.hasPersistentPass());
    // Half the width and a third of the height. The layer's sides differ, so swapping width and
    // height would show.
    EXPECT_EQ (c.evaluatePassSize (c.passes[0], { 100.0f, 90.0f }), glm::vec2 (50.0f, 30.0f));
    EXPECT_EQ (c.evaluatePassSize (c.passes[1], { 100.0f, 90.0f }), glm::vec2 (100.0f, 90.0f));

    const auto noPasses = isfTestSupport::read (fixtures().getChildFile ("NoPasses.fs"));
    ASSERT_NE (noPasses.content, nullptr) << noPasses.reports;
    EXPECT_EQ (noPasses.content->passes.size(), 1u);
    EXPECT_EQ (noPasses.content->isfVersion.getValue(), "1");
    // An empty sibling .vs counts as none: the source is the same default that Gradient.fs gets
    // without one.
    EXPECT_EQ (noPasses.content->vertexSourceCode.getValue(), "void main() { isf_vertShaderInit(); }\n") << "an empty .vs";
    ASSERT_EQ (noPasses.content->importedImages.size(), 1u);
    EXPECT_EQ (noPasses.content->importedImages[0].name, "noise");
    // The path stays as written in the header, relative, and is not joined to the file's folder.
    EXPECT_EQ (noPasses.content->importedImages[0].path, "textures/noise.png");

    // Opened only now, so that the list compared below holds the warnings of EmptyPasses.fs and
    // not those of the files before it.
    renderertest::ScopedReports reports;
    const auto empty = isfTestSupport::read (fixtures().getChildFile ("EmptyPasses.fs"));
    ASSERT_NE (empty.content, nullptr) << empty.reports;
    // An empty list differs from a missing one, which gives a single pass of the layer's size.
    // Code that takes passes[0] has to allow for this.
    EXPECT_TRUE (empty.content->passes.empty()) << "PASSES [] gives no pass";
    ASSERT_EQ (empty.content->importedImages.size(), 1u);
    EXPECT_EQ (empty.content->importedImages[0].name, "grain");
    EXPECT_EQ (empty.content->importedImages[0].path, "grain.png");
    EXPECT_EQ (reports.lines, juce::StringArray ({ "Warning: EmptyPasses.fs: non interpreted input property FOO" }));
}

TEST_F (IsfReader, WarningsAreReportedAndTheLoadGoesOn)
{
    renderertest::ScopedReports reports;
    auto content = newContent();
    juce::String message;
    const bool parsed = content->parse ("w.fs",
                                        "/*{ \"INPUTS\": [\n"
                                        "  { \"NAME\": \"tint\", \"TYPE\": \"color\", \"MIN\": 0, \"VALUES\": [1], \"LABELS\": [\"a\"], \"STEP\": 2 },\n"
                                        "  { \"NAME\": \"on\", \"TYPE\": \"bool\", \"MIN\": false, \"MAX\": true, \"IDENTITY\": 0 } ],\n"
                                        "  \"PASSES\": [ { \"TARGET\": \"a\", \"DESCRIPTION\": \"x\", \"BLEND\": 1 } ] }*/ void main() {}",
                                        {}, message);
    ASSERT_TRUE (parsed) << message;
    // STEP stands last in the header but is reported first: unknown properties are noted before
    // the checks that depend on the type. The bool input's MIN, MAX and IDENTITY raise nothing,
    // nor does the pass's DESCRIPTION, while BLEND in a pass is worded as an input property too.
    EXPECT_EQ (reports.lines, juce::StringArray ({ "Warning: w.fs: non interpreted input property STEP", "Warning: w.fs: MIN/MAX not supported on type \"color\"",
                                                   "Warning: w.fs: VALUES/LABELS not supported on type \"color\"",
                                                   "Warning: w.fs: non interpreted input property BLEND" }));
    // Both inputs survive, including the one that raised three warnings.
    EXPECT_EQ (content->inputs.size(), 2u);
}

TEST_F (IsfReader, EveryFailureHasItsMessage)
{
    struct Case
    {
        const char* file;
        const char* message;
    };
    // Each row names a file in the Failures folder without its extension. Messages are compared
    // letter by letter, so a change of wording in the reader has to be made here too. Some begin
    // with the file's name and some do not.
    const Case cases[] = {
        { "CodeFirst", "Could not recognize ISF shader file" },
        { "Unclosed", "Could not recognize ISF shader file" },
        { "RootNotObject", "Invalid input declaration" },
        { "InputNotObject", "Invalid input declaration" },
        { "PassNotObject", "Invalid input declaration" },
        { "NoType", "NoType.fs: unspecified TYPE in variable" },
        { "UnknownType", "UnknownType.fs: unknown input TYPE \"audioFFT\"" },
        { "NoName", "NoName.fs: unspecified NAME in float variable" },
        { "InputImageNotImage", "Input iamge should be an 'image'" },
        { "Point2dMin", "Point2dMin.fs: min value of point2d \"Spot\" should have two components" },
        { "Point2dMax", "Point2dMax.fs: max value of point2d \"Spot\" should be an array" },
        { "BoolMin", "BoolMin.fs: min value of bool \"On\" should be 'false'" },
        { "BoolMax", "BoolMax.fs: max value of bool \"On\" should be 'true'" },
        { "ValuesNotArrays", "ValuesNotArrays.fs: VALUES and LABELS of \"Mode\" should be arrays" },
        { "ValuesCount", "ValuesCount.fs: not same count of VALUES and LABELS" },
        { "BoolDefaultReal", "BoolDefaultReal.fs: default value of bool \"On\" should be 0.0 or 1.0" },
        { "BoolDefaultInteger", "BoolDefaultInteger.fs: default value of bool \"On\" should be 0 or 1" },
        { "BoolDefaultText", "BoolDefaultText.fs: default value of bool \"On\" should be a boolean" },
        { "FloatDefault", "FloatDefault.fs: default value of float \"Level\" should be a number" },
        { "Point2dDefault", "Point2dDefault.fs: default value of point2d \"Spot\" should be a number" },
        { "LongDefault", "LongDefault.fs: default value of long \"Mode\" should be a positive integer" },
        { "ColorDefault", "ColorDefault.fs: default value of color \"Tint\" should be an array" },
        { "ColorComponents", "ColorComponents.fs: invalid number of components in default value of color \"Tint\"" },
        { "ImportedNoPath", "Empty path for imported image noise" },
        { "ImportedType", "Unexpected type for 'IMPORTED' property" },
        { "WidthSyntax", "Expected expression after \"/\"" },
        { "PersistentTarget", "Could not find target b" },
        { "PersistentObject", "Directionary format not supported for persistent buffers" },
        { "PersistentOther", "Unknown variable type for persistent buffers" },
    };
    const auto folder = fixtures().getChildFile ("Failures");
    for (auto& c : cases)
    {
        const auto read = isfTestSupport::read (folder.getChildFile (juce::String (c.file) + ".fs"));
        EXPECT_EQ (read.content, nullptr) << c.file;
        // The whole report is compared, so a failure must give exactly one error line and no
        // warning beside it.
        EXPECT_EQ (read.reports, "Error: " + juce::String (c.message) + "\n") << c.file;
    }

    // The JSON parser's own message.
    const auto syntax = isfTestSupport::read (folder.getChildFile ("JsonSyntax.fs"));
    EXPECT_EQ (syntax.content, nullptr);
    EXPECT_EQ (syntax.reports, "Error: 1:15: error: Syntax error\n");

    // DEFAULT on an event: the error is reported at once and the failure's own text is empty.
    renderertest::ScopedReports reports;
    // The scope above was opened after the other reads, so its list holds just this file's
    // reports.
    const auto event = isfTestSupport::read (folder.getChildFile ("EventDefault.fs"));
    EXPECT_EQ (event.content, nullptr);
    EXPECT_EQ (reports.lines, juce::StringArray ({ "Error: EventDefault.fs: DEFAULT not supported on type \"event\"" }));
}

TEST_F (IsfReader, TextThatIsNotUtf8IsNoIsfFile)
{
    // Bytes that are not UTF-8 kept as they are (no file reader in between).
    const char bytes[] = "/*{ \"PASSES\": [ { \"WIDTH\": \"$WIDTH/\" } ] }*/$$\x80$$\": [ { \"TARGET\": \"a\" } ],\xe1\xe1";
    // The size is passed explicitly, less the terminating zero that sizeof counts. A lone 0x80 and
    // the unfinished 0xE1 sequences are not valid UTF-8. The header comment before them is closed,
    // yet the text is refused as a whole.
    const auto text = juce::String::fromUTF8 (bytes, (int) sizeof (bytes) - 1);
    auto* content = static_cast<vimor::IsfFileContent*> (qel::classOf<vimor::IsfFileContent>()->createObject (nullptr));
    juce::String message;
    // EXPECT is used on this object and not ASSERT, so a mismatch still reaches the destroy() call
    // that frees it.
    EXPECT_FALSE (content->parse ("bytes.fs", text, {}, message));
    EXPECT_EQ (message, "Could not recognize ISF shader file");
    content->destroy();
}

TEST_F (IsfReader, AHeaderNestedDeeperThanAnyIsfNeedsIsRefusedByName)
{
    // 45,000 nested arrays (90 KB) overflowed the stack of the thread reading the file.
    const auto deep = [] (int levels) {
        // The outer object is one level, so levels - 1 arrays go inside it: 63 for the limit of
        // 64. The description holds 100 opening brackets that are not closed; if brackets in
        // strings counted, even the accepted header would be far over the limit.
        return "/*{ \"DESCRIPTION\": \"" + juce::String::repeatedString ("[", 100) + "\", \"CATEGORIES\": " + juce::String::repeatedString ("[", levels - 1) + juce::String::repeatedString ("]", levels - 1) + " }*/\nvoid main() {}\n";
    };
    const int limit = vimor::IsfFileContent::maximumHeaderDepth;
    auto* content = static_cast<vimor::IsfFileContent*> (qel::classOf<vimor::IsfFileContent>()->createObject (nullptr));
    juce::String message;
    EXPECT_TRUE (content->parse ("deep.fs", deep (limit), {}, message)) << message << " (brackets inside strings do not count)";
    EXPECT_FALSE (content->parse ("deep.fs", deep (limit + 1), {}, message));
    // The numbers are spelled out here, so changing maximumHeaderDepth means changing this text
    // and the one below.
    EXPECT_EQ (message, "deep.fs: values nested deeper than 64 levels (65)");
    content->destroy();

    fileTestSupport::TemporaryFolder folder;
    const auto file = folder.root.getChildFile ("deep.fs");
    // Balanced brackets with no object around them, so the depth is the only thing the expected
    // error speaks of.
    ASSERT_TRUE (file.replaceWithText ("/*" + juce::String::repeatedString ("[", 45000) + juce::String::repeatedString ("]", 45000) + "*/"));
    const auto read = isfTestSupport::read (file);
    EXPECT_EQ (read.content, nullptr);
    // The message gives the full depth of 45,000 and not 65, so counting goes on past the limit.
    // The count is written with a thousands separator.
    EXPECT_EQ (read.reports, "Error: deep.fs: values nested deeper than 64 levels (45,000)\n");
}

TEST_F (IsfReader, AFailedReparseKeepsWhatWasParsed)
{
    auto content = newContent();
    juce::String message;
    // Fills the object from a good file first, so that the checks below can tell replaced values
    // from those left over.
    ASSERT_TRUE (content->loadFromFile (fixtures().getChildFile ("Gradient.fs"), message)) << message;
    // The first input is complete and the second has no TYPE, so parsing fails in the middle of
    // the inputs.
    const juce::String broken = "/*{ \"DESCRIPTION\": \"edited\", \"INPUTS\": [ { \"NAME\": \"a\", \"TYPE\": \"float\" }, { \"NAME\": \"b\" } ] }*/ void main() {}";
    EXPECT_FALSE (content->parse ("Custom ISF Code", broken, "void main() {}", message));
    EXPECT_EQ (message, "Custom ISF Code: unspecified TYPE in variable");
    // A failed parse does not roll back. Both sources and the description already hold the new
    // text, so a caller must not take the object for its former self after a failure.
    EXPECT_EQ (content->fragmentSourceCode.getValue(), broken);
    EXPECT_EQ (content->vertexSourceCode.getValue(), "void main() {}");
    EXPECT_EQ (content->description.getValue(), "edited");
    // The eleven inputs of Gradient.fs are gone. The new list holds "a" and also the input that
    // failed, which was added before its TYPE was checked.
    ASSERT_EQ (content->inputs.size(), 2u) << "the inputs up to the failing one";
    EXPECT_EQ (content->inputs[0].name, "a");
    EXPECT_EQ (content->passes.size(), 1u) << "later steps not reached: the earlier passes stay";
}

TEST_F (IsfReader, PassSizeExpressions)
{
    struct Case
    {
        const char* width;
        const char* height;
        glm::vec2 size;
    };
    // Sizes are for a layer of 100 x 80. floor(100/3) is 33, max(100, 512) is 512, and min takes a
    // single argument too. A width of 0 brings back the layer's size for both sides, so the height
    // of 7 is dropped, and sin(1)*10 also ends at the layer's size. $TIME and $level count as 0,
    // giving 5 and 3 even though level has a default of 9. A negative result stays: 100 - 300 =
    // -200.
    const Case cases[] = {
        { "$WIDTH/2", "$HEIGHT/2", { 50.0f, 40.0f } },
        { "floor($WIDTH/3)", "$HEIGHT", { 33.0f, 80.0f } },
        { "max($WIDTH, 512)", "min(256)", { 512.0f, 256.0f } },
        { "sin(1)*10", "$HEIGHT", { 100.0f, 80.0f } },
        { "0", "7", { 100.0f, 80.0f } },
        { "$TIME + 5", "$level * 2 + 3", { 5.0f, 3.0f } },
        { "$WIDTH - 300", "$HEIGHT", { -200.0f, 80.0f } },
    };
    for (auto& c : cases)
    {
        // A new scope for each case ties a warning to its expression. Names and functions that
        // have no value here must stay silent.
        renderertest::ScopedReports reports;
        auto content = newContent();
        juce::String message;
        const auto text = juce::String ("/*{ \"INPUTS\": [ { \"NAME\": \"level\", \"TYPE\": \"float\", \"DEFAULT\": 9 } ], \"PASSES\": [ { \"WIDTH\": \"") + c.width + "\", \"HEIGHT\": \"" + c.height + "\" } ] }*/ void main() {}";
        // Stops before passes[0] is read if the header did not parse.
        ASSERT_TRUE (content->parse ("e.fs", text, {}, message)) << c.width << ": " << message;
        EXPECT_EQ (content->evaluatePassSize (content->passes[0], { 100.0f, 80.0f }), c.size) << c.width << " x " << c.height;
        EXPECT_TRUE (reports.lines.isEmpty()) << c.width;
    }
}

} // namespace isfFileContentTest
