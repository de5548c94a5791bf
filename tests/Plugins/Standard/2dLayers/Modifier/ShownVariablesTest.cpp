// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every modifier whose properties view objects it holds: each own property that is not one of its
// members is the held object's property of the same name.
#include "ModifierTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"

#include <set>

namespace shownVariablesTest
{
using namespace modifierTestSupport;
using ShownVariables = ModifierSuite;

// Depth-first: a library's own classes come before those of its child libraries, and out is only
// appended to, so one vector gathers the whole subtree.
void collectViewingClasses (const qel::Library& library, std::vector<qel::Class*>& out)
{
    // The cast asks about the class object, not about the objects it makes. Abstract classes are
    // left out because the test below creates an instance of each class collected here.
    for (auto* cls : library.getClasses())
        if (dynamic_cast<vimor::ViewingClass*> (cls) != nullptr && ! cls->isAbstract())
            out.push_back (cls);
    for (auto* child : library.getChildLibraries())
        collectViewingClasses (*child, out);
}

TEST_F (ShownVariables, EachShownVariableIsTheHeldObjectsVariableOfTheSameName)
{
    auto* modifiers = qel::getTopLevelLibrary().findLibraryByPath ("2dLayers/Modifier");
    ASSERT_NE (modifiers, nullptr);
    std::vector<qel::Class*> classes;
    collectViewingClasses (*modifiers, classes);

    // The sweep reaches every kind of viewing modifier.
    std::set<juce::String> swept;
    // The names guard against an empty pass: with no classes collected, the loop further down
    // would check nothing and still succeed.
    for (auto* cls : classes)
        swept.insert (cls->getName());
    for (const char* name : { "TilesLayerModifier", "SharpenLayerModifier", "EmbossLayerModifier", "SobelLayerModifier", "OverlayLayerModifier",
                              "OpticalFlowLayerModifier", "DisplaceLayerModifier", "FlipLayerModifier", "DiscardAlphaLayerModifier",
                              "AmbientOcclusionLayerModifier", "SparklesLayerModifier", "BlurLayerModifier", "AntiAliasingLayerModifier",
                              "RadialBlurShape", "InvertLayerModifier", "TritoneLayerModifier", "RGBSeparateLayerModifier" })
        EXPECT_EQ (swept.count (name), 1u) << name;

    for (auto* cls : classes)
    {
        Made<qel::Object> made (cls->getName());
        ASSERT_NE (made.object, nullptr);
        auto& object = *made.object;
        const auto shownObjects = dynamic_cast<vimor::ViewingClass*> (cls)->getShownObjects (object);
        std::set<qel::Object*> seen;
        // Inherited variables sit below getFirstOwnVariable and are skipped. The index i serves
        // both the class's signatures and the object's variables, so the two must keep the same
        // order.
        for (int i = cls->getFirstOwnVariable(); i < cls->getNumVariableSignatures(); ++i)
        {
            const auto& name = cls->getVariableSignature (i)->getName();
            const auto where = cls->getName() + "::" + name;
            auto* variable = object.getVariable (i);
            ASSERT_NE (variable, nullptr) << where;
            // insert reports false when the pointer is already in the set, which means two names
            // of this class lead to one variable.
            EXPECT_TRUE (seen.insert (variable).second) << where << " is shown twice";
            // Where a held object has this variable, its declaration there has the shown name.
            for (auto* shown : shownObjects)
            {
                // A null entry in shownObjects counts as not having the variable. A member of the
                // modifier itself likewise gives no index here and needs no matching name.
                const int index = shown != nullptr ? shown->getVariableIndex (variable) : -1;
                if (index >= 0)
                {
                    EXPECT_EQ (shown->getClass()->getVariableSignature (index)->getName(), name) << where;
                }
            }
        }
    }
}

} // namespace shownVariablesTest
