// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point rotate, scale and attributes modifiers and the UV modifiers as classes: their names,
// attributes and shader sources, the properties a hosting node modifier shows (those of its vertex
// modifier, in order, living in the hosted object) and the defaults they start with.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/TransformAttributeModifiers.h"

#include <glm/gtc/constants.hpp>

namespace transformAttributeModifiersTest
{
using maskTestSupport3d::make;
using TransformAttributeModifiers = maskTestSupport3d::MaskSuite;

/** The names of the class's properties from intensity on (all of them for a vertex modifier). */
juce::String propertyNames (const qel::Class& cls)
{
    juce::StringArray names;
    for (int i = 0; i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    // indexOf gives -1 when there is no intensity, and max turns that into 0, so nothing is
    // removed and the full list remains. For a node modifier, whatever is declared before
    // intensity is cut off.
    names.removeRange (0, std::max (0, names.indexOf ("intensity")));
    return names.joinIntoString (",");
}

TEST_F (TransformAttributeModifiers, ClassesDeclareTheirNamesAttributesAndProperties)
{
    struct Row
    {
        // A null friendlyName means that the name is not checked for that row. The properties are
        // compared as one joined string, so their declaration order counts as well as their names.
        const char* name;
        const char* friendlyName;
        const char* attributes; // name=value pairs checked as strings
        const char* properties;
    };
    const Row rows[] = {
        { "PointAttributesNodeModifier", nullptr, "", "intensity,masks,blendingMode,selector,opacity,color,scale,rotation" },
        { "ScaleNodeModifier", "Point Scale", "operatorOutputType=points", "intensity,masks,blendingMode,scale" },
        { "ScaleFunctionNodeModifier", "Point Scale Function", "operatorOutputType=points", "intensity,masks,blendingMode,mask,function" },
        { "RotateNodeModifier", "Point Rotate", "operatorOutputType=points", "intensity,masks,blendingMode,angles" },
        { "RotateFunctionNodeModifier", "Point Rotate Function", "operatorOutputType=points", "intensity,masks,blendingMode,mask,function,angleCoefficients" },
        { "UVMappingNodeModifier", "UV Mapping", "", "intensity,masks,placement,mapping" },
        { "UVCameraMappingNodeModifier", "UV Camera Mapping", "secondValue=camera", "intensity,masks,camera" },
        { "UVTransformNodeModifier", "UV Transform", "", "intensity,masks,frame" },
        { "GenerateUVVertexModifier", nullptr, "geometryProperty=texCoords", "mapping,inverseMatrix" },
        { "UVTransformVertexModifier", nullptr, "", "transform" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* cls = qel::findClassByName (row.name);
        // Fatal, because the lines below dereference the class. A missing class stops the test at
        // its row, with the name in the trace.
        ASSERT_NE (cls, nullptr);
        EXPECT_FALSE (cls->isAbstract());
        if (row.friendlyName != nullptr)
        {
            EXPECT_EQ (cls->getFriendlyName(), row.friendlyName);
        }
        // Pairs are split at spaces, so an attribute value with a space in it cannot be written in
        // this table. An empty string yields no pair to check.
        for (const auto& pair : juce::StringArray::fromTokens (row.attributes, " ", ""))
            if (pair.isNotEmpty())
            {
                // For "operatorOutputType=points" the part before the sign is looked up and the
                // part after it is expected. A missing attribute falls back to the empty string
                // and fails the comparison.
                EXPECT_EQ (cls->getVariableStringAttribute (nullptr, pair.upToFirstOccurrenceOf ("=", false, false), ""), pair.fromFirstOccurrenceOf ("=", false, false));
            }
        EXPECT_EQ (propertyNames (*cls), juce::String (row.properties));
    }
    // The table leaves this class's friendly name open; here it is only required to differ from
    // "3D Modifier".
    EXPECT_NE (qel::findClassByName ("PointAttributesNodeModifier")->getFriendlyName(), "3D Modifier") << "made from the class name";
    EXPECT_EQ (qel::findClassByName ("UVMappingNodeModifier")->getVariableStringAttribute (nullptr, "extension", ""), "3dm");
    EXPECT_TRUE (qel::findClassByName ("GenerateUVNodeModifier")->isAbstract());
    // The abstract base can be found by name, but asking it for an object must give null.
    EXPECT_EQ (qel::findClassByName ("GenerateUVNodeModifier")->createObject (nullptr), nullptr);

    for (const char* name : { "PointAttributesVertexModifier", "ScaleVertexModifier", "ScaleFunctionVertexModifier", "RotateVertexModifier",
                              "RotateFunctionVertexModifier", "GenerateUVVertexModifier", "UVTransformVertexModifier" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        // The origin is a path without a file extension that ends in the class name, so renaming
        // or moving a modifier has to be matched here.
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), juce::String ("src/Plugins/Standard/3dLayers/Modifier/Attribute/") + name);
        // The shader code must declare a struct with the same name as the class and with a base,
        // which is why the search text ends in a colon.
        EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains (juce::String ("struct ") + name + " : ")) << name;
    }
}

TEST_F (TransformAttributeModifiers, NodeModifiersShowTheHostedDefaults)
{
    // Rotations add by default, the rest multiplies.
    const std::pair<const char*, const char*> modes[] = { { "RotateNodeModifier", "add" }, { "RotateFunctionNodeModifier", "add" }, { "ScaleNodeModifier", "multiply" }, { "ScaleFunctionNodeModifier", "multiply" }, { "PointAttributesNodeModifier", "multiply" } };
    for (const auto& [name, mode] : modes)
    {
        auto held = make (name);
        ASSERT_NE (held.object, nullptr) << name;
        // The lookup goes through the node modifier, though the variable belongs to the vertex
        // modifier it hosts.
        auto* blending = held.object->getVariableByName ("blendingMode");
        ASSERT_NE (blending, nullptr) << name;
        EXPECT_EQ (blending->toString(), mode) << name;
        auto* host = held.as<vimor::ShaderVertexNodeModifier>();
        ASSERT_NE (host, nullptr);
        auto* hosted = dynamic_cast<vimor::AttributeVertexModifier*> (host->getShader());
        ASSERT_NE (hosted, nullptr) << name;
        // Addresses are compared, not values: a copy kept in the node modifier would pass the text
        // check above and fail here.
        EXPECT_EQ (blending, &hosted->blendingMode) << name << ": the value lives in the hosted modifier";
    }

    auto rotate = make ("RotateFunctionNodeModifier");
    auto* hosted = dynamic_cast<vimor::RotateFunctionVertexModifier*> (rotate.as<vimor::ShaderVertexNodeModifier>()->getShader());
    ASSERT_NE (hosted, nullptr);
    EXPECT_EQ (hosted->mask.get()->getClass()->getName(), "RandomVertexMask");
    // Class pointers are compared, so the default function must have exactly this class with these
    // type arguments; a derived class would not do.
    EXPECT_EQ (hosted->function.get()->getClass(), qel::findClassByName ("ParametricScalarFunction({input=Percentage,output=Angle})"));
    auto* maximum = dynamic_cast<qel::Real*> (hosted->function.get()->findVariable ("parameters")->findVariable ("maximum"));
    ASSERT_NE (maximum, nullptr);
    // Angles are stored in radians, so a full turn reads as 2 pi and not as 360.
    EXPECT_NEAR (maximum->getValue(), glm::two_pi<double>(), 1e-9);
    // By default the function's angle goes to the z axis alone.
    EXPECT_EQ (hosted->angleCoefficients.getVector(), glm::vec3 (0.0f, 0.0f, 1.0f));

    auto scale = make ("ScaleNodeModifier");
    auto* scaled = dynamic_cast<vimor::ScaleVertexModifier*> (scale.as<vimor::ShaderVertexNodeModifier>()->getShader());
    ASSERT_NE (scaled, nullptr);
    EXPECT_EQ (scaled->scale.getVector(), glm::vec3 (1.0f));
    EXPECT_TRUE (scaled->scale.linked.getValue());

    auto points = make ("PointAttributesNodeModifier");
    auto* attributes = dynamic_cast<vimor::PointAttributesVertexModifier*> (points.as<vimor::ShaderVertexNodeModifier>()->getShader());
    ASSERT_NE (attributes, nullptr);
    EXPECT_EQ (attributes->selector.get()->getClass()->getName(), "AgeVertexMask");
    // All four functions sit behind the same pointer type, which lets one loop check them. Only
    // the kind of function and the number of keys are tested, not the key values.
    for (auto* function : { &attributes->opacity, &attributes->color, &attributes->scale, &attributes->rotation })
    {
        auto* keys = dynamic_cast<vimor::KeyframeFunction*> (function->get());
        ASSERT_NE (keys, nullptr);
        EXPECT_EQ (keys->getNumKeys(), 2);
    }
}
TEST_F (TransformAttributeModifiers, HostedValuesSaveUnderTheNodeModifierAndLoadBack)
{
    auto saved = make ("RotateNodeModifier");
    juce::String errors;
    // Saved without defaults, the added rotation stays added.
    auto plain = vimortest::roundTripThroughText (*saved.object, errors, true);
    ASSERT_NE (plain.object, nullptr) << errors;
    // The value must come from the defaults of the hosted rotate modifier. If loading fell back to
    // another mode, a saved rotation would silently change its effect.
    EXPECT_EQ (plain.object->getVariableByName ("blendingMode")->toString(), "add");

    // This changes the same object that was saved above, and both later saves read the new values
    // from it.
    ASSERT_TRUE (vimortest::loadText (*saved.object, "{blendingMode = \"replace\", angles = {x = 0.0, y = 0.25, z = 0.5}}", errors)) << errors;
    const auto text = qel::toText (*qel::saveObjectToState (*saved.object, true));
    // Replace differs from the default add, so it has to be written even when defaults are left
    // out.
    EXPECT_TRUE (text.contains ("blendingMode")) << text;
    auto loaded = vimortest::roundTripThroughText (*saved.object, errors, true);
    auto* host = loaded.as<vimor::ShaderVertexNodeModifier>();
    ASSERT_NE (host, nullptr) << errors;
    // The values were set under the node modifier's property names; reading them from the hosted
    // object shows that they arrived where the shader's modifier keeps them.
    auto* rotate = dynamic_cast<vimor::RotateVertexModifier*> (host->getShader());
    ASSERT_NE (rotate, nullptr);
    EXPECT_EQ (rotate->blendingMode.getValue(), (std::int64_t) vimor::MaskBlendingMode::replace);
    // Index 1 is y and index 2 is z. Unitless numbers in the text are radians, so 0.25 and 0.5
    // come back without conversion.
    EXPECT_NEAR (rotate->angles.getAngle (1).getValue(), 0.25, 1e-12);
    EXPECT_NEAR (rotate->angles.getAngle (2).getValue(), 0.5, 1e-12);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}
} // namespace transformAttributeModifiersTest
