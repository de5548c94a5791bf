// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Object/ClassGenerator.h"
#include "Libraries/VimorSDK/Function/PositionedKeySelection.h"
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"
#include "Libraries/VimorSDK/Function/SyncSpeed.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace functionRegistrySweepTest
{
using namespace functionTestClasses;

/** Skips nothing: owned objects are compared by content. */
struct DeepComparison : qel::ObjectPredicate
{
    // The round-trip test hands this to equalsFiltered, so a nested object that was lost or
    // changed on reload makes the comparison fail.
    bool evaluate (const qel::Object*) override { return false; }
};

// Checks the registered function library as a whole: its order, bases, attributes and variables,
// then saving and loading, then removal. The test classes are registered once per suite and not
// before each test, so a test that removes them has to put them back itself.
class FunctionRegistrySweep : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }

    // The function library can sit in one of two places, depending on what the process has loaded.
    // The standalone path is tried first. The result is looked up again on each call, because the
    // removal test destroys the library and a stored pointer would dangle.
    static qel::Library* functionLibrary()
    {
        auto& top = qel::getTopLevelLibrary();
        if (auto* standalone = top.findLibraryByPath ("VimorSDK/Function"))
            return standalone;
        return top.findLibraryByPath ("Tool/Function");
    }

    /** The concrete classes the library registers, with one generated class of each concrete generator. */
    static std::vector<qel::Class*> concreteClasses()
    {
        std::vector<qel::Class*> classes;
        // Noise parameters hold the animation library's transport, absent beside the library alone.
        const bool withAnimation = qel::classOf<vimor::StandalonePlayableCueTransport>() != nullptr;
        // Abstract classes are left out because they create no instance. The noise parameters are
        // also left out when their transport class isn't registered, which shows as a null
        // classOf.
        for (auto* cls : functionLibrary()->getClasses())
            if (! cls->isAbstract() && (withAnimation || cls->getName() != "NoiseFunctionParameters"))
                classes.push_back (cls);
        // Generated classes don't appear in getClasses, so they are fetched by name. A failed
        // lookup leaves a null entry, which the caller asserts on before using it.
        for (const char* generated : { "OwnedBufferScalarFunction({input=Seconds,output=Real})", "SampledRealFunction(Real)" })
            classes.push_back (qel::findClassByName (generated));
        return classes;
    }
};

