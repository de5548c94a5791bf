// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colour attribute modifiers' CPU side: their classes and hosted variables, the older
// "function" of the colorize function modifier, when the function and layer modifiers give no
// vertex modifier, and the layer modifier's messages.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Attribute/ColorAttributeModifiers.h"

#include <algorithm>
#include <set>

namespace colorModifiersTest
{
using maskTestSupport3d::make;
using ColorModifiers = maskTestSupport3d::MaskSuite;

/** A geometry with exactly the properties given, held for the test. */
class PropertyGeometry : public vimor::OwnedBufferArrayGeometry
{
public:
    // Inside the initialiser the outer name is the member and the inner one the parameter, so the
    // set passed in is moved into the member.
    explicit PropertyGeometry (std::set<vimor::GeometryProperty::Value> properties) : properties (std::move (properties)) {}
    // Answers from the set and not from any buffers, so a test can claim texture coordinates
    // without supplying vertices. An empty set denies every property.
    bool hasProperty (vimor::GeometryProperty::Value property) const override { return properties.count (property) != 0; }
    std::set<vimor::GeometryProperty::Value> properties;
};

/** The variables from intensity on for node modifiers, all of them for vertex modifiers. */
juce::StringArray variableNames (const qel::Class& cls)
{
    juce::StringArray names;
    // A class without an intensity variable gives a negative index, which max raises to 0, so a
    // vertex modifier is listed from its first variable. For a node modifier the inherited
    // variables ahead of intensity are skipped.
    for (int i = std::max (0, cls.findVariableIndex ("intensity")); i < cls.getNumVariableSignatures(); ++i)
        names.add (cls.getVariableSignature (i)->getName());
    return names;
}

// Starts from a fresh status on each call, so no message carries over from an earlier check. An
// empty string means that checkValidity had nothing to report.
juce::String validityMessage (vimor::NodeModifier& modifier)
{
    qel::SuccessStatus status;
    modifier.checkValidity (status);
    return status.getMessage();
}

/** The value text of the object's variable of that name. */
juce::String valueOf (qel::Object& object, const char* name)
{
    const int index = object.getClass()->findVariableIndex (name);
    auto* variable = index >= 0 ? object.getVariable (index) : nullptr;
    return variable != nullptr ? qel::toText (*qel::saveObjectToState (*variable, false)) : juce::String ("<none>");
}

TEST_F (ColorModifiers, DeclareTheirBasesSourcesAndVariablesInOrder)
{
    struct Case
    {
        const char* name;
        const char* base;
        const char* variables;
    };
    // The names are compared as one joined string, so a changed order fails as much as a missing
    // variable. A node modifier lists intensity and masks first, then the variables of the vertex
    // modifier it hosts. The layer modifier differs: it shows map where its vertex modifier has
    // texture, and it does not show blendingMode.
    const Case cases[] = {
        { "ColorizeVertexModifier", "AttributeVertexModifier", "blendingMode color" },
        { "ColorizeNodeModifier", "ShaderVertexNodeModifier(ColorizeVertexModifier)", "intensity masks blendingMode color" },
        { "ColorizeFunctionVertexModifier", "AttributeVertexModifier", "blendingMode mask gradient" },
        { "ColorizeFunctionNodeModifier", "ShaderVertexNodeModifier(ColorizeFunctionVertexModifier)", "intensity masks blendingMode mask gradient" },
        { "ColorizeTextureVertexModifier", "TextureBasedVertexModifier", "horizontal vertical texture blendingMode" },
        { "ColorizeLayerNodeModifier", "LayerBasedVertexNodeModifier(ColorizeTextureVertexModifier)", "intensity masks horizontal vertical map" },
        { "OpacityVertexModifier", "AttributeVertexModifier", "blendingMode opacity" },
        { "OpacityNodeModifier", "ShaderVertexNodeModifier(OpacityVertexModifier)", "intensity masks blendingMode opacity" },
        { "ExposureVertexModifier", "AttributeVertexModifier", "blendingMode exposure offset gamma" },
        { "ExposureNodeModifier", "ShaderVertexNodeModifier(ExposureVertexModifier)", "intensity masks blendingMode exposure offset gamma" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* cls = qel::findClassByName (c.name);
        ASSERT_NE (cls, nullptr);
        EXPECT_FALSE (cls->isAbstract());
        // Has to hold before the next line reads the name through the pointer.
        ASSERT_NE (cls->getBaseClass(), nullptr);
        EXPECT_EQ (cls->getBaseClass()->getName(), c.base);
        EXPECT_EQ (variableNames (*cls).joinIntoString (" "), c.variables);
        const juce::String name (c.name);
        // Separates the two kinds by name: ColorizeVertexModifier ends this way,
        // ColorizeNodeModifier does not. The vertex modifiers carry the shader source and its
        // origin, the node modifiers the file extension and the friendly name.
        if (name.endsWith ("VertexModifier"))
        {
            EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), "src/Plugins/Standard/3dLayers/Modifier/Attribute/" + name);
            // The trailing colon makes sure that the struct is declared with a base, as the shader
            // counterpart of the class, and that the name is not merely mentioned in the source.
            EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("struct " + name + " : ")) << name;
        }
        else
        {
            EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "extension", ""), "3dm");
            EXPECT_NE (cls->getFriendlyName(), "3D Modifier") << "built from the class name";
        }
    }
}

