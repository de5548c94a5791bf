// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The uniforms of a custom shader generator's text as its properties, and what a change of the
// text does on the data service, on the rendering service and elsewhere.
#include "../_2dLayersTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"

namespace shaderLayerGeneratorTest
{
/** A service of a given name stepped by the test's thread. */
class NamedService : public qel::Service
{
public:
    // Recording the thread in the constructor ties the service to the test's thread; the test then
    // chooses by the name alone which side it plays.
    explicit NamedService (const juce::String& name) : qel::Service (name) { recordThreadId(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::ExecutionContext context;
};

class ShaderLayerGeneratorTest : public _2dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        PluginSuite::SetUpTestSuite();
        serviceTestSupport::ensureServiceClasses();
    }

    void SetUp() override
    {
        // The holder owns the object, and generator is only a typed view of it that stays valid as
        // long as the holder does. A failed assertion below keeps the test body from running.
        held = std::make_unique<vimortest::Held> (qel::findClassByName ("ShaderLayerGenerator")->createObject (nullptr));
        generator = dynamic_cast<vimor::ShaderLayerGenerator*> (held->object);
        ASSERT_NE (generator, nullptr);
    }

    /** Sets the text without notification and declares its variables; the errors reported meanwhile. */
    juce::StringArray declare (const juce::String& text)
    {
        // With no notification the generator does not react to the new text by itself, so the
        // explicit call below is the one declaration, and its reports fall within the recorder's
        // lifetime.
        generator->shaderTexture.shaderSourceCode.setValue (text, false);
        renderertest::ScopedReports reports;
        qel::updateDynamicVariables (generator->dynamicVariables);
        juce::StringArray errors;
        for (auto& line : reports.lines)
            if (line.startsWith ("Error: "))
                errors.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
        return errors;
    }

    /** "Name:Class:glslName" of every variable. */
    juce::String describe() const
    {
        juce::StringArray rows;
        for (int i = 0; i < generator->dynamicVariables.size(); ++i)
        {
            auto* variable = generator->dynamicVariables[i];
            // The friendly name is made for display, while this parameter keeps the identifier
            // used in the text: tintColor gives "Tint Color:Vector3d(Real):tintColor". A variable
            // without the parameter ends in a bare colon.
            auto* glslName = variable->parameters.find ("glslName");
            rows.add (variable->getFriendlyName() + ":" + variable->getValue()->getClass()->getName() + ":" + (glslName != nullptr ? glslName->getState()->getString() : juce::String()));
        }
        return rows.joinIntoString (" ");
    }

    // The index is not checked, so a test has to declare a text with enough uniforms first.
    qel::Object* value (int index) const { return generator->dynamicVariables[index]->getValue(); }

    std::unique_ptr<vimortest::Held> held;
    vimor::ShaderLayerGenerator* generator = nullptr;
};

TEST_F (ShaderLayerGeneratorTest, EachUniformBecomesAPropertyOrIsReported)
{
    // A case with neither variables nor errors stands for a text that does not parse: some error
    // must be reported, but its wording is left open.
    struct Case
    {
        const char* text;
        const char* variables;
        juce::StringArray errors;
    };
    // The cases run on one generator, so each text also has to clear away the variables of the one
    // before. The uniform called kept shows that one refused uniform does not take its neighbours
    // with it.
    const Case cases[] = {
        { "uniform float gain = 0.5;\n", "Gain:Real:gain", {} },
        { "uniform vec3 tintColor;\n", "Tint Color:Vector3d(Real):tintColor", {} },
        { "uniform sampler2D picture;\nuniform float kept;\n", "Kept:Real:kept", { "Unrecognized glsl variable type for picture" } },
        { "uniform mat3x3 turn;\nuniform mat3 kept;\n", "Kept:Matrix3d:kept", { "Could not find class for variable turn" } },
        { "struct Mystery { float x; };\nuniform Mystery thing;\n", "", { "Could not find class for variable thing" } },
        { "uniform float gain = 0.5\nuniform float ;\n", "", {} },
        { "uniform Texture picture;\n", "Picture:OwnedPointer(LayerGenerator):picture", {} },
    };
    for (auto& c : cases)
    {
        const auto errors = declare (c.text);
        EXPECT_EQ (describe(), c.variables) << c.text;
        if (juce::String (c.variables).isEmpty() && c.errors.isEmpty())
            EXPECT_FALSE (errors.isEmpty()) << "a text that does not parse is reported: " << c.text;
        else
            EXPECT_EQ (errors, c.errors) << c.text;
    }
    // The last case has replaced gain by then, so this creates a new variable, and its value must
    // come from the initial value in the text.
    declare ("uniform float gain = 0.5;\n");
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (value (0))->getValue(), 0.5);
}

