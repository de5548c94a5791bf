// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every concrete class of the placement, effect and helper libraries instantiates, and its saved
// state survives the text and binary forms and reloads into an equal object without reports.
#include "../_2dLayersTestSupport.h"
#include "Support/RegistrySweep.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/BinaryState.h"

namespace placementEffectHelperRegistrySweepTest
{
TEST (PlacementEffectHelperRegistrySweep, EveryConcreteClassInstantiatesAndSurvivesTextAndBinary)
{
    _2dLayersTestSupport::ensure2dLayersLibrary();
    struct Expected
    {
        const char* path;
        int concrete;
    };
    // The counts are pinned, so a class added to or dropped from one of these libraries fails the
    // test until its number here is brought up to date.
    for (auto [path, concrete] : { Expected { "2dLayers/Placement", 17 }, Expected { "2dLayers/Effect", 6 }, Expected { "2dLayers/Helper", 2 } })
    {
        auto* library = qel::getTopLevelLibrary().findLibraryByPath (path);
        // The check stops the test, since the library is dereferenced right after it and a mere
        // expectation would carry on with null.
        ASSERT_NE (library, nullptr) << path;
        int swept = 0;
        swept += testSupport::sweepClasses (library->getClasses());
        EXPECT_EQ (swept, concrete) << path;
    }
}
} // namespace placementEffectHelperRegistrySweepTest

namespace placementEffectHelperRegistrySweepTest
{
TEST (PlacementEffectHelperRegistrySweep, TheEffectAndHelperLibrariesRegisterTheirClassesInOrder)
{
    _2dLayersTestSupport::ensure2dLayersLibrary();
    // Gives one "name:base" word per class in the order the library lists them, with nothing after
    // the colon for a class without a base. The order is part of the comparison, so registering
    // the same classes in another sequence fails too.
    const auto namesOf = [] (const char* path) {
        juce::StringArray names;
        for (auto* cls : qel::getTopLevelLibrary().findLibraryByPath (path)->getClasses())
            names.add (cls->getName() + ":" + (cls->getBaseClass() != nullptr ? cls->getBaseClass()->getName() : juce::String()));
        return names.joinIntoString (" ");
    };
    EXPECT_EQ (namesOf ("2dLayers/Effect"), "BorderEdgesGeometry:ParametricGeometry BorderLayerRendererEffect:LayerRendererEffect SoftEdgesTexture:Texture "
                                            "FrameEdgesLayerRendererEffect:LayerRendererEffect DropShadowTexture:Texture DropShadowLayerRendererEffect:LayerRendererEffect");
    EXPECT_EQ (namesOf ("2dLayers/Helper"), "Ellipse2dPointHelper:PointHelper EllipseEditionHelper:Helper(Ellipse)");

    // An effect's properties are its embedded object's.
    auto* border = qel::findClassByName ("BorderLayerRendererEffect");
    vimortest::Held effect (border->createObject (nullptr));
    juce::StringArray own;
    // Starting at the first own variable leaves out the inherited ones, so a property moved up
    // into the base class disappears from this list.
    for (int i = border->getFirstOwnVariable(); i < border->getNumVariableSignatures(); ++i)
        own.add (border->getVariableSignature (i)->getName());
    EXPECT_EQ (own.joinIntoString (" "), "color thickness centering targetMatrix");
    auto* shadow = qel::findClassByName ("DropShadowLayerRendererEffect");
    // The list is reused; without clearing it the border's names would stand in front of the
    // shadow's.
    own.clear();
    for (int i = shadow->getFirstOwnVariable(); i < shadow->getNumVariableSignatures(); ++i)
        own.add (shadow->getVariableSignature (i)->getName());
    EXPECT_EQ (own.joinIntoString (" "), "placement color blur blurExponent");
    EXPECT_EQ (shadow->getString ("mainValue", {}), "opacity");
}
} // namespace placementEffectHelperRegistrySweepTest
