// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ISF generator and modifier without GPU: validity texts, converters, saving and loading,
// and, on a running data service, content arrival, imported images and source edits.
#include "IsfTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"
#include "Libraries/VimorSDK/VimorSDKTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/LocalElementObjectSpace.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Isf/IsfLayerElements.h"

namespace isfLayerElementsTest
{
using isfTestSupport::IsfSuite;

// This builds a path and does not look for the file, so a name with no fixture, such as
// Missing.fs, gives a juce::File that does not exist.
juce::File element (const char* name)
{
    return isfTestSupport::fixtures().getChildFile ("Elements").getChildFile (name);
}

/** Elements made through their classes, holding content read from fixtures. */
class IsfLayerElements : public IsfSuite
{
protected:
    // Creates the object through the class registry and keeps it in held, so the returned
    // reference stays good for the whole test: when the vector grows, it moves the unique_ptrs and
    // not the objects. The class name must belong to a registered class whose objects are an E,
    // because both the lookup and the cast are dereferenced at once.
    template <class E>
    E& make (const char* className, const char* fixture = nullptr)
    {
        held.push_back (std::make_unique<vimortest::Held> (qel::findClassByName (className)->createObject (nullptr)));
        auto& e = *held.back()->template as<E>();
        // Without a fixture the element keeps the state its class gave it, which is what
        // ClassesAndDefaults looks at.
        if (fixture != nullptr)
            give (e, fixture);
        return e;
    }

    /** The fixture's content as the element's, its sources and properties. */
    template <class E>
    void give (E& e, const char* fixture)
    {
        contents.push_back (isfTestSupport::newContent());
        juce::String message;
        // ASSERT_TRUE needs a function that returns void and leaves just that function. After a
        // failed load, make still returns the element, but without a path, sources or content.
        ASSERT_TRUE (contents.back()->loadFromFile (element (fixture), message)) << message;
        // The path is a label under Fx/ and not the folder the content was loaded from. The
        // validity warnings and the saved copy are compared with this text.
        e.file.path.setValue (juce::String ("Fx/") + fixture, true);
        e.fragmentShader.setValue (contents.back()->fragmentSourceCode.getValue(), true);
        e.vertexShader.setValue (contents.back()->vertexSourceCode.getValue(), true);
        e.fileContent.set (contents.back().get(), false);
        // Comes last, once the content is in place, so that the variables declared by the fixture
        // can be read as soon as make returns.
        qel::updateDynamicVariables (e.dynamicVariables);
    }

    // Joins the result and the message into one string, so that one comparison checks both. A
    // valid result wins over the status, and whatever is neither valid nor an error is called a
    // warning. A valid element without a message therefore gives "valid: ", with the space at the
    // end.
    static juce::String validity (vimor::Element& e)
    {
        qel::SuccessStatus status;
        const bool valid = e.checkValidity (status);
        return juce::String (valid ? "valid" : status.isError() ? "error"
                                                                : "warning") +
               ": " + status.getMessage();
    }

    // Members are destroyed in reverse order, so held goes first and the elements are gone before
    // the content they point to. Swapping these two declarations would reverse that.
    std::vector<isfTestSupport::ContentPointer> contents;
    std::vector<std::unique_ptr<vimortest::Held>> held;
};

TEST_F (IsfLayerElements, ClassesAndDefaults)
{
    for (const auto& [name, friendly, base] : { std::tuple { "IsfLayerGenerator", "ISF Generator", "ConfigurableResolutionLayerGenerator" },
                                                std::tuple { "IsfLayerModifier", "ISF Modifier", "PreRasterizableLayerModifier" } })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->getString ("friendlyName", {}), friendly);
        EXPECT_EQ (cls->getInitializedBaseClass()->getName(), base);
        vimortest::Held instance (cls->createObject (nullptr));
        juce::StringArray last;
        // Takes the last six variables, since those inherited from the base class come before
        // them. With 20 variables the loop runs from 14 to 19; the max keeps the start at 0 if
        // there are fewer than six. The comparison depends on the order, so a variable added at
        // the end or moved fails the test.
        for (int i = std::max (0, instance.object->getNumVariables() - 6); i < instance.object->getNumVariables(); ++i)
            last.add (instance.object->getVariableSignature (i)->getName());
        EXPECT_EQ (last, juce::StringArray ({ "fragmentShader", "vertexShader", "file", "credit", "dynamicVariables", "renderer" })) << name;
    }
    auto& g = make<vimor::IsfLayerGenerator> ("IsfLayerGenerator");
    EXPECT_EQ (validity (g), "error: No selected file");
    EXPECT_EQ (g.dynamicVariables.size(), 0);
    EXPECT_TRUE (g.renderer.passes.empty());
    EXPECT_FALSE (g.renderer.qualityEditable.getValue());
    EXPECT_EQ (g.getCustomShaderInterface(), nullptr);
}

