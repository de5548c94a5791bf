// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"

namespace shaderObjectsTest
{
/** A geometry stage turning points into triangles. */
class PointsToTriangles : public graphics::GeometryShader
{
    QEL_OBJECT (PointsToTriangles, graphics::GeometryShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The inner quotation marks belong to the attribute's text, which holds a quoted string
        // and not a bare word.
        c.attribute ("inputGeometryType", "\"points\"");
        c.attribute ("outputGeometryType", "\"triangles\"");
    }
    // Hands the base this class's own meta class; while the base constructor runs, the object's
    // dynamic type is still GeometryShader, so a virtual call there could not find it.
    PointsToTriangles() : GeometryShader (staticMetaClass) {}
};

/** A geometry stage that names only its input. */
class InputOnly : public graphics::GeometryShader
{
    QEL_OBJECT (InputOnly, graphics::GeometryShader)

public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("inputGeometryType", "\"lines\""); }
    InputOnly() : GeometryShader (staticMetaClass) {}
};

// Makes the two test stages known to the class registry for as long as the library is attached to
// the top-level one.
class ShaderTestLibrary : public qel::Library
{
public:
    ShaderTestLibrary()
    {
        qel::declareClass<PointsToTriangles> (*this, "PointsToTriangles", "GeometryShader");
        qel::declareClass<InputOnly> (*this, "InputOnly", "GeometryShader");
    }
    // Removal goes by this name, so the string in TearDownTestSuite has to match it.
    juce::String getName() const override { return "ShaderObjectTests"; }
};

class ShaderObjects : public graphicstest::GraphicsTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base's setup has to be
        // called by hand. It comes first because the classes added next name GeometryShader as
        // their base.
        graphicstest::GraphicsTest::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new ShaderTestLibrary());
    }
    // Takes the test classes out again, so that suites run later in the same process do not meet
    // them in the registry.
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("ShaderObjectTests"); }
};

/** Records the errors reported on the calling thread's execution context while it exists. */
struct ErrorRecorder
{
    struct View : qel::ExecutionContextView
    {
        explicit View (juce::StringArray& errors) : errors (errors) {}
        void error (const juce::String& text) override { errors.add (text); }
        juce::StringArray& errors;
    };

    ErrorRecorder() { qel::getExecutionContext()->addView (view); } // the context owns the view
    ~ErrorRecorder() { qel::getExecutionContext()->removeView (view); }

    // The view writes into this array by reference. The destructor's body removes the view before
    // the members are destroyed, so no report can reach a dead array.
    juce::StringArray errors;
    View* view = new View (errors);
};

TEST_F (ShaderObjects, GeometryStagesReadTheirPrimitiveTypesFromClassAttributes)
{
    PointsToTriangles full;
    EXPECT_EQ (full.getInputGeometryType(), graphics::GeometryType::points);
    EXPECT_EQ (full.getOutputGeometryType(), graphics::GeometryType::triangles);

    InputOnly partial;
    ErrorRecorder recorder;
    EXPECT_EQ (partial.getInputGeometryType(), graphics::GeometryType::lines);
    EXPECT_TRUE (recorder.errors.isEmpty()) << recorder.errors.joinIntoString ("\n");
    // An undeclared attribute does not stop the caller: the getter falls back to points and
    // reports one error.
    EXPECT_EQ (partial.getOutputGeometryType(), graphics::GeometryType::points);
    ASSERT_EQ (recorder.errors.size(), 1);
    EXPECT_TRUE (recorder.errors[0].contains ("Could not find enumeration element")) << recorder.errors[0];
}

TEST_F (ShaderObjects, StageMarkersAreAbstract)
{
    for (const char* name : { "VertexShader", "GeometryShader", "FragmentShader" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_TRUE (cls->isAbstract()) << name;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << name;
        // Each marker derives directly from Object, so none of the three stages passes for
        // another.
        EXPECT_EQ (cls->getBaseClass()->getName(), "Object") << name;
    }
}

TEST_F (ShaderObjects, ShaderSourceCodeSavesAsAMultiLineStringUnderItsOwnClass)
{
    graphics::ShaderSourceCode source ("void main()\n{\n}\n");
    qel::MultiLineString plain ("void main()\n{\n}\n");
    EXPECT_EQ (source.getClassName(), "ShaderSourceCode");
    auto saved = qel::saveObjectToState (source, false);
    auto savedPlain = qel::saveObjectToState (plain, false);
    // The saved text is the same as that of a plain multi-line string; only the class recorded in
    // the state tells the two apart.
    EXPECT_EQ (saved->getString(), savedPlain->getString());
    EXPECT_EQ (saved->getClass()->getName(), "ShaderSourceCode");

    graphics::ShaderSourceCode loaded;
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (loaded, context, saved, 1)) << errors;
    EXPECT_TRUE (loaded.equals (source));
}

// Overrides the input functions with empty answers, so that the hash and the interface names can
// be tested without any shader inputs.
struct TestCustomShader : graphics::CustomShaderInterface
{
    qel::DynamicVariableVector* getDynamicVariables() override { return nullptr; }
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }
};

TEST (CustomShaderInterface, HashesSourcesLikeJuceAndOffersThreeInterfaces)
{
    EXPECT_EQ (graphics::CustomShaderInterface::computeShaderSourceCodeHash (""), 0);
    EXPECT_EQ (graphics::CustomShaderInterface::computeShaderSourceCodeHash ("a"), 97);
    // Each step multiplies the hash so far by 101 and adds the next character: "a" is 97 and "b"
    // is 98, so 97 * 101 + 98 = 9895.
    EXPECT_EQ (graphics::CustomShaderInterface::computeShaderSourceCodeHash ("ab"), 9895);

    TestCustomShader shader;
    EXPECT_EQ (shader.getShaderSourceCodeHash(), 0);
    shader.shaderSourceCode.setValue ("ab", true);
    // Setting the source leaves the stored hash alone, even when notifying; it stays stale until
    // updateShaderSourceCodeHash is called.
    EXPECT_EQ (shader.getShaderSourceCodeHash(), 0);
    shader.updateShaderSourceCodeHash();
    EXPECT_EQ (shader.getShaderSourceCodeHash(), 9895);

    juce::StringArray names { "ParticleAttributes", "Other" };
    // Appends to the array and keeps what is in it, so the two names given stay in front of the
    // three added.
    shader.getInterfaceNames (names);
    EXPECT_EQ (names, juce::StringArray ({ "ParticleAttributes", "Other", "FunctionShape", "Texture", "DirectionalMap" }));
}

} // namespace shaderObjectsTest