TEST_F (FunctionRegistrySweep, TheRowsAreRegisteredInOrderAndOnlyConcreteOnesCreateInstances)
{
    auto* library = functionLibrary();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Function");
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    // The whole list is compared as one string, so an added, missing or moved class fails here. A
    // new class has to be entered at its registered position, and in the catalogue below too.
    // Names made by generators don't appear in this list.
    EXPECT_EQ (names.joinIntoString (" "), "FunctionShape EasingFunctionShape ConvolutionParameters BufferFunctionShape Function FunctionSelection "
                                           "ScalarFunction BufferScalarFunction OwnedBufferScalarFunction SampledRealFunction ColorFunction "
                                           "BufferisableFunction KeyframeInterpolator StepKeyframeInterpolator NumberKeyframeInterpolator "
                                           "LinearKeyframeInterpolator SmoothKeyframeInterpolator BezierKeyframeInterpolator EaseKeyframeInterpolator NoiseFunctionParameters "
                                           "PositionedKey PositionedKeySelection Keyframe KeyframeFunction SyncSpeed");

    // The list mixes plain names with generated ones. OwnedBufferScalarFunction is abstract under
    // its plain name, while its generated form with an input and an output is concrete and so
    // isn't listed.
    for (const char* abstract : { "Function", "ScalarFunction", "BufferisableFunction", "ColorFunction", "FunctionShape", "EasingFunctionShape",
                                  "BufferFunctionShape", "BufferScalarFunction", "OwnedBufferScalarFunction", "Function({input=Seconds,output=Real})",
                                  "ScalarFunction({input=Seconds,output=Real})", "BufferisableFunction({input=Seconds,output=Real})",
                                  "BufferScalarFunction({input=Seconds,output=Real})" })
    {
        auto* cls = qel::findClassByName (abstract);
        ASSERT_NE (cls, nullptr) << abstract;
        EXPECT_TRUE (cls->isAbstract()) << abstract;
        // Creating an abstract class has to return null and nothing more, since callers use that
        // result to tell the two kinds apart.
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << abstract;
    }

    struct Base
    {
        const char* cls;
        const char* base;
    };
    // The first four rows follow one chain upwards: each generated class derives from the
    // generated form of the next class with the same input and output, and the plain Function
    // comes last. Both forms of SampledRealFunction share one base, whose input is a
    // PositiveInteger because samples are addressed by index.
    for (auto row : { Base { "OwnedBufferScalarFunction({input=Seconds,output=Real})", "BufferScalarFunction({input=Seconds,output=Real})" },
                      Base { "BufferScalarFunction({input=Seconds,output=Real})", "ScalarFunction({input=Seconds,output=Real})" },
                      Base { "ScalarFunction({input=Seconds,output=Real})", "Function({input=Seconds,output=Real})" },
                      Base { "Function({input=Seconds,output=Real})", "Function" },
                      Base { "SampledRealFunction", "ScalarFunction({input=PositiveInteger,output=Real})" },
                      Base { "SampledRealFunction(Real)", "ScalarFunction({input=PositiveInteger,output=Real})" },
                      Base { "ColorFunction", "Function({input=Percentage,output=ColorWithAlpha})" },
                      Base { "FunctionSelection", "Selection(Function)" } })
    {
        auto* cls = qel::findClassByName (row.cls);
        ASSERT_NE (cls, nullptr) << row.cls;
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName (row.base)) << row.cls;
    }
    // The plain ScalarFunction is not on the chain of getBaseClass results checked above, which
    // runs through generated classes to Function. inheritsFrom has to accept it all the same, so
    // the answer can't come from following those links alone.
    EXPECT_TRUE (qel::findClassByName ("OwnedBufferScalarFunction({input=Seconds,output=Real})")->inheritsFrom (qel::findClassByName ("ScalarFunction")));
    // The generated name takes its first words from the output class, here ColorWithAlpha. The
    // plain Function has no output to name and keeps its fixed name.
    EXPECT_EQ (qel::findClassByName ("Function({input=Seconds,output=ColorWithAlpha})")->getFriendlyName(), "RGBA Color Function");
    EXPECT_EQ (qel::findClassByName ("Function")->getFriendlyName(), "Function");
    EXPECT_EQ (qel::findClassByName ("Function")->getState ("heightWhenUsedInParameterRow")->getInteger(), 50);
    EXPECT_TRUE (qel::findClassByName ("Function")->getState ("shaderSourceCodeOrigin")->getString().endsWith ("Function/Function.kglsl"));
}

/** One row of the library's catalogue; a generator row is checked on one generated class. */
struct Row
{
    // The registered name, shared by a class row and a generator row, so it can occur twice in the
    // catalogue.
    const char* name;
    const char* generated; // null for a class row
    // The direct base, written as a name that findClassByName can resolve. For most generator rows
    // this is itself a generated class.
    const char* base;
    // Also decides whether createObject has to return null for the row.
    bool isAbstract;
    const char* attributes; // "name=value;..." set on the row's class
    const char* variables;  // own variables, in declaration order
};

/** A class attribute as text: a string's characters, any other State's text. */
juce::String attributeText (qel::Class& cls, const juce::String& name)
{
    auto state = cls.getState (name);
    // A marker for a missing attribute, distinct from an attribute that is present but empty. The
    // catalogue test compares against it to make sure that shader source exists.
    if (state == nullptr)
        return "<none>";
    if (state->getType() == qel::State::Type::stringType)
        return state->getString();
    return qel::toText (*state).trim();
}

juce::String ownVariables (qel::Class& cls)
{
    juce::StringArray names;
    // Inherited variables come first in the signature list, so starting at the first own one
    // leaves just what the class adds. BezierKeyframeInterpolator(Real) gives "slope", while
    // timeProportion is counted for its base.
    for (int i = cls.getFirstOwnVariable(); i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->name);
    return names.joinIntoString (" ");
}