TEST_F (IsfLayerElements, AFileOfTheOtherKindWarns)
{
    // Level.fs counts as a generator and Invert.fs as a modifier, so each class gets one matching
    // and one mismatched file. A mismatch gives a warning and not an error, and a match must leave
    // the message empty.
    EXPECT_EQ (validity (make<vimor::IsfLayerGenerator> ("IsfLayerGenerator", "Invert.fs")),
               "warning: Fx/Invert.fs is a modifier. Consider using a 'ISF Shader 2d Modifier' instead");
    EXPECT_EQ (validity (make<vimor::IsfLayerGenerator> ("IsfLayerGenerator", "Level.fs")), "valid: ");
    EXPECT_EQ (validity (make<vimor::IsfLayerModifier> ("IsfLayerModifier", "Level.fs")),
               "warning: Fx/Level.fs is a generator. Consider using a 'ISF Shader 2d Generator' instead");
    EXPECT_EQ (validity (make<vimor::IsfLayerModifier> ("IsfLayerModifier", "Invert.fs")), "valid: ");

    // A modifier built locally (a preview) does not warn.
    vimor::LocalElementObjectSpace space;
    // Created directly and not through make, because held would then own an element that the space
    // also deletes.
    auto& local = *static_cast<vimor::IsfLayerModifier*> (qel::findClassByName ("IsfLayerModifier")->createObject (nullptr));
    space.addElement (local, nullptr, false); // the space deletes it
    give (local, "Level.fs");
    EXPECT_EQ (validity (local), "valid: ");
    // The element is gone after this, while its content still belongs to the fixture's contents.
    space.clear();
}

TEST_F (IsfLayerElements, TimeGivesATransportThatNeverEnds)
{
    auto& timed = make<vimor::IsfLayerGenerator> ("IsfLayerGenerator", "Imports.fs");
    ASSERT_GT (timed.dynamicVariables.size(), 0);
    EXPECT_EQ (timed.dynamicVariables.get (0)->friendlyName.getValue(), "Transport");
    auto* length = dynamic_cast<qel::Real*> (timed.dynamicVariables.get (0)->getValue()->getVariableByName ("length"));
    ASSERT_NE (length, nullptr);
    // The largest double serves as the length of a transport without an end.
    EXPECT_EQ (length->getValue(), std::numeric_limits<double>::max());
    // Compares addresses: the cue transport has to be the object inside the dynamic variable, not
    // an equal copy of it.
    EXPECT_EQ (timed.findCueTransport(), timed.dynamicVariables.get (0)->getValue());

    // Level.fs gets no transport, and -1 is the result for a name that is not in the list.
    auto& untimed = make<vimor::IsfLayerGenerator> ("IsfLayerGenerator", "Level.fs");
    EXPECT_EQ (untimed.dynamicVariables.indexOfFriendlyName ("Transport"), -1);
}

