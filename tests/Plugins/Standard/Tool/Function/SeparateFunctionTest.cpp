// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../ToolTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

namespace separateFunctionTest
{
using SeparateFunctions = toolTestSupport::PluginSuite;
using vimortest::Made;

/** A keyframe function of seconds to percentages with linear keys at the positions, valued 0.1 · position. */
vimor::KeyframeFunction* newKeys (std::initializer_list<double> positions)
{
    // Positions { 0, 1, 3 } give the values 0, 0.1 and 0.3. All keys lie on one line, so a value
    // between two keys is 0.1 · position as well.
    auto* keys = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    for (double p : positions)
        keys->createKeyframeAt (p, qel::Percentage (0.1 * p), false, true);
    return keys;
}

// Creates an interpolator of the named class for a test to install in a keyframe. The cast is
// static, so className has to name an interpolator class.
vimor::KeyframeInterpolator* newInterpolator (const char* className)
{
    return static_cast<vimor::KeyframeInterpolator*> (qel::findClassByName (className)->createObject (nullptr));
}

// Looks up the key's index by position and returns that key for editing in place. The function has
// to be a KeyframeFunction with a key at x, since neither is checked here.
vimor::Keyframe* keyAt (vimor::Function* function, double x)
{
    auto* keys = static_cast<vimor::KeyframeFunction*> (function);
    return static_cast<vimor::Keyframe*> (keys->getSortedKey (keys->findKeyIndexAt (x)));
}

// The class gets its variables from the output type: one owned function per component, in
// component order. The loop starts at the first own variable, so inherited ones don't enter the
// list of names.
TEST_F (SeparateFunctions, OneFunctionPerComponentNamedAfterIt)
{
    auto* cls = qel::findClassByName ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_NE (cls, nullptr);
    juce::StringArray names;
    for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
    {
        auto* signature = cls->getVariableSignature (i);
        names.add (signature->name);
        // The default of false makes a variable without the attribute fail here.
        EXPECT_TRUE (signature->getAttributes().getBoolean ("advanced", false)) << signature->name;
    }
    // This order is what the entry indices in the other tests rely on: 0 is red, 1 green, 2 blue
    // and 3 alpha.
    EXPECT_EQ (names.joinIntoString (" "), "red green blue alpha");
    // An entry keeps the input type of the whole function, but its output is the type of a single
    // component, here Percentage instead of ColorWithAlpha.
    EXPECT_EQ (cls->getVariableSignature (cls->getFirstOwnVariable())->variableClass,
               qel::findClassByName ("OwnedPointer(Function({input=Seconds, output=Percentage}))"));

    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_EQ (f->getNumEntries(), 4);
    double lo, hi;
    // With no entry set there is nothing to take bounds from, so the call reports false and lo and
    // hi are not read.
    EXPECT_FALSE (f->getInputBounds (lo, hi));
}

// Only red gets a function. Evaluation still succeeds and writes red alone, leaving the other
// components as the caller passed them in.
TEST_F (SeparateFunctions, EmptyEntriesLeaveTheirComponents)
{
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    auto* constant = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (constant->value, 0.75, true);
    f->setEntryFunction (0, constant);
    // Four different starting values make an overwritten or swapped component visible: red has to
    // become 0.75 while green stays 0.2 and alpha 0.4.
    qel::ColorWithAlpha out (0.1, 0.2, 0.3, 0.4);
    ASSERT_TRUE (f->evaluate (3.0, out));
    EXPECT_DOUBLE_EQ (out.getRed(), 0.75);
    EXPECT_DOUBLE_EQ (out.getGreen(), 0.2);
    EXPECT_DOUBLE_EQ (out.getAlpha(), 0.4);
    // The caller's object has to come back without the visited flag set.
    EXPECT_FALSE (out.hasFlag (qel::Object::flagVisited));
}

// Converts from two kinds of source into the same target: a constant colour has to become four
// constants, and a keyframed colour has to keep its bounds and values.
TEST_F (SeparateFunctions, ConvertingAConstantColorGivesOneConstantPerChannel)
{
    Made<vimor::ConstantFunction> color ("ConstantFunction({input=Seconds,output=ColorWithAlpha})");
    static_cast<qel::ColorWithAlpha*> (color->value)->setRGBA (0.1, 0.5, 0.9, 1.0);
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_TRUE (f->canConvertFrom (*color));
    f->convertFrom (*color);
    for (int i = 0; i < 4; ++i)
    {
        // The dynamic cast gives null for an entry of another class, so this also checks that a
        // constant stays a constant and isn't turned into keys. The assertion stops the test
        // before a null entry is read.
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
    // The target still holds the four constants from the first conversion, so this one has to
    // replace them. The new bounds, 0 to 2, are the positions of the first and last key.
    f->convertFrom (*keys);
    double lo, hi;
    ASSERT_TRUE (f->getInputBounds (lo, hi));
    EXPECT_EQ (lo, 0.0);
    EXPECT_EQ (hi, 2.0);
    ASSERT_TRUE (f->evaluate (2.0, out));
    EXPECT_NEAR (out.getGreen(), 0.5, 1e-6);
}

// Red has three keys, green one, blue a constant and alpha nothing, so collecting positions and
// splitting both meet each of these cases.
TEST_F (SeparateFunctions, KeyPositionsAndSplitsGoThroughTheComponentFunctions)
{
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    f->setEntryFunction (0, newKeys ({ 0.0, 1.0, 3.0 }));
    f->setEntryFunction (1, newKeys ({ 2.0 }));
    auto* constant = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (constant->value, 0.75, true);
    f->setEntryFunction (2, constant);
    // The set merges the positions of all entries in ascending order: { 0, 1, 3 } from red and { 2
    // } from green. The constant and the empty entry add none.
    std::set<double> positions;
    f->collectKeyPositions (positions);
    EXPECT_EQ (positions, (std::set<double> { 0.0, 1.0, 2.0, 3.0 }));

    // This value has to be taken before the split, because splitAt shortens f itself: its red part
    // ends at 1.5 afterwards and no longer reaches 3.
    qel::ColorWithAlpha atThree;
    ASSERT_TRUE (f->evaluate (3.0, atThree));
    Made<vimor::SeparateFunction> second ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    f->splitAt (1.5, *second);
    double lo, hi;
    ASSERT_TRUE (f->getEntryFunction (0)->getInputBounds (lo, hi));
    EXPECT_EQ (hi, 1.5);
    auto* red = second->getEntryFunction (0);
    ASSERT_NE (red, nullptr);
    EXPECT_EQ (red->getClass(), f->getEntryFunction (0)->getClass());
    double y;
    // Position 1.5 in the second part is 1.5 + 1.5 = 3 in the original, where red was 0.1 · 3 =
    // 0.3.
    ASSERT_TRUE (red->evaluateScalar (1.5, y)); // the part after 1.5 starts at 0
    EXPECT_NEAR (y, atThree.getRed(), 1e-9);
    // A constant has no positions to cut, so the second part gets a constant with the same value,
    // while the empty alpha entry stays empty.
    auto* blue = dynamic_cast<vimor::ConstantFunction*> (second->getEntryFunction (2));
    ASSERT_NE (blue, nullptr);
    EXPECT_EQ (vimor::numberComponents::getReal (blue->value), 0.75);
    EXPECT_EQ (second->getEntryFunction (3), nullptr);

    // A target with another output type has other component functions, so the split leaves its
    // entries empty.
    Made<vimor::SeparateFunction> other ("SeparateFunction({input=Seconds,output=Vector3d})");
    f->splitAt (0.5, *other);
    EXPECT_EQ (other->getEntryFunction (0), nullptr);
}

// A sampled keyframe of the whole colour is built from the component keyframes at the same
// position. Where these agree on an interpolator class for a side, the colour keyframe gets that
// class, with its settings merged from the components. The input and output sides are decided
// separately.
TEST_F (SeparateFunctions, ASampledKeyframeTakesTheInterpolatorsItsComponentKeyframesShare)
{
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Seconds,output=ColorWithAlpha})");
    f->setEntryFunction (0, newKeys ({ 0.0, 1.0, 2.0 }));
    f->setEntryFunction (1, newKeys ({ 1.0, 4.0 }));
    f->setEntryFunction (2, newKeys ({ 0.5 })); // no key at 1: not taken
    // Index 0 belongs to red and index 1 to green. The values differ so that the result shows how
    // each setting is merged: per component, averaged or taken from the last one.
    const std::array<double, 2> slopes { 0.5, -2.0 }, proportions { 0.2, 0.4 };
    const std::array<const char*, 2> eases { "QuadFunctionShape", "CubicFunctionShape" };
    for (int i = 0; i < 2; ++i)
    {
        auto* key = keyAt (f->getEntryFunction (i), 1.0);
        // The two sides of the key get interpolators of different classes below, so they are
        // unlinked first.
        key->linkInterpolators.setValue (false);
        auto* bezier = static_cast<vimor::BezierKeyframeInterpolator*> (newInterpolator ("BezierKeyframeInterpolator(Percentage)"));
        vimor::numberComponents::setReal (bezier->slope, slopes[(size_t) i], true);
        bezier->timeProportion.setValue (proportions[(size_t) i]);
        key->outputInterpolator.set (bezier, true);
        auto* ease = static_cast<vimor::EaseKeyframeInterpolator*> (newInterpolator ("EaseKeyframeInterpolator"));
        ease->function.setValue (qel::findClassByName (eases[(size_t) i]));
        key->inputInterpolator.set (ease, true);
    }
    vimortest::Held sampled (f->createSampledKeyframe (1.0));
    auto* key = sampled.as<vimor::Keyframe>();
    ASSERT_NE (key, nullptr);
    EXPECT_EQ (key->getPositionValue(), 1.0);
    // Green's key at 1 has the value 0.1 · 1 = 0.1.
    EXPECT_NEAR (static_cast<qel::ColorWithAlpha*> (key->key)->getGreen(), 0.1, 1e-9);
    auto* bezier = dynamic_cast<vimor::BezierKeyframeInterpolator*> (key->outputInterpolator.get());
    ASSERT_NE (bezier, nullptr);
    // The components use the Percentage variant, whose slope is a single number. The merged one is
    // the ColorWithAlpha variant, whose slope has a component for each channel.
    EXPECT_EQ (bezier->getClass()->getName(), "BezierKeyframeInterpolator(ColorWithAlpha)");
    // There is only one time proportion for the whole colour, so the components are averaged: (0.2
    // + 0.4) / 2 = 0.3.
    EXPECT_NEAR (bezier->timeProportion.getValue(), 0.3, 1e-12);
    EXPECT_NEAR (vimor::numberComponents::getReal (bezier->slope->getComponent (0)), 0.5, 1e-6);
    EXPECT_NEAR (vimor::numberComponents::getReal (bezier->slope->getComponent (1)), -2.0, 1e-6);
    // Blue has no key at 1 and so contributes no slope; its component stays at 0.
    EXPECT_EQ (vimor::numberComponents::getReal (bezier->slope->getComponent (2)), 0.0);
    auto* ease = dynamic_cast<vimor::EaseKeyframeInterpolator*> (key->inputInterpolator.get());
    ASSERT_NE (ease, nullptr);
    // A class can't be averaged like a number: red's quadratic ease is replaced by green's cubic
    // one.
    EXPECT_EQ (ease->function.getValue(), qel::findClassByName ("CubicFunctionShape")); // the last component wins

    // Differing classes install nothing: the keyframe keeps what a sampled keyframe gets.
    keyAt (f->getEntryFunction (1), 1.0)->outputInterpolator.set (newInterpolator ("LinearKeyframeInterpolator"), true);
    // Red still has a Bezier interpolator on its output side while green now has a linear one, so
    // the output side has no shared class.
    vimortest::Held plain (f->createSampledKeyframe (1.0));
    // The qualified call bypasses the override and gives the base class result, which serves as
    // the reference for a keyframe without merged interpolators.
    vimortest::Held reference (f->BufferisableFunction::createSampledKeyframe (1.0));
    EXPECT_EQ (plain.as<vimor::Keyframe>()->outputInterpolator->getClass(), reference.as<vimor::Keyframe>()->outputInterpolator->getClass());
    // Both input sides still hold an ease interpolator, so that side is taken over even though the
    // output side is not.
    EXPECT_EQ (plain.as<vimor::Keyframe>()->inputInterpolator->getClass(), qel::findClassByName ("EaseKeyframeInterpolator"));
}
} // namespace separateFunctionTest