// clang-format off
const Row catalogue[] = {
    { "FunctionShape", nullptr, "Element", true, "defaultKglslImpl=WaveformAudioFunctionShape;shaderSourceCodeOrigin=FunctionShape.kglsl", "" },
    { "EasingFunctionShape", nullptr, "FunctionShape", true, "increasingFunction=True;shaderSourceCodeOrigin=EasingFunctionShape.kglsl", "easeIn easeOut" },
    { "ConvolutionParameters", nullptr, "Object", false, "", "windowWidth shape divisionFactor" },
    { "BufferFunctionShape", nullptr, "FunctionShape", true, "shaderSourceCodeOrigin=BufferFunctionShape.kglsl", "shapeSampler samplingParameters convolution" },
    { "Function", nullptr, "Element", true, "friendlyName=Function;heightWhenUsedInParameterRow=50;shaderSourceCodeOrigin=Function.kglsl", "" },
    { "FunctionSelection", nullptr, "Selection(Function)", false, "", "" },
    { "Function", "Function({input=Seconds,output=Real})", "Function", true, "friendlyNameExpression=%2 Function", "" },
    { "ScalarFunction", nullptr, "Function", true, "", "" },
    { "ScalarFunction", "ScalarFunction({input=Seconds,output=Real})", "Function({input=Seconds,output=Real})", true, "", "" },
    { "BufferScalarFunction", nullptr, "Function", true, "shaderSourceCodeOrigin=BufferScalarFunction.kglsl", "smoothing smoothedValues" },
    { "BufferScalarFunction", "BufferScalarFunction({input=Seconds,output=Real})", "ScalarFunction({input=Seconds,output=Real})", true, "shaderSourceCodeOrigin=BufferScalarFunction.kglsl", "begin end smoothing smoothedValues" },
    { "OwnedBufferScalarFunction", nullptr, "BufferScalarFunction", true, "friendlyName=Custom", "" },
    { "OwnedBufferScalarFunction", "OwnedBufferScalarFunction({input=Seconds,output=Real})", "BufferScalarFunction({input=Seconds,output=Real})", false, "friendlyName=Custom", "values" },
    { "SampledRealFunction", nullptr, "ScalarFunction({input=PositiveInteger,output=Real})", false, "shaderSourceCodeOrigin=SampledRealFunction.kglsl", "values" },
    { "SampledRealFunction", "SampledRealFunction(Real)", "ScalarFunction({input=PositiveInteger,output=Real})", false, "shaderSourceCodeOrigin=SampledRealFunction.kglsl", "" },
    { "ColorFunction", nullptr, "Function({input=Percentage,output=ColorWithAlpha})", true, "friendlyName=Color Gradient;shaderSourceCodeOrigin=ColorFunction.kglsl", "" },
    { "BufferisableFunction", nullptr, "Function", true, "shaderSourceCodeOrigin=BufferisableFunction.kglsl", "" },
    { "BufferisableFunction", "BufferisableFunction({input=Seconds,output=Real})", "Function({input=Seconds,output=Real})", true, "shaderSourceCodeOrigin=BufferisableFunction.kglsl", "bufferData bufferComponents bufferBegin bufferEnd" },
    { "KeyframeInterpolator", nullptr, "Object", true, "", "" },
    { "StepKeyframeInterpolator", nullptr, "KeyframeInterpolator", false, "", "" },
    { "NumberKeyframeInterpolator", nullptr, "KeyframeInterpolator", true, "", "" },
    { "LinearKeyframeInterpolator", nullptr, "NumberKeyframeInterpolator", false, "", "" },
    { "SmoothKeyframeInterpolator", nullptr, "NumberKeyframeInterpolator", false, "", "" },
    { "BezierKeyframeInterpolator", nullptr, "NumberKeyframeInterpolator", true, "", "timeProportion" },
    { "BezierKeyframeInterpolator", "BezierKeyframeInterpolator(Real)", "BezierKeyframeInterpolator", false, "friendlyName=Bezier", "slope" },
    { "EaseKeyframeInterpolator", nullptr, "NumberKeyframeInterpolator", false, "", "function" },
    { "NoiseFunctionParameters", nullptr, "Element", false, "shaderSourceCodeOrigin=NoiseFunctionParameters.kglsl", "seed scale offset transport fractalize octaves frequencyMultiplier absolute" },
    { "PositionedKey", nullptr, "Element", true, "displayInElementTree=False", "" },
    { "PositionedKeySelection", nullptr, "Selection(PositionedKey)", false, "", "" },
    { "Keyframe", nullptr, "PositionedKey", true, "canHavePresets=False", "" },
    { "Keyframe", "Keyframe({input=Seconds,output=Real})", "Keyframe", false, "friendlyName=Keyframe", "position priority key linkInterpolators inputInterpolator outputInterpolator" },
    { "KeyframeFunction", nullptr, "BufferisableFunction", true, "friendlyName=Keyframes", "" },
    { "KeyframeFunction", "KeyframeFunction({input=Seconds,output=Real})", "BufferisableFunction({input=Seconds,output=Real})", false, "friendlyName=Keyframes", "keyframes" },
    { "SyncSpeed", nullptr, "Enumeration", false, "", "" },
};
// clang-format on