TEST_F (IsfLayerElements, ConvertersReadAnUnknownFileToDecide)
{
    struct Case
    {
        const char* fixture;
        vimor::IsfShaderType::Value type;
        bool generator, modifier;
    };
    // With an unknown type the file itself has to decide, so Level.fs suits the generator
    // converter and Invert.fs the modifier converter. The two recorded types contradict their
    // files on purpose: Level.fs recorded as a modifier is accepted by the modifier converter
    // alone. Missing.fs has neither a type nor anything to read, so both converters refuse it.
    for (const auto& c : { Case { "Level.fs", vimor::IsfShaderType::unknown, true, false },
                           Case { "Invert.fs", vimor::IsfShaderType::unknown, false, true },
                           // A recorded type decides without reading.
                           Case { "Invert.fs", vimor::IsfShaderType::generator, true, false },
                           Case { "Level.fs", vimor::IsfShaderType::modifier, false, true },
                           Case { "Missing.fs", vimor::IsfShaderType::unknown, false, false } })
    {
        // Each case gets a new file object, so a type set for one case cannot decide the next.
        qel::ObjectReference file (isfTestSupport::makeFile (element (c.fixture)));
        auto& isf = *static_cast<vimor::IsfFile*> (file.get());
        isf.type.setValue (c.type);
        EXPECT_EQ (vimor::FileToIsfLayerGenerator().canConvert (isf), c.generator) << c.fixture << " " << (int) c.type;
        EXPECT_EQ (vimor::FileToIsfLayerModifier().canConvert (isf), c.modifier) << c.fixture << " " << (int) c.type;
    }

    qel::ObjectReference file (isfTestSupport::makeFile (element ("Level.fs")));
    qel::ExecutionContext context;
    // The pairs are bound by const reference because they hold a unique_ptr, which cannot be
    // copied out of the initializer list.
    for (const auto& [converter, className] : { std::pair<std::unique_ptr<qel::ObjectConverter>, const char*> { std::make_unique<vimor::FileToIsfLayerGenerator>(), "IsfLayerGenerator" },
                                                std::pair<std::unique_ptr<qel::ObjectConverter>, const char*> { std::make_unique<vimor::FileToIsfLayerModifier>(), "IsfLayerModifier" } })
    {
        // The caller supplies the owned pointer and the converter fills it. convert is called
        // without asking canConvert first, so the modifier converter has to build its element from
        // Level.fs too, although that file is a generator.
        vimortest::Held pointer (qel::findClassByName ("OwnedPointer(Element)")->createObject (nullptr));
        ASSERT_TRUE (converter->convert (context, *file.get(), *pointer.object));
        auto* made = static_cast<qel::ObjectOwnedPointer*> (pointer.object)->get();
        ASSERT_NE (made, nullptr);
        EXPECT_EQ (made->getClass()->getName(), className);
    }
}

TEST_F (IsfLayerElements, SavingKeepsSourcesSettingsAndValuesAndAnExportWithFlagTwoLeavesTheSourcesOut)
{
    auto& g = make<vimor::IsfLayerGenerator> ("IsfLayerGenerator", "Level.fs");
    auto* level = dynamic_cast<qel::Real*> (g.dynamicVariables.get (g.dynamicVariables.indexOfFriendlyName ("Level"))->getValue());
    ASSERT_NE (level, nullptr);
    // 0.875 is 7/8, which binary floating point holds exactly, so the loaded value can be compared
    // with == after its trip through text.
    level->setValue (0.875, true);
    g.renderer.quality.pixelType.setValue (graphics::PixelType::hdr32Bits);
    // With this addition the source differs from the fixture, so the comparison below passes only
    // if the edited text itself was saved and loaded.
    g.fragmentShader.setValue (g.fragmentShader.getValue() + "// edited\n", true);

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (g, errors);
    auto* loaded = copy.as<vimor::IsfLayerGenerator>();
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (loaded->fragmentShader.getValue(), g.fragmentShader.getValue());
    EXPECT_EQ (loaded->vertexShader.getValue(), g.vertexShader.getValue());
    EXPECT_EQ (loaded->file.path.getValue(), "Fx/Level.fs");
    EXPECT_EQ (loaded->renderer.quality.pixelType.getValue(), graphics::PixelType::hdr32Bits);
    const int index = loaded->dynamicVariables.indexOfFriendlyName ("Level");
    ASSERT_GE (index, 0);
    auto* loadedLevel = dynamic_cast<qel::Real*> (loaded->dynamicVariables.get (index)->getValue());
    ASSERT_NE (loadedLevel, nullptr);
    EXPECT_EQ (loadedLevel->getValue(), 0.875);

    // Collects the names of the top-level variables in a state. The result is a separate list, so
    // the state is not needed after the call.
    const auto names = [] (const qel::State& state) {
        juce::StringArray n;
        for (int i = 0; i < state.getNumVariables(); ++i)
            n.add (state.getVariableName (i));
        return n;
    };
    // The same element is saved twice and just the flag differs: false keeps both sources, true
    // leaves them out but still writes the file reference and the dynamic variables.
    const auto saved = names (*qel::saveObjectToState (g, false));
    EXPECT_TRUE (saved.contains ("fragmentShader") && saved.contains ("vertexShader")) << saved.joinIntoString (" ");
    const auto exported = names (*qel::saveObjectToState (g, true));
    EXPECT_FALSE (exported.contains ("fragmentShader") || exported.contains ("vertexShader")) << exported.joinIntoString (" ");
    EXPECT_TRUE (exported.contains ("file") && exported.contains ("dynamicVariables")) << exported.joinIntoString (" ");
}

