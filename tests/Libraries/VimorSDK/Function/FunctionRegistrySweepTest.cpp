// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Function/SyncSpeed.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace functionRegistrySweepTest
{
using namespace functionTestClasses;

/** Skips nothing: owned objects are compared by content. */
struct DeepComparison : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

class FunctionRegistrySweep : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }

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
        for (auto* cls : functionLibrary()->getClasses())
            if (! cls->isAbstract() && (withAnimation || cls->getName() != "NoiseFunctionParameters"))
                classes.push_back (cls);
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
    EXPECT_EQ (names.joinIntoString (" "), "FunctionShape EasingFunctionShape ConvolutionParameters BufferFunctionShape Function FunctionSelection "
                                           "ScalarFunction BufferScalarFunction OwnedBufferScalarFunction ColorFunction "
                                           "BufferisableFunction NoiseFunctionParameters SyncSpeed NoiseFunction");

    for (const char* abstract : { "Function", "NoiseFunction", "ScalarFunction", "BufferisableFunction", "ColorFunction", "FunctionShape", "EasingFunctionShape",
                                  "BufferFunctionShape", "BufferScalarFunction", "OwnedBufferScalarFunction", "Function({input=Seconds,output=Real})",
                                  "ScalarFunction({input=Seconds,output=Real})", "BufferisableFunction({input=Seconds,output=Real})",
                                  "BufferScalarFunction({input=Seconds,output=Real})" })
    {
        auto* cls = qel::findClassByName (abstract);
        ASSERT_NE (cls, nullptr) << abstract;
        EXPECT_TRUE (cls->isAbstract()) << abstract;
        EXPECT_EQ (cls->createObject (nullptr), nullptr) << abstract;
    }

    struct Base
    {
        const char* cls;
        const char* base;
    };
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
    EXPECT_TRUE (qel::findClassByName ("OwnedBufferScalarFunction({input=Seconds,output=Real})")->inheritsFrom (qel::findClassByName ("ScalarFunction")));
    EXPECT_EQ (qel::findClassByName ("Function({input=Seconds,output=ColorWithAlpha})")->getFriendlyName(), "RGBA Color Function");
    EXPECT_EQ (qel::findClassByName ("Function")->getFriendlyName(), "Function");
    EXPECT_EQ (qel::findClassByName ("Function")->getState ("heightWhenUsedInParameterRow")->getInteger(), 50);
    EXPECT_TRUE (qel::findClassByName ("Function")->getState ("shaderSourceCodeOrigin")->getString().endsWith ("Function/Function.kglsl"));
}

TEST_F (FunctionRegistrySweep, ConcreteClassesInstantiateAndSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : concreteClasses())
    {
        ASSERT_NE (cls, nullptr);
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            EXPECT_NE (cls->getVariableSignature (i)->variableClass, nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
            EXPECT_NE (object.object->getVariable (i), nullptr) << cls->getName() << "::" << cls->getVariableSignature (i)->name;
        }

        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        juce::MemoryOutputStream binary;
        ASSERT_TRUE (qel::writeBinary (*state, binary)) << cls->getName();
        juce::MemoryInputStream input (binary.getData(), binary.getDataSize(), false);
        qel::State fromBinary;
        juce::String error;
        ASSERT_TRUE (qel::readBinary (fromBinary, input, error)) << cls->getName() << error;
        for (auto& copy : { fromText, std::make_shared<qel::State> (fromBinary) })
        {
            vimortest::Held loaded (qel::createObjectFromState (context, copy, 1, nullptr));
            ASSERT_NE (loaded.object, nullptr) << cls->getName() << errors;
            DeepComparison deep;
            EXPECT_TRUE (loaded.object->equalsFiltered (*object.object, deep)) << cls->getName() << "\n"
                                                                               << qel::toText (*state);
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (FunctionRegistrySweep, NothingResolvesOnceTheLibraryIsRemoved)
{
    auto& top = qel::getTopLevelLibrary();
    const bool standalone = top.findLibraryByPath ("VimorSDK/Function") != nullptr;
    if (! standalone)
        GTEST_SKIP() << "the tool library holds the function library";
    removeFunctionTestClasses();
    functionTestSupport::removeStandaloneFunctionLibrary();
    for (const char* name : { "Function", "FunctionShape", "SampledRealFunction(Real)", "SyncSpeed", "NoiseFunctionParameters", "Function({input=Seconds,output=Real})",
                              "OwnedBufferScalarFunction({input=Seconds,output=Real})", "BufferisableFunction({input=Real,output=Real})" })
        EXPECT_EQ (qel::findClassByName (name), nullptr) << name;
    EXPECT_EQ (qel::classOf<vimor::Function>(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::SyncSpeed>(), nullptr);
    ensureFunctionTestClasses();
    EXPECT_NE (qel::findClassByName ("Function({input=Seconds,output=Real})"), nullptr);
}

} // namespace functionRegistrySweepTest
