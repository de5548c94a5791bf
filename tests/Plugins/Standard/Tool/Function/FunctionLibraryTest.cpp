// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"
#include "Plugins/Standard/Tool/Function/PercentageFunctions.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/ToolFunctionLibrary.h"
#include "Support/RegistrySweep.h"

namespace functionLibraryTest
{
using FunctionLibrary = toolTestSupport::PluginSuite;

/** Skips nothing: owned objects are compared by content. */
struct DeepComparison : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

/** The generated classes the sweep instantiates, one per generator. */
const char* const generatedClasses[] = { "ConstantFunction({input=Seconds,output=Percentage})",
                                         "ParametricScalarFunctionParameters({input=Seconds,output=Real})",
                                         "ParametricScalarFunction({input=Seconds,output=Percentage})",
                                         "ParametricScalarFunction({input=Percentage,output=Percentage})",
                                         "ParametricScalarFunction({input=SingleTurnAngle,output=PositiveReal})",
                                         "FalloffFunction(Seconds)",
                                         "BinaryFileFunction(Real)",
                                         "ComponentFunction({input=Percentage,output=Real})",
                                         "SeparateFunction({input=Seconds,output=ColorWithAlpha})" };

// Reaches the library through one of the classes it registers. The result of the lookup is
// dereferenced unchecked, so the plugin has to be registered before this is called.
qel::Library* functionLibrary()
{
    return qel::findClassByName ("ConstantFunction")->getLibrary();
}

TEST_F (FunctionLibrary, RegistersItsRowsInOrderAndItsGeneratedClassesAsKindsOfThePlainOnes)
{
    auto* library = functionLibrary();
    ASSERT_NE (dynamic_cast<vimor::ToolFunctionLibrary*> (library), nullptr);
    juce::StringArray names;
    // A star after the name marks an abstract class, so the single string below checks names,
    // order and abstractness together. A class added to the library needs its name inserted at its
    // place of registration.
    for (auto* cls : library->getClasses())
        names.add (cls->getName() + (cls->isAbstract() ? "*" : ""));
    EXPECT_EQ (names.joinIntoString (" "), "ConstantFunction* FunctionWrapMode ParametricScalarFunctionParameters* ParametricScalarFunction* FalloffFunction* "
                                           "PercentageFunction* ColorLevelFunction ToneBalanceFunction ComponentFunction SeparateFunction* BinaryFile "
                                           "BinaryFileFormat BinaryFileFunction");
    // One generated class, the plain class it must derive from, and the name it shows to users.
    struct Row
    {
        const char* generated;
        const char* plain;
        const char* friendlyName;
    };
    for (auto row : { Row { "ConstantFunction({input=Seconds,output=Percentage})", "ConstantFunction", "Constant" },
                      Row { "ParametricScalarFunction({input=Seconds,output=Percentage})", "ParametricScalarFunction", "Parametric" },
                      Row { "FalloffFunction(Seconds)", "FalloffFunction", "Falloff" },
                      Row { "ComponentFunction({input=Percentage,output=Real})", "ComponentFunction", "Component" },
                      Row { "SeparateFunction({input=Seconds,output=ColorWithAlpha})", "SeparateFunction", "Separate" },
                      Row { "BinaryFileFunction(Real)", "BinaryFileFunction", "Binary File" } })
    {
        auto* cls = qel::findClassByName (row.generated);
        ASSERT_NE (cls, nullptr) << row.generated;
        // The plain class may be abstract while the generated one is not: ConstantFunction carries
        // a star above, yet its version for Seconds and Percentage must be concrete.
        EXPECT_FALSE (cls->isAbstract()) << row.generated;
        EXPECT_TRUE (cls->inheritsFrom (qel::findClassByName (row.plain))) << row.generated;
        EXPECT_EQ (cls->getFriendlyName(), row.friendlyName) << row.generated;
    }
    // The name gives only the input, Seconds. The output comes from a class attribute and must be
    // the very class object that the lookup of Percentage returns.
    auto* falloff = qel::findClassByName ("FalloffFunction(Seconds)");
    EXPECT_EQ (falloff->getClassAttribute ("output", nullptr), qel::findClassByName ("Percentage"));
    // The fallback is the opposite of the expected value, so a missing attribute fails the test.
    // The creatableInteractively check below does the same with a fallback of true.
    EXPECT_TRUE (qel::findClassByName ("ConstantFunction({input=Seconds,output=Real})")->getBoolean ("deprecated", false));
    EXPECT_EQ (qel::findClassByName ("ParametricScalarFunction({input=Seconds,output=Real})")->getString ("mainParameterObject", {}), "parameters");
    EXPECT_EQ (qel::findClassByName ("ParametricScalarFunction({input=Seconds,output=Real})")->getString ("shaderSourceCodeOrigin", {}),
               "src/Plugins/Standard/Tool/Function/ParametricScalarFunction.kglsl");
    EXPECT_EQ (qel::findClassByName ("ComponentFunction({input=Seconds,output=Real})")->getBoolean ("creatableInteractively", true), false);

    auto* wrapMode = dynamic_cast<qel::EnumerationClass*> (qel::findClassByName ("FunctionWrapMode"));
    ASSERT_NE (wrapMode, nullptr);
    ASSERT_EQ (wrapMode->getNumElements(), 3);
}

// Gathers the concrete classes, checks their declarations first and then hands them all to the
// sweep, which needs classes that can be instantiated.
TEST_F (FunctionLibrary, EveryClassInstantiatesParsesItsDefaultsAndSurvivesTextAndBinary)
{
    std::vector<qel::Class*> classes;
    // The child libraries are listed separately because the parent's own list, spelled out in the
    // test above, holds none of their classes.
    for (auto* library : { functionLibrary(), functionLibrary()->findChildLibrary ("Color"), functionLibrary()->findChildLibrary ("Noise") })
        for (auto* cls : library->getClasses())
            if (! cls->isAbstract())
                classes.push_back (cls);
    // Seven of the 18 are the names without a star in the list above; the other eleven come from
    // Color and Noise. The generated classes are appended afterwards and do not count here, which
    // makes 27 for the sweep.
    EXPECT_EQ (classes.size(), (size_t) 18);
    for (auto* name : generatedClasses)
        classes.push_back (qel::findClassByName (name));
    for (auto* cls : classes)
    {
        // A generated name that cannot be resolved ends up as null in the vector, so this has to
        // stop the test before the pointer is used.
        ASSERT_NE (cls, nullptr);
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            // A variable may have no default. Only a declared one has to yield a state, and a null
            // state means that its text could not be turned into one.
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }
        // The loop above has already filtered the library classes, so this matters for the
        // generated ones.
        EXPECT_FALSE (cls->isAbstract()) << cls->getName();
    }
    // Used by the sweep in place of a built-in comparison, which is why the match mode below is
    // custom. The predicate filters out nothing, so a difference inside an owned object counts as
    // well.
    const auto deepEqual = [] (const qel::Object& copy, const qel::Object& original) {
        DeepComparison deep;
        return copy.equalsFiltered (original, deep);
    };
    // Signatures and variables share one index, so a null at index i can be reported under the
    // name of signature i.
    const auto everyVariableExists = [] (qel::Object& object) {
        auto* cls = object.getClass();
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
            EXPECT_NE (object.getVariable (i), nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
    };
    testSupport::sweepClasses (classes,
                               { .match = testSupport::SweepMatch::custom, .loadsFromBinary = true, .equal = deepEqual, .prepare = everyVariableExists });
}

TEST_F (FunctionLibrary, TheDefaultsOfTheGeneratorsResolve)
{
    for (const char* name : { "BitoneColorFunction", "TritoneColorFunction", "PerlinNoiseFunction", "LinearRampFunctionShape",
                              "ParametricScalarFunction({input=Percentage,output=Percentage})",
                              "ParametricScalarFunction({input=SingleTurnAngle,output=PositiveReal})" })
        EXPECT_NE (qel::findClassByName (name), nullptr) << name;
    // Collects the messages of parsing and object creation, which the assertions below print when
    // a step yields null.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The class name is quoted because it contains brackets, commas and equals signs. The text
    // sets the parameters but no shape, so the shape found below must come from the variable's
    // default.
    auto state = qel::State::parse (context, "'ParametricScalarFunction({input=Percentage,output=Percentage}) {parameters={period=1.0, maximum=1.0}}", "default");
    ASSERT_NE (state, nullptr) << errors;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 1, nullptr));
    auto* function = dynamic_cast<vimor::ParametricScalarFunction*> (loaded.object);
    ASSERT_NE (function, nullptr) << errors;
    // Must hold before the shape's class is read on the next line.
    ASSERT_NE (function->shape.get(), nullptr);
    EXPECT_EQ (function->shape->getClass()->getName(), "LinearRampFunctionShape");
    double y = 0.0;
    // With a period and a maximum of 1, the linear ramp returns its input: 0.25 gives 0.25.
    ASSERT_TRUE (function->evaluateScalar (0.25, y));
    EXPECT_DOUBLE_EQ (y, 0.25);
    // The label follows the shape and not the generator, whose friendly name is Parametric.
    EXPECT_EQ (function->getDefaultLabel(), "Linear Ramp");
}
} // namespace functionLibraryTest