TEST_F (ColorModifiers, NodeModifiersShowTheirHostedDefaults)
{
    struct Case
    {
        const char* modifier;
        const char* variable;
        const char* text; // a part of the value's text
    };
    // Most rows ask the node modifier for a variable that belongs to its hosted vertex modifier,
    // so they also show that the lookup by name reaches it. The last three rows ask vertex
    // modifiers directly and expect the defaults the node modifiers show or rely on.
    const Case cases[] = {
        { "ColorizeNodeModifier", "blendingMode", "\"multiply\"" },
        { "ColorizeNodeModifier", "color", "alpha = 1" },
        { "ColorizeFunctionNodeModifier", "blendingMode", "\"multiply\"" },
        { "ColorizeFunctionNodeModifier", "mask", "RandomVertexMask" },
        { "ColorizeFunctionNodeModifier", "gradient", "TritoneColorFunction" },
        { "OpacityNodeModifier", "blendingMode", "\"multiply\"" },
        { "OpacityNodeModifier", "opacity", "FunctionVertexMask" },
        { "ExposureNodeModifier", "blendingMode", "\"add\"" },
        { "ExposureNodeModifier", "exposure", "0" },
        { "ExposureNodeModifier", "gamma", "red = 1" },
        { "ColorizeLayerNodeModifier", "horizontal", "\"horizontal\"" },
        { "ColorizeLayerNodeModifier", "map", "UniformLayerGenerator" },
        { "ColorizeTextureVertexModifier", "blendingMode", "\"multiply\"" },
        { "ExposureVertexModifier", "blendingMode", "\"add\"" },
        { "ColorizeVertexModifier", "blendingMode", "\"multiply\"" },
    };
    for (const auto& c : cases)
    {
        auto held = make (c.modifier);
        ASSERT_NE (held.object, nullptr);
        // The text needs only to contain the expected part, since an object or a colour is written
        // with more around it, such as the other channels next to "alpha = 1".
        EXPECT_TRUE (valueOf (*held.object, c.variable).contains (c.text)) << c.modifier << "::" << c.variable << " = " << valueOf (*held.object, c.variable);
    }
}

TEST_F (ColorModifiers, HostedValuesSaveUnderTheNodeModifierAndStayApart)
{
    // Two instances of the same class, to show that each hosts a vertex modifier of its own and
    // that no values are shared through the class.
    auto first = make ("ColorizeNodeModifier");
    auto second = make ("ColorizeNodeModifier");
    auto* a = first.as<vimor::ColorizeNodeModifier>();
    auto* b = second.as<vimor::ColorizeNodeModifier>();
    ASSERT_TRUE (a != nullptr && b != nullptr);
    auto* hostedA = dynamic_cast<vimor::ColorizeVertexModifier*> (a->getShader());
    auto* hostedB = dynamic_cast<vimor::ColorizeVertexModifier*> (b->getShader());
    ASSERT_TRUE (hostedA != nullptr && hostedB != nullptr);
    // Compares addresses, not values: the variable listed by the node modifier is the very member
    // of the hosted one. A value set through either is therefore seen by both, and saving the node
    // modifier writes it.
    EXPECT_EQ (a->getVariable (a->getClass()->findVariableIndex ("blendingMode")), &hostedA->blendingMode);

    hostedA->blendingMode.setValue (vimor::MaskBlendingMode::replace);
    hostedA->color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // Only the first instance was changed, so the second must still have the default.
    EXPECT_EQ (hostedB->blendingMode.get(), vimor::MaskBlendingMode::multiply);

    juce::String errors;
    auto loaded = vimortest::roundTripThroughText (*a, errors);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto* back = loaded.as<vimor::ColorizeNodeModifier>();
    ASSERT_NE (back, nullptr);
    // The object read back hosts its own vertex modifier, so it is fetched again; hostedA would
    // merely show the values set above.
    auto* hostedBack = dynamic_cast<vimor::ColorizeVertexModifier*> (back->getShader());
    ASSERT_NE (hostedBack, nullptr);
    EXPECT_EQ (hostedBack->blendingMode.get(), vimor::MaskBlendingMode::replace);
    // Exact comparison is fine, as 0 and 1 have exact float representations.
    EXPECT_EQ (hostedBack->color.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (*a, true)).contains ("blendingMode = \"replace\""));
}