//==============================================================================
/**
    An ISF generator in a document of the media directory "Show", the .fs file beside the
    document's content; its imported images name a file inside the data root, an absolute path
    and a path leaving the root.
*/
class IsfLayerElementsOnDataService : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        documentTestSupport::ensureDocumentClasses();
        _2dLayersTestSupport::ensure2dLayersLibrary();
    }

    void SetUp() override
    {
        DataServiceFixture::SetUp();
        // The document names its shader by a relative path, and Imports.fs is copied into the same
        // folder as .content, where that path leads. All files are written before start(), so they
        // are there when the service begins.
        folders.file ("Show/show.compo/.content", "{content = => 'IsfLayerGenerator {file = \"Imports.fs\"}}");
        ASSERT_TRUE (element ("Imports.fs").copyFileTo (folders.root.getChildFile ("Show/show.compo/Imports.fs")));
        // Plain text is enough for the image, as the test compares its path and not its pixels.
        noise = folders.file ("Show/show.compo/textures/noise.png", "not read here");
        start();
    }

    /** Opens the document on the data thread and waits for its generator's content. */
    vimor::IsfLayerGenerator* open()
    {
        // Stays null if the document is not found, does not open or holds another kind of element.
        // The caller gets null in these cases and also when no content arrives within five
        // seconds, so each test asserts on the result and prints the reports.
        vimor::IsfLayerGenerator* generator = nullptr;
        onData ([&] {
            if (auto* document = dynamic_cast<vimor::Document*> (data.getDataRoot()->findFile ("Show/show.compo")))
                if (document->open ({}))
                    generator = qel::dynamicCast<vimor::IsfLayerGenerator> (document->content.get());
        });
        if (generator == nullptr)
            return nullptr;
        // The content arrives some time after the document opens, hence the polling. Each check
        // runs on the data thread, but the 5 ms sleep is on the test's own thread, which leaves
        // the data thread free to deliver the content.
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        bool arrived = false;
        while (! arrived && juce::Time::getMillisecondCounter() < end)
        {
            onData ([&] { arrived = generator->fileContent.get() != nullptr; });
            if (! arrived)
                juce::Thread::sleep (5);
        }
        return arrived ? generator : nullptr;
    }

    juce::File noise;
};

TEST_F (IsfLayerElementsOnDataService, ContentFillsSourcesCreditAndPropertiesAndImportsStayInsideTheRoot)
{
    auto* g = open();
    ASSERT_NE (g, nullptr) << getReports().joinIntoString ("\n");
    // The elements belong to the data thread, so they are read there. An ASSERT inside the lambda
    // leaves just the lambda, and the report checks after it still run.
    onData ([&] {
        EXPECT_EQ (g->fragmentShader.getValue(), element ("Imports.fs").loadFileAsString());
        EXPECT_EQ (g->credit.getValue(), "Imports fixture");
        juce::StringArray names;
        for (int i = 0; i < g->dynamicVariables.size(); ++i)
            names.add (g->dynamicVariables.get (i)->friendlyName.getValue());
        EXPECT_EQ (names, juce::StringArray ({ "Transport", "Level", "Noise", "Absolute", "Parent" }));
        // Gives null when the variable is no owned pointer, when the pointer is empty and when it
        // holds another class. The name must exist, because its index is used unchecked.
        const auto generatorOf = [&] (const char* name) {
            auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (g->dynamicVariables.get (g->dynamicVariables.indexOfFriendlyName (name))->getValue());
            return pointer != nullptr ? qel::dynamicCast<vimor::ReferencedImageLayerGenerator> (pointer->get()) : nullptr;
        };
        auto* image = generatorOf ("Noise");
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (image->file.getAbsolutePath(), noise);
        // A refused import is still declared, as the list of names above shows, but its pointer
        // stays empty.
        EXPECT_EQ (generatorOf ("Absolute"), nullptr);
        EXPECT_EQ (generatorOf ("Parent"), nullptr);
    });
    // StringArray::contains compares whole strings, so each warning must match in full, with the
    // path as the shader wrote it.
    const auto reports = getReports();
    EXPECT_TRUE (reports.contains ("Warning: Imported image outside the data root: /tmp/isf-absolute.png")) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Warning: Imported image outside the data root: ../../x.png")) << reports.joinIntoString ("\n");
}

