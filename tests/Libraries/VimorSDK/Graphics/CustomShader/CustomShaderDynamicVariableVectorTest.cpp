// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The variables of a user shader: declared from the uniforms of its source, with the errors the
// engine reports for what it cannot make.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShaderDynamicVariableVector.h"

namespace customShaderDynamicVariableVectorTest
{
/** An object running a user shader: its source and its variables. */
class TestShaderElement : public qel::Object, public vimor::ElementWithCustomShaderDynamicVariablesInterface, public graphics::CustomShaderInterface
{
    QEL_OBJECT (TestShaderElement, qel::Object)

public:
    // Both members are registered with a type name and a member name, which makes the source and
    // the variable vector visible to the object system as well as to C++.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestShaderElement::source, "ShaderSourceCode", "source");
        c.variable (&TestShaderElement::variables, "CustomShaderDynamicVariableVector", "variables");
    }
    TestShaderElement() : Object (staticMetaClass)
    {
        // declare() hands nothing but the vector to qel::updateDynamicVariables, and this class
        // never gives the vector its element or source directly. The parent links set here are
        // what tie the members to the element.
        source.setParent (this);
        variables.setParent (this);
    }

    graphics::CustomShaderInterface* getCustomShaderInterface() override { return this; }
    // The element adds nothing of its own: the vector does the declaring with the declarator it is
    // given.
    void updateDynamicVariables (qel::DynamicVariableDeclarator& declarator) override { variables.updateFromShaderSource (declarator); }
    qel::DynamicVariableVector* getDynamicVariables() override { return &variables; }
    // The input count is zero, so the two index getters below have no valid index and return null
    // for whatever they are asked.
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }

    graphics::ShaderSourceCode source;
    vimor::CustomShaderDynamicVariableVector variables;
};

class CustomShaderTestLibrary : public qel::Library
{
public:
    // Registration by name also lets a shader initializer spell out TestShaderElement, which the
    // last test uses as a known class that is not a value type.
    CustomShaderTestLibrary() { qel::declareClass<TestShaderElement> (*this, "TestShaderElement", "Object"); }
    juce::String getName() const override { return "CustomShaderTests"; }
};

class CustomShaderDynamicVariableVectorTest : public renderertest::RendererTest
{
protected:
    static void SetUpTestSuite()
    {
        renderertest::RendererTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // The lookup keeps a repeated suite setup from adding a second library of the same name.
        if (top.findChildLibrary ("CustomShaderTests") == nullptr)
        {
            // The raw pointer is passed to the top-level library and never deleted here; the
            // counterpart is the removal by name in TearDownTestSuite. The library is initialized
            // after it has been added.
            auto* library = new CustomShaderTestLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // Teardown mirrors setup: the child library goes first, then the base suite, which was set
        // up before it.
        qel::getTopLevelLibrary().removeChildLibrary ("CustomShaderTests");
        renderertest::RendererTest::TearDownTestSuite();
    }

    /** Declares the variables of text; the errors reported meanwhile. */
    juce::StringArray declare (const juce::String& text)
    {
        // The text is set before the recorder exists, so the returned list holds what the update
        // reports and nothing from the assignment.
        element.source.setValue (text, false);
        renderertest::ScopedReports reports;
        qel::updateDynamicVariables (element.variables);
        // Lines without the prefix are skipped, and the prefix is cut off. "Error: Unrecognized
        // glsl variable type for img" comes back as "Unrecognized glsl variable type for img".
        juce::StringArray errors;
        for (auto& line : reports.lines)
            if (line.startsWith ("Error: "))
                errors.add (line.fromFirstOccurrenceOf ("Error: ", false, false));
        return errors;
    }

    // GoogleTest builds a new fixture for each test, so no variables carry over between tests.
    // Calls to declare() within one test share this element, which is how replacement of old
    // variables is checked.
    TestShaderElement element;
};

TEST_F (CustomShaderDynamicVariableVectorTest, AFloatUniformBecomesARealAndASamplerIsReported)
{
    const auto errors = declare ("uniform float speed = 2.0;\nuniform sampler2D img;\nvoid main() {}\n");
    EXPECT_EQ (errors, juce::StringArray ("Unrecognized glsl variable type for img"));
    // The sampler costs an error but does not stop the declaration: speed is still there as the
    // single variable.
    ASSERT_EQ (element.variables.size(), 1);
    auto* variable = element.variables[0];
    // The friendly name is capitalized for display, while the glslName parameter checked below
    // keeps the exact spelling of the uniform, "speed".
    EXPECT_EQ (variable->getFriendlyName(), "Speed");
    auto* value = dynamic_cast<qel::Real*> (variable->getValue());
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getClass()->getName(), "Real");
    EXPECT_DOUBLE_EQ (value->getValue(), 2.0);
    auto* glslName = variable->parameters.find ("glslName");
    ASSERT_NE (glslName, nullptr);
    EXPECT_EQ (glslName->getState()->getString(), "speed");
}

TEST_F (CustomShaderDynamicVariableVectorTest, AStructWithoutClassIsReportedAndAParseErrorDeclaresNothing)
{
    // A type name the library does not know is already a parse error; a struct of the source
    // itself parses but has no class.
    auto errors = declare ("struct Mystery { float x; };\nuniform Mystery thing;\nuniform float kept;\n");
    // Just the uniform without a class is dropped. kept comes after it in the source and is still
    // declared, hence one error and one variable.
    EXPECT_EQ (errors, juce::StringArray ("Could not find class for variable thing"));
    EXPECT_EQ (element.variables.size(), 1);

    // The first declaration lacks its semicolon and the second its name. The count falls from 1 to
    // 0, so variables of the previous source do not survive a failed parse.
    errors = declare ("uniform float speed = 2.0\nuniform float ;\n");
    EXPECT_FALSE (errors.isEmpty());
    EXPECT_EQ (element.variables.size(), 0);
}

TEST_F (CustomShaderDynamicVariableVectorTest, AnInitializerMayNameValueClassesOnly)
{
    // The initializer is a class name here, not a number: it selects the class of the value in
    // place of Real, the usual one for a float.
    auto errors = declare ("uniform float intensity = Percentage;\n");
    EXPECT_TRUE (errors.isEmpty()) << errors.joinIntoString ("\n");
    ASSERT_EQ (element.variables.size(), 1);
    EXPECT_EQ (element.variables[0]->getValue()->getClass()->getName(), "Percentage");
    // This compares pointers: getIntensity() returns the value object of the variable named
    // intensity, not a copy.
    EXPECT_EQ (element.variables.getIntensity(), element.variables[0]->getValue());

    // A class that is no value type (here the element class itself) is refused: the type's class is used.
    errors = declare ("uniform float gain = TestShaderElement;\n");
    EXPECT_EQ (errors, juce::StringArray ("Unrecognized class expression 'TestShaderElement' for gain"));
    ASSERT_EQ (element.variables.size(), 1);
    EXPECT_EQ (element.variables[0]->getValue()->getClass()->getName(), "Real");
    // The second source has gain but no intensity, so the accessor must return null and not the
    // value found after the first declaration.
    EXPECT_EQ (element.variables.getIntensity(), nullptr);
}

} // namespace customShaderDynamicVariableVectorTest