TEST_F (ColorModifiers, AnOlderFunctionLoadsIntoTheGradientOnlyWhenItIsAColourFunction)
{
    struct Case
    {
        const char* function;
        const char* gradientClass; // after loading; the default stays on refusal
        bool reported;
    };
    // The first two rows give colour functions, which replace the default gradient silently. A
    // number, a string and an object of another kind are refused: for "0.5" the gradient stays a
    // TritoneColorFunction and a message is reported.
    const Case cases[] = {
        { "=> 'BitoneColorFunction void", "BitoneColorFunction", false },
        { "=> 'UniformColorFunction void", "UniformColorFunction", false },
        { "0.5", "TritoneColorFunction", true },
        { "\"text\"", "TritoneColorFunction", true },
        { "=> 'RandomVertexMask void", "TritoneColorFunction", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.function);
        juce::String errors;
        // The text names the class as well, so the whole object is created from it, with the older
        // variable name read as part of the load.
        auto held = maskTestSupport3d::parse (juce::String ("'ColorizeFunctionNodeModifier {function = ") + c.function + "}", errors);
        auto* modifier = held.as<vimor::ColorizeFunctionNodeModifier>();
        // Must hold for the refused values too: an unsuitable function costs a message, not the
        // modifier.
        ASSERT_NE (modifier, nullptr) << errors;
        auto* hosted = dynamic_cast<vimor::ColorizeFunctionVertexModifier*> (modifier->getShader());
        ASSERT_NE (hosted, nullptr);
        ASSERT_NE (hosted->gradient.get(), nullptr);
        EXPECT_EQ (hosted->gradient.get()->getClass()->getName(), c.gradientClass);
        EXPECT_EQ (errors.isNotEmpty(), c.reported) << errors;
    }
}

TEST_F (ColorModifiers, TheFunctionModifierNeedsAPreparedMask)
{
    // Has no properties at all, so any mask that asks for one must refuse it.
    vimortest::Held plain (new PropertyGeometry ({}));
    auto& geometry = *plain.as<vimor::Geometry>();
    auto held = make ("ColorizeFunctionNodeModifier");
    auto* modifier = held.as<vimor::ColorizeFunctionNodeModifier>();
    ASSERT_NE (modifier, nullptr);
    // Called once, before the first request. The masks are exchanged below without another call,
    // so getVertexModifier has to judge the mask that is set at that moment.
    modifier->preload();
    auto* hosted = dynamic_cast<vimor::ColorizeFunctionVertexModifier*> (modifier->getShader());
    ASSERT_NE (hosted, nullptr);

    // Expects the hosted object itself, not a copy or a wrapper.
    EXPECT_EQ (modifier->getVertexModifier (geometry), hosted) << "the default random mask";
    hosted->mask.set (maskTestSupport3d::create<vimor::VertexMask> ("AgeVertexMask"), true);
    EXPECT_EQ (modifier->getVertexModifier (geometry), nullptr) << "a mask refusing the geometry";
    hosted->mask.set (nullptr, true);
    EXPECT_EQ (modifier->getVertexModifier (geometry), nullptr) << "no mask";
    // The mask is still null here, yet validity reports nothing: for this modifier a missing mask
    // is a silent refusal, unlike the layer modifier, which names what it lacks.
    EXPECT_EQ (validityMessage (*modifier), "");

    // The other colour modifiers give their vertex modifier whatever their masks.
    auto opacity = make ("OpacityNodeModifier");
    auto* opacityModifier = opacity.as<vimor::ShaderVertexNodeModifier>();
    ASSERT_NE (opacityModifier, nullptr);
    opacityModifier->preload();
    // Removes the mask altogether, the strongest form of the condition that made the function
    // modifier return null.
    dynamic_cast<vimor::OpacityVertexModifier*> (opacityModifier->getShader())->opacity.set (nullptr, true);
    EXPECT_NE (opacityModifier->getVertexModifier (geometry), nullptr);
}

// Checks the messages together with the refusal: whenever a part is missing, the modifier must
// both report it and give no vertex modifier.
TEST_F (ColorModifiers, TheLayerModifierNamesWhatIsMissing)
{
    struct Case
    {
        // False means that the variable is set to null before the check; true leaves the default
        // object in place.
        bool map, horizontal, vertical;
        const char* message;
    };
    // The order of the checks matters in the third row: with everything missing, the layer
    // generator is the one reported. Either mask alone gives the same shared message.
    const Case cases[] = {
        { true, true, true, "" },
        { false, true, true, "Missing layer generator" },
        { false, false, false, "Missing layer generator" },
        { true, false, true, "Missing horizontal or vertical mask" },
        { true, true, false, "Missing horizontal or vertical mask" },
    };
    // Claims texture coordinates, so that a null result below comes from the missing part and not
    // from a geometry without coordinates.
    vimortest::Held plain (new PropertyGeometry ({ vimor::GeometryProperty::texCoords }));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        auto held = make ("ColorizeLayerNodeModifier");
        auto* modifier = held.as<vimor::ColorizeLayerNodeModifier>();
        ASSERT_NE (modifier, nullptr);
        if (! c.map)
            modifier->map.set (nullptr, true);
        if (! c.horizontal)
            modifier->horizontal.set (nullptr, true);
        if (! c.vertical)
            modifier->vertical.set (nullptr, true);
        EXPECT_EQ (validityMessage (*modifier), c.message);
        // The complete row is checked for its empty message alone; the others must also give no
        // vertex modifier.
        if (! (c.map && c.horizontal && c.vertical))
        {
            EXPECT_EQ (modifier->getVertexModifier (*plain.as<vimor::Geometry>()), nullptr);
        }
    }
}

} // namespace colorModifiersTest