TEST_F (ShaderLayerGeneratorTest, ARedeclarationKeepsWhatKeepsItsNameAndClass)
{
    declare ("uniform float gain = 0.5;\n");
    auto* gain = dynamic_cast<qel::Real*> (value (0));
    ASSERT_NE (gain, nullptr);
    gain->setValue (0.3, true);

    // Name and class are the same, so the variable object survives with its edited value 0.3; only
    // its default moves to 0.8.
    declare ("uniform float gain = 0.8;\n");
    ASSERT_EQ (value (0), gain) << "the same variable";
    EXPECT_DOUBLE_EQ (gain->getValue(), 0.3);
    auto* byDefault = dynamic_cast<qel::Real*> (generator->dynamicVariables[0]->defaultValue.get());
    ASSERT_NE (byDefault, nullptr);
    EXPECT_DOUBLE_EQ (byDefault->getValue(), 0.8);

    // The name stays but the class changes from Real to Vector2d, so the old value cannot be
    // carried over, and the gain pointer is not used from here on.
    declare ("uniform vec2 gain;\n");
    EXPECT_EQ (describe(), "Gain:Vector2d:gain");

    declare ("uniform vec2 level;\n");
    EXPECT_EQ (describe(), "Level:Vector2d:level") << "a renamed uniform replaces the variable";
}

TEST_F (ShaderLayerGeneratorTest, EditingAVariableOrTheTextChangesTheContentVersion)
{
    declare ("uniform float gain = 0.5;\n");
    // Versions are only compared with each other, since their actual numbers carry no meaning for
    // the test.
    const auto before = generator->computeContentVersion();
    dynamic_cast<qel::Real*> (value (0))->setValue (0.25, true);
    const auto edited = generator->computeContentVersion();
    EXPECT_NE (edited, before);
    // This text is set without notification, so the new version has to come from the content
    // itself and not from a change event.
    declare ("uniform float gain = 0.5;\nuniform float more;\n");
    EXPECT_NE (generator->computeContentVersion(), edited);
}

TEST_F (ShaderLayerGeneratorTest, ATextChangeRedeclaresOnTheDataServiceRehashesOnTheRenderingServiceElsewhereNeither)
{
    auto& text = generator->shaderTexture.shaderSourceCode;
    // Reads the hash anew on each call; zero is what it holds until a text change has been hashed.
    const auto hashOf = [&] { return generator->shaderTexture.getShaderSourceCodeHash(); };

    // No service on this thread.
    text.setValue ("uniform float a;\n", true);
    EXPECT_EQ (generator->dynamicVariables.size(), 0);
    EXPECT_EQ (hashOf(), 0);

    {
        // Each block makes a different service current for this thread. At its end the program is
        // destroyed before the service it points to, because locals go in reverse order.
        NamedService data ("data");
        serviceTestSupport::ServiceProgram program ({ &data });
        text.setValue ("uniform float b;\n", true);
        EXPECT_EQ (describe(), "B:Real:b");
        EXPECT_EQ (hashOf(), 0);
    }
    {
        NamedService rendering ("rendering");
        serviceTestSupport::ServiceProgram program ({ &rendering });
        text.setValue ("uniform float c;\n", true);
        // The list still holds b from the data service's block, which proves that the rendering
        // side did not parse the new text for variables.
        EXPECT_EQ (describe(), "B:Real:b") << "the rendering side receives its variables by mirroring";
        EXPECT_EQ (hashOf(), graphics::CustomShaderInterface::computeShaderSourceCodeHash ("uniform float c;\n"));
    }
}

TEST_F (ShaderLayerGeneratorTest, TheDefaultIsTheRampAndGetRawTextureSizesTheNode)
{
    EXPECT_EQ (generator->shaderTexture.shaderSourceCode.getValue(), "vec4 main(vec2 uv, vec2 dx, vec2 dy)\n{\n  return vec4(uv.x, uv.y, 1.0, 1.0);\n}");
    EXPECT_EQ (generator->getCustomShaderInterface(), &generator->shaderTexture);
    // The node points at the generator's own list instead of keeping a copy, so an edited variable
    // is seen by the shader without further copying.
    EXPECT_EQ (generator->shaderTexture.getDynamicVariables(), &generator->dynamicVariables);
    // Two different, odd numbers reveal swapped sides or rounding when getRawTexture copies the
    // resolution to the node.
    generator->resolution.setResolution ({ 33, 17 });
    EXPECT_EQ (generator->getRawTexture(), &generator->shaderTexture);
    EXPECT_EQ (generator->shaderTexture.resolution.getDimensions(), (std::pair<int, int> { 33, 17 }));
}

} // namespace shaderLayerGeneratorTest
