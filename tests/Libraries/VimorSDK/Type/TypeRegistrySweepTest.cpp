// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../VimorSDKTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"

namespace typeRegistrySweepTest
{
using TypeRegistrySweep = vimortest::SdkTest;

std::vector<qel::Class*> sdkConcreteClasses()
{
    std::vector<qel::Class*> classes;
    vimortest::sdkTypeLibrary()->collectClasses (qel::classOf<qel::Object>(), true, classes);
    for (const char* generated : { "Size2d(Real)", "Size2d(PositivePixels)", "Size3d(Meters)", "Interval(Percentage)", "Interval(Real)",
                                   "ObjectAndSpeed(Real)", "ObjectAndSpeed(Position3d)", "ObjectAndSpeed(EulerAngles)" })
        classes.push_back (qel::findClassByName (generated));
    return classes;
}

TEST_F (TypeRegistrySweep, EveryConcreteClassInstantiatesUnderItsOwnName)
{
    const auto classes = sdkConcreteClasses();
    ASSERT_GT (classes.size(), 20u);
    for (auto* cls : classes)
    {
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (qel::findClassByName (cls->getName()), cls) << cls->getName();
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        EXPECT_EQ (object.object->getClass(), cls) << cls->getName();
    }
}

TEST_F (TypeRegistrySweep, DeclaredDefaultsParseAndSurviveTextAndBinaryRoundTrips)
{
    for (auto* cls : sdkConcreteClasses())
    {
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            EXPECT_NE (signature->variableClass, nullptr) << cls->getName() << "::" << signature->name;
            if (signature->has ("default"))
            {
                EXPECT_NE (signature->getState ("default"), nullptr) << cls->getName() << "::" << signature->name;
            }
        }

        auto* prototype = cls->getDefaultObject();
        ASSERT_NE (prototype, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*prototype, false);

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
            vimortest::Held object (qel::createObjectFromState (context, copy, qel::importDiscardsOutdated, nullptr));
            ASSERT_NE (object.object, nullptr) << cls->getName() << errors;
            // A plain value with speed has no parts: it equals nothing but itself.
            if (cls != qel::classOf<vimor::ObjectAndSpeed>())
            {
                EXPECT_TRUE (object.object->equals (*prototype)) << cls->getName() << "\n"
                                                                 << qel::toText (*state);
            }
        }
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
}

TEST_F (TypeRegistrySweep, ValuesOtherThanTheDefaultsSurviveObjectText)
{
    struct Case
    {
        const char* className;
        const char* text;
    };
    const Case cases[] = {
        { "ImageResolutionPreset", "\"twoK\"" },
        { "ImageResolution", "{preset = \"custom\", width = 1000, height = 500, linked = True}" },
        { "InheritableImageResolution", "{preset = \"hd720\", width = 1280, height = 720}" },
        { "Precision2d", "{x = 3, y = 8, uniform = False}" },
        { "Precision3d", "{x = 2, y = 3, z = 4, uniform = False}" },
        { "Size2d(PositivePixels)", "{width = 300.0, height = 200.0, linked = True}" },
        { "Size3d(Meters)", "{x = 1.0, y = 2.0, z = 3.0, linked = True}" },
        { "Interval(Percentage)", "{center = 0.4, size = 0.2, begin = 0.3, end = 0.5}" },
        { "CanvasUnit", "\"meters\"" },
        { "HorizontalCanvasValue", "0.25" },
        { "ClampedHorizontalCanvasValue", "0.75" },
        { "VerticalCanvasValue", "-0.5" },
        { "ClampedVerticalCanvasValue", "1.0" },
        { "Canvas2dPosition", "{x = 0.25, y = 0.75}" },
        { "Canvas2dSize", "{width = 0.5, height = 0.25, linked = True}" },
        { "DownSamplingFactor", "\"oneOverEight\"" },
        { "DownSamplingFactors", "{width = \"oneOverTwo\", height = \"oneOverFour\", link = False}" },
        { "RenderingParameters", "{automatic = False, multiSampling = 4, gammaValue = 2.2, pixelType = \"hdr16Bits\", enableMipMapping = True}" },
        { "VideoTimeBase", "{p = 30000, q = 1001}" },
        { "PowerOfTwoInteger", "9" },
        { "PowerOfTwoResolution", "{width = 8, height = 9, linked = False}" },
    };
    for (const auto& c : cases)
    {
        auto* cls = qel::findClassByName (c.className);
        ASSERT_NE (cls, nullptr) << c.className;
        vimortest::Held original (cls->createObject (nullptr));
        juce::String errors;
        ASSERT_TRUE (vimortest::loadText (*original.object, c.text, errors)) << c.className << errors;
        EXPECT_FALSE (original.object->equals (*cls->getDefaultObject())) << c.className << " did not change";

        for (bool skipDefaults : { false, true })
        {
            auto copy = vimortest::roundTripThroughText (*original.object, errors, skipDefaults);
            ASSERT_NE (copy.object, nullptr) << c.className << errors;
            EXPECT_EQ (copy.object->getClass(), cls) << c.className;
            EXPECT_TRUE (copy.object->equals (*original.object)) << c.className << "\n"
                                                                 << qel::toText (*qel::saveObjectToState (*original.object, skipDefaults));
        }
        EXPECT_TRUE (errors.isEmpty()) << c.className << errors;
    }
}

} // namespace typeRegistrySweepTest