TEST_F (FunctionRegistrySweep, TheLibraryHoldsTheCatalogueInOrderWithItsBasesAttributesAndVariables)
{
    // The registration names are offered by the concrete library type, not by the general Library
    // interface, so a library of another type ends the test here.
    auto* library = dynamic_cast<vimor::VimorSDKToolFunctionLibrary*> (functionLibrary());
    ASSERT_NE (library, nullptr);
    juce::StringArray expected;
    // The star separates a generator from the class of the same name, so the start of the list
    // around Function reads "Function FunctionSelection Function*".
    for (auto& row : catalogue)
        expected.add (juce::String (row.name) + (row.generated != nullptr ? "*" : ""));
    EXPECT_EQ (library->getRegistrationNames().joinIntoString (" "), expected.joinIntoString (" "));
    // The 25 classes listed in the first test plus nine generators make 34.
    EXPECT_EQ (expected.size(), 34);

    for (auto& row : catalogue)
    {
        // A generator can't be inspected as a class, so its row is checked on the sample class
        // named beside it.
        const juce::String name = row.generated != nullptr ? row.generated : row.name;
        SCOPED_TRACE (name.toStdString());
        if (name == "NoiseFunctionParameters" && qel::classOf<vimor::StandalonePlayableCueTransport>() == nullptr)
            continue; // its transport comes with the animation library
        if (row.generated != nullptr)
        {
            // Looking the generator up by its plain name, apart from the generated class, shows
            // that the row is registered as a generator and not just resolvable as a class.
            auto* generator = vimor::VimorSDKToolFunctionLibrary::getGenerator (row.name);
            ASSERT_NE (generator, nullptr);
            EXPECT_EQ (generator->getName(), row.name);
        }
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName (row.base));
        EXPECT_EQ (cls->isAbstract(), row.isAbstract);
        // The held pointer is null for an abstract class, so the same two lines serve both kinds
        // of row.
        vimortest::Held instance (cls->createObject (nullptr));
        EXPECT_EQ (instance.object == nullptr, row.isAbstract);
        // Compared as one string, so the order of declaration counts as well as the names. An
        // empty string in the row means the class adds nothing of its own.
        EXPECT_EQ (ownVariables (*cls), row.variables);
        // Splits the row's text at the semicolons. An empty text yields no tokens, so rows without
        // attributes skip the loop.
        for (auto& attribute : juce::StringArray::fromTokens (row.attributes, ";", ""))
        {
            // Both halves split at the first equals sign: "friendlyNameExpression=%2 Function"
            // gives the name friendlyNameExpression and the value "%2 Function".
            const auto attributeName = attribute.upToFirstOccurrenceOf ("=", false, false);
            const auto value = attribute.fromFirstOccurrenceOf ("=", false, false);
            if (attributeName == "shaderSourceCodeOrigin")
            {
                // The origin is a path whose leading part is not fixed here, so just the folder
                // and file name are compared. For Function it has to end in
                // "Function/Function.kglsl".
                EXPECT_TRUE (attributeText (*cls, attributeName).endsWith ("Function/" + value)) << attributeText (*cls, attributeName);
                // An origin alone doesn't prove that the source came with it, so the source
                // attribute has to be present as well.
                EXPECT_NE (attributeText (*cls, "shaderSourceCode"), "<none>");
            }
            else
            {
                EXPECT_EQ (attributeText (*cls, attributeName), value) << attributeName;
            }
        }
    }
    EXPECT_EQ (qel::findClassByName ("SyncSpeed")->getNumVariableSignatures(), qel::findClassByName ("Enumeration")->getNumVariableSignatures());
}

