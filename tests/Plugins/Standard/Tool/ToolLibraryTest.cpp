// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ToolTestSupport.h"

namespace toolLibraryTest
{
using toolTestSupport::childNames;
using toolTestSupport::PluginSuite;

// Checks the shape of the tool plugin's library tree: child names, class names, their order, and
// descriptions. The tests work on the process-wide top-level library, to which the suite adds the
// plugin once before its first test. Order is compared exactly, so a class or child registered in
// another position fails here. The last test unloads the tree and has to load it again, since
// later suites share the same registry.
TEST_F (PluginSuite, TheRootCreatesItsSevenChildrenInOrder)
{
    auto& root = toolTestSupport::ensureToolLibrary();
    EXPECT_EQ (root.getName(), "Tool");
    EXPECT_EQ (childNames (root), juce::StringArray ({ "Link", "Parameter", "Function", "Memory", "Animation", "Instantiator", "Script" }));
    ASSERT_EQ (root.getClasses().size(), (size_t) 2);
    EXPECT_EQ (root.getClasses()[0]->getName(), "DecomposeTimeTool");
    EXPECT_EQ (root.getClasses()[1]->getName(), "AutomateDeviceTool");
    // getClasses lists only a library's own classes, so these children must exist even though they
    // hold none themselves.
    for (const char* empty : { "Memory", "Instantiator", "Script" })
        EXPECT_TRUE (root.findChildLibrary (empty)->getClasses().empty()) << empty;
}

TEST_F (PluginSuite, TheLinkLibraryHoldsModifiersSourcesAndTargetsInOrder)
{
    auto* link = toolTestSupport::ensureToolLibrary().findChildLibrary ("Link");
    ASSERT_NE (link, nullptr);
    // Link is only a grouping level. Its classes sit in the three children, which are compared one
    // by one below.
    EXPECT_TRUE (link->getClasses().empty());
    EXPECT_EQ (childNames (*link), juce::StringArray ({ "Modifier", "Source", "Target" }));
    // The whole list must match, abstract classes such as NumberBasedLinkModifier included. A
    // newly registered class has to be entered here at its place in the registration order.
    EXPECT_EQ (toolTestSupport::classNamesUnder (*link->findChildLibrary ("Modifier")),
               juce::StringArray ({ "FunctionLinkModifier", "NumberBasedLinkModifier", "TrigLinkModifier", "ToggleLinkModifier", "EnableLinkModifier", "DisableLinkModifier", "ToStringLinkModifier",
                                    "SetConstantLinkModifier", "ToPercentageLinkModifier", "ToRealLinkModifier", "OffsetLinkModifier", "MultiplyLinkModifier", "DivideLinkModifier",
                                    "ModuloLinkModifier", "InvertLinkModifier", "FloorLinkModifier", "PowerLinkModifier", "AbsoluteLinkModifier", "MinimumLinkModifier",
                                    "MaximumLinkModifier", "ClampLinkModifier", "RemapLinkModifier", "AppendStringLinkModifier", "LinkCondition", "IfEqualLinkCondition",
                                    "IfNotEqualLinkCondition", "IfLessThanLinkCondition", "IfLessThanOrEqualLinkCondition", "IfGreaterThanLinkCondition",
                                    "IfGreaterThanOrEqualLinkCondition", "EdgeDirection", "IfCrossedThresholdLinkCondition", "DynamicLinkModifier", "DerivativeLinkModifier",
                                    "SmoothLinkModifier", "BounceLinkModifier", "InertiaLinkModifier", "ExtrapolateLinkModifier", "InterpretSpeedLinkModifier" }));
    EXPECT_EQ (toolTestSupport::classNamesUnder (*link->findChildLibrary ("Source")), juce::StringArray ({ "ParameterLinkSource", "SinglePrecisionDeviceLinkSource", "DoublePrecisionDeviceLinkSource", "ClockLinkSource" }));
    EXPECT_EQ (toolTestSupport::classNamesUnder (*link->findChildLibrary ("Target")), juce::StringArray ({ "ParameterLinkTarget", "ElementLinkTarget", "ElementAutomaticLinkTarget", "SinglePrecisionDeviceLinkTarget" }));
    auto* target = qel::findClassByName ("ParameterLinkTarget");
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->getFriendlyName(), "Parameter Target");
    EXPECT_TRUE (qel::findClassByName ("NumberBasedLinkModifier")->isAbstract());
}

TEST_F (PluginSuite, TheDescriptionExistsInUsEnglishOnly)
{
    EXPECT_EQ (toolTestSupport::ensureToolLibrary().getDescription(), "Tools");
    EXPECT_EQ (vimor::ToolLibrary::getDescription ("us-en"), "Tools");
    // The language code is matched whole and with its case. "US-EN" and "en" get an empty
    // description and do not fall back to "us-en".
    for (const char* code : { "", "fr-fr", "US-EN", "en" })
        EXPECT_EQ (vimor::ToolLibrary::getDescription (code), "") << code;
}

// Unloading must remove both the library and the lookup of its classes by name, and loading again
// must bring all of them back.
TEST_F (PluginSuite, UnloadingRemovesTheTreeAndEveryClass)
{
    auto& top = qel::getTopLevelLibrary();
    toolTestSupport::ensureToolLibrary();
    // The names are taken as strings before unloading, because the library and its classes cannot
    // be asked for them afterwards.
    const auto classesBefore = toolTestSupport::classNamesUnder (*toolTestSupport::findToolLibrary());
    vimor::unloadPluginLibraries (top);
    EXPECT_EQ (toolTestSupport::findToolLibrary(), nullptr);
    // A name resolves again only where a library still loaded (a test stand-in) declares it too.
    const auto remaining = toolTestSupport::classNamesUnder (top);
    for (auto& name : classesBefore)
        EXPECT_EQ (qel::findClassByName (name) != nullptr, remaining.contains (name)) << name;
    // Classes made from a template with arguments are found by name but do not come up in the
    // library listing, as with "Parameter(Real)", so they need a check of their own.
    for (const char* generated : { "ParametricScalarFunction({input=Seconds,output=Real})", "ConstantFunction({input=Seconds,output=Real})",
                                   "FalloffFunction(Seconds)", "ComponentFunction({input=Seconds,output=Real})" })
        EXPECT_EQ (qel::findClassByName (generated), nullptr) << generated;
    // The search finds no plugin at this point, so this call creates and initializes a new root
    // instead of returning the old one.
    auto& again = toolTestSupport::ensureToolLibrary(); // for the suites that follow
    auto* function = again.findChildLibrary ("Function");
    ASSERT_NE (function, nullptr);
    EXPECT_EQ (childNames (*function), juce::StringArray ({ "Shape", "Color", "Noise" }));
    for (auto& name : classesBefore)
        EXPECT_NE (qel::findClassByName (name), nullptr) << name;
    // Loading again must also restore a generated class, not only the listed names.
    EXPECT_NE (qel::findClassByName ("ParametricScalarFunction({input=Seconds,output=Real})"), nullptr);
}
} // namespace toolLibraryTest
