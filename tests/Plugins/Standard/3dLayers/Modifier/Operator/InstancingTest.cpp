// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Instancing without GL: its six classes in the operator component, the modifier's properties
// (the instanced geometry's selector and generators shown as its own) with their defaults, and
// the obsolete "normalizeReferential" accepted.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"

namespace instancingTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;
using Instancing = maskTestSupport3d::MaskSuite;

// Compares each class with its base in registration order, so adding, renaming or reordering one
// of these classes changes the expected list.
TEST_F (Instancing, TheOperatorComponentRegistersTheSixClassesAfterTheContract)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Operator");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // The prefix stops before the final letter so that it matches both "Instantiate..." and
    // "Instantiated..."; other classes of the same library are left out of the comparison.
    for (auto* cls : library->getClasses())
        if (cls->getName().startsWith ("Instantiat"))
            rows.add (cls->getName() + " : " + cls->getBaseClass()->getName());
    EXPECT_EQ (rows, juce::StringArray ({ "InstantiateInputGeometryShader : GeometryShader", "InstantiateInputGeometry : PointsRenderedGeometry",
                                          "InstantiateVertexModifier : VertexModifier", "InstantiateInputAttributes : Object",
                                          "InstantiatedGeometry : DecoratorGeometry", "InstantiateNodeModifier : NodeModifier" }));
    EXPECT_EQ (qel::findClassByName ("InstantiateNodeModifier")->getVersion(), 1);
    EXPECT_EQ (qel::findClassByName ("InstantiatedGeometry")->getVersion(), 0);
    // With a null signature the attribute is read from the class itself, not from one of its
    // variables. The expected origin is the component's folder followed by the class name.
    for (const auto& name : { "InstantiateInputGeometryShader", "InstantiateVertexModifier", "InstantiateInputAttributes", "InstantiatedGeometry" })
        EXPECT_EQ (qel::findClassByName (name)->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""),
                   juce::String ("src/Plugins/Standard/3dLayers/Modifier/Operator/") + name)
            << name;
}

TEST_F (Instancing, TheModifierShowsItsGeometrysSelectorAndGeneratorsWithTheirDefaults)
{
    auto held = make ("InstantiateNodeModifier");
    auto* modifier = held.as<vimor::InstantiateNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    auto* cls = modifier->getClass();
    juce::StringArray names;
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    // Drops the variables listed before "intensity", so the comparison starts there. If
    // "intensity" were missing, indexOf would give -1, nothing would be removed and the comparison
    // would fail.
    names.removeRange (0, names.indexOf ("intensity"));
    EXPECT_EQ (names, juce::StringArray ({ "intensity", "masks", "referential", "selector", "generators" }));
    // Comparing addresses shows that the modifier exposes the geometry's own property, so a value
    // set through either one is seen by both.
    EXPECT_EQ (modifier->getVariable (cls->findVariableIndex ("selector")), &modifier->getInstances().selector);
    EXPECT_EQ (modifier->getVariable (cls->findVariableIndex ("generators")), &modifier->getInstances().generators);
    EXPECT_EQ (modifier->referential.getValue(), 0);
    ASSERT_NE (modifier->getInstances().selector.get(), nullptr);
    EXPECT_EQ (modifier->getInstances().selector.get()->getClassName(), "RandomVertexMask");
    ASSERT_EQ (modifier->getInstances().generators.size(), 1);
    // The cast gives null for another generator type, hence the check before the size is read.
    auto* box = qel::dynamicCast<vimor::BoxNodeGenerator> (modifier->getInstances().generators.getElement (0));
    ASSERT_NE (box, nullptr);
    EXPECT_NEAR (box->size.getX(), 0.1, 1e-12);
    // The result already wraps the instanced geometry on a fresh modifier, before any modify call.
    EXPECT_EQ (modifier->getResult().getTarget(), &modifier->getInstances());
}

// Files that still hold the obsolete key must load without an error, and saving them again must
// drop it.
TEST_F (Instancing, AStoredNormalizeReferentialIsAcceptedAndIgnored)
{
    juce::String errors;
    auto loaded = parse ("'InstantiateNodeModifier {referential = \"world\", normalizeReferential = True}", errors);
    auto* modifier = loaded.as<vimor::InstantiateNodeModifier>();
    ASSERT_NE (modifier, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // "world" is 1 while the default is 0, so this shows that the property beside the obsolete one
    // was really read.
    EXPECT_EQ (modifier->referential.getValue(), 1);
    EXPECT_FALSE (qel::toText (*qel::saveObjectToState (*modifier, false)).contains ("normalizeReferential"));
}

} // namespace instancingTest