TEST_F (FunctionRegistrySweep, ConcreteClassesInstantiateAndSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : concreteClasses())
    {
        ASSERT_NE (cls, nullptr);
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        // The class pointer itself has to match, so an object that reports a base or a twin of the
        // class fails.
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
        // This runs over inherited variables too. A null variableClass means the declared type
        // name did not resolve; a null variable means the instance lacks a member for the
        // signature.
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
            EXPECT_NE (object.object->getVariable (i), nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
        }

        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        // The context writes into errors, so that string is declared first and outlives it. The
        // same context serves the parse and both loads, and the messages of all three add up.
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        // The last argument tells the stream not to copy the data, so binary has to stay alive and
        // unchanged while input is being read.
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;
        // The state read from text and the one read from binary are each turned into an object and
        // compared with the original, which shows separately which format lost something.
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held loaded (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (loaded.object, nullptr) << cls->getName() << errors;
            DeepComparison deep;
            EXPECT_TRUE (loaded.object->equalsFiltered (*object.object, deep)) << cls->getName() << "\n"
                                                                               << qel::toText (*state);
        }
        // A load can produce an equal object and still report a problem, so any message counts as
        // a failure.
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (FunctionRegistrySweep, NothingResolvesOnceTheLibraryIsRemoved)
{
    auto& top = qel::getTopLevelLibrary();
    // When the tool library contains the functions, there is no standalone library to take away,
    // and the checks below would find everything still registered.
    const bool standalone = top.findLibraryByPath ("VimorSDK/Function") != nullptr;
    if (! standalone)
        GTEST_SKIP() << "the tool library holds the function library";
    // The test classes build on classes of the function library, so they go first; the library
    // they depend on follows.
    removeFunctionTestClasses();
    functionTestSupport::removeStandaloneFunctionLibrary();
    // Generated names are included because they have to vanish with their generators. An entry
    // left behind would refer to a library that no longer exists.
    for (const char* name : { "Function", "FunctionShape", "SampledRealFunction(Real)", "SyncSpeed", "NoiseFunctionParameters", "Function({input=Seconds,output=Real})",
                              "OwnedBufferScalarFunction({input=Seconds,output=Real})", "BufferisableFunction({input=Real,output=Real})" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    // The lookup by C++ type is separate from the lookup by name, so it has to be emptied too.
    EXPECT_EQ (qel::classOf<vimor::Function>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::SyncSpeed>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::PositionedKeySelection>(), nullptr);
    for (const char* generator : { "Function", "Keyframe", "KeyframeFunction", "BezierKeyframeInterpolator" })
        EXPECT_EQ (vimor::VimorSDKToolFunctionLibrary::getGenerator (generator), nullptr) << generator;
    // Registers the library and the test classes again, because later tests and the suite's
    // teardown expect them. The checks above use EXPECT and not ASSERT, so a failure among them
    // doesn't skip this step.
    ensureFunctionTestClasses();
    EXPECT_NE (qel::findClassByName ("Function({input=Seconds,output=Real})"), nullptr);
}

} // namespace functionRegistrySweepTest
