// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The modifier root's registration and destruction order, the referential node modifiers' template
// and their hosting.
#include "../Mask/MaskTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/ReferentialModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/_3dLayersModifierLibrary.h"

namespace modifierLibraryTest3d
{
using ModifierLibrary = maskTestSupport3d::MaskSuite;

juce::StringArray classNamesOf (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName());
    return names;
}

TEST_F (ModifierLibrary, CreatesItsChildrenInOrderThenItsClassesAndTheTemplate)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (_3dLayersTestSupport::childNames (*library), juce::StringArray ("Attribute", "Distort", "Operator", "Utility"));
    EXPECT_EQ (classNamesOf (*library), juce::StringArray ("ReferentialModifier", "ReferentialVertexModifier", "ReferentialNodeModifier"));
    ASSERT_EQ (library->getClassGenerators().size(), 1u);
    EXPECT_EQ (library->getClassGenerators()[0], (qel::ClassGenerator*) vimor::getReferentialNodeModifierClassGenerator());
    EXPECT_EQ (qel::classOf<vimor::ReferentialNodeModifier>(), qel::findClassByName ("ReferentialNodeModifier"));
    EXPECT_EQ (classNamesOf (*library->findChildLibrary ("Attribute")).joinIntoString (",").upToFirstOccurrenceOf (",", false, false), "AttributeVertexModifier");
}

} // namespace modifierLibraryTest3d
