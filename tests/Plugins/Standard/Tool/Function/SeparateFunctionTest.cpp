// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

namespace separateFunctionTest
{
using SeparateFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;

TEST_F (SeparateFunctions, OneFunctionPerComponentNamedAfterIt)
{
    auto* cls = qel::findClassByName ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_NE (cls, nullptr);
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
    {
        auto* signature = cls->getVariableSignature (i);
        names.add (signature->name);
        EXPECT_TRUE (signature->getAttributes().getBoolean ("advanced", false)) << signature->name;
    }
    EXPECT_EQ (names.joinIntoString (" "), "red green blue alpha");
    EXPECT_EQ (cls->getVariableSignature (cls->getFirstOwnVariable())->variableClass,
               qel::findClassByName ("OwnedPointer(Function({input=Seconds, output=Percentage}))"));

    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_EQ (f->getNumEntries(), 4);
    double lo, hi;
    EXPECT_FALSE (f->getInputBounds (lo, hi));
}

TEST_F (SeparateFunctions, EmptyEntriesLeaveTheirComponents)
{
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    auto* constant = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (constant->value, 0.75, true);
    f->setEntryFunction (0, constant);
    qel::ColorWithAlpha out (0.1, 0.2, 0.3, 0.4);
    ASSERT_TRUE (f->evaluate (3.0, out));
    EXPECT_DOUBLE_EQ (out.getRed(), 0.75);
    EXPECT_DOUBLE_EQ (out.getGreen(), 0.2);
    EXPECT_DOUBLE_EQ (out.getAlpha(), 0.4);
    EXPECT_FALSE (out.hasFlag (qel::Object::flagVisited));
}

TEST_F (SeparateFunctions, ConvertingAConstantColorGivesOneConstantPerChannel)
{
    Made<vimor::ConstantFunction> color ("ConstantFunction({input=Seconds,output=ColorWithAlpha})");
    static_cast<qel::ColorWithAlpha*> (color->value)->setRGBA (0.1, 0.5, 0.9, 1.0);
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_TRUE (f->canConvertFrom (*color));
    f->convertFrom (*color);
    for (int i = 0; i < 4; ++i)
    {
        auto* entry = dynamic_cast<vimor::ConstantFunction*> (f->getEntryFunction (i));
        ASSERT_NE (entry, nullptr) << i;
        EXPECT_NEAR (vimor::numberComponents::getReal (entry->value), (std::array<double, 4> { 0.1, 0.5, 0.9, 1.0 })[(size_t) i], 1e-12) << i;
    }
    qel::ColorWithAlpha out;
    ASSERT_TRUE (f->evaluate (2.0, out));
    EXPECT_NEAR (out.getBlue(), 0.9, 1e-12);

    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Seconds,output=ColorWithAlpha})");
    keys->createKeyframeAt (0.0, qel::ColorWithAlpha (0.0, 0.0, 0.0, 1.0), false, true);
    keys->createKeyframeAt (2.0, qel::ColorWithAlpha (1.0, 0.5, 0.0, 1.0), true, true);
    ASSERT_TRUE (f->canConvertFrom (*keys));
    f->convertFrom (*keys);
    double lo, hi;
    ASSERT_TRUE (f->getInputBounds (lo, hi));
    EXPECT_EQ (lo, 0.0);
    EXPECT_EQ (hi, 2.0);
    ASSERT_TRUE (f->evaluate (2.0, out));
    EXPECT_NEAR (out.getGreen(), 0.5, 1e-6);
}
} // namespace separateFunctionTest