TEST_F (IsfLayerElementsOnDataService, AnEditedSourceIsParsedAgainIntoTheFilesContent)
{
    auto* g = open();
    ASSERT_NE (g, nullptr) << getReports().joinIntoString ("\n");
    struct Case
    {
        const char* header;
        const char* report; // the start of the error, or empty for none
    };
    // The cases run one after another on the same generator, so the last one also shows that a
    // good source is accepted after two bad ones. The position 1:15 counts from the opening brace
    // without the comment mark: in { "INPUTS": [ } the bracket is character 13 and the closing
    // brace, where the parser stops, is character 15.
    for (const auto& c : { Case { "/*{ \"INPUTS\": [ { \"NAME\": \"x\", \"TYPE\": \"matrix\" } ] }*/", "Error: Custom ISF Code: unknown input TYPE \"matrix\"" },
                           Case { "/*{ \"INPUTS\": [ }*/", "Error: 1:15: error: Syntax error" }, // the JSON parser's own
                           Case { "/*{ \"CREDIT\": \"edited\", \"INPUTS\": [ { \"NAME\": \"gain\", \"TYPE\": \"float\" } ] }*/", "" } })
    {
        // Reports pile up over the whole test, so the ones already there are counted and cut off
        // below. Index 0 is then the first report of this edit.
        const int before = getReports().size();
        onData ([&] { g->fragmentShader.setValue (juce::String (c.header) + "\nvoid main() { gl_FragColor = vec4(gain); }\n", true); });
        auto reports = getReports();
        reports.removeRange (0, before);
        // StringArray gives an empty string for an index out of range, so a missing report fails
        // the comparison and does not crash.
        EXPECT_EQ (reports[0], "Section: Compile custom ISF code") << c.header;
        if (juce::String (c.report).isEmpty())
        {
            EXPECT_EQ (reports.joinIntoString ("\n").indexOf ("Error"), -1) << reports.joinIntoString ("\n");
            onData ([&] {
                EXPECT_EQ (g->fileContent.get()->credit.getValue(), "edited");
                // An ASSERT and not an EXPECT, because inputs[0] is read next and must exist.
                ASSERT_EQ (g->fileContent.get()->inputs.size(), 1u);
                EXPECT_EQ (g->fileContent.get()->inputs[0].name, "gain");
            });
        }
        else
        {
            EXPECT_TRUE (reports[1].startsWith (c.report)) << c.header << "\n"
                                                           << reports.joinIntoString ("\n");
        }
    }
}

TEST_F (IsfLayerElementsOnDataService, AnEditedSourceDeclaresTheVariablesAgain)
{
    auto* g = open();
    ASSERT_NE (g, nullptr) << getReports().joinIntoString ("\n");
    const int before = getReports().size();
    // Reads the element's list, so it has to be called inside onData.
    const auto names = [g] {
        juce::StringArray result;
        for (int i = 0; i < g->dynamicVariables.size(); ++i)
            result.add (g->dynamicVariables.get (i)->friendlyName.getValue());
        return result;
    };
    // The first source replaces everything Imports.fs had declared with Gain and Tint. The second
    // drops gain and uses TIME, so Gain goes, Tint stays and Transport appears in front of it.
    struct Case
    {
        const char* source;
        juce::StringArray expected;
    };
    // Inputs appear and go with the header; TIME's transport with its use in the code.
    for (const auto& c : { Case { "/*{ \"INPUTS\": [ { \"NAME\": \"gain\", \"TYPE\": \"float\" }, { \"NAME\": \"tint\", \"TYPE\": \"color\" } ] }*/\n"
                                  "void main() { gl_FragColor = tint * gain; }\n",
                                  { "Gain", "Tint" } },
                           Case { "/*{ \"INPUTS\": [ { \"NAME\": \"tint\", \"TYPE\": \"color\" } ] }*/\n"
                                  "void main() { gl_FragColor = tint * fract(TIME); }\n",
                                  { "Transport", "Tint" } } })
    {
        // The edit and the check are two calls, so the variables are read after the call that
        // changed the source has ended.
        onData ([&] { g->fragmentShader.setValue (c.source, true); });
        onData ([&] { EXPECT_EQ (names(), c.expected) << names().joinIntoString (", "); });
    }
    // Covers both edits: the count was taken after opening, so reports from loading the document
    // are left out.
    auto reports = getReports();
    reports.removeRange (0, before);
    EXPECT_EQ (reports.joinIntoString ("\n").indexOf ("Error"), -1) << reports.joinIntoString ("\n");
}

} // namespace isfLayerElementsTest
