// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Older documents that stored the six PBR inputs as layer generators under "…Texture" names: the
// uniform layer becomes a uniform colorizer, any other layer the layer of a layer colorizer, and a
// value that is no object is reported and leaves the input as it was.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"

namespace pbrSurfaceLegacyInputsTest
{
// Loads a renderer from a fragment of document text and reads its inputs back by variable name, so
// the tests need no access to the renderer's own C++ type.
class PBRSurfaceLegacyInputs : public maskTestSupport3d::MaskSuite
{
protected:
    static constexpr const char* rendererClass = "PBRSurfaceNodeRenderer";

    /** The renderer loaded from its variables' text. */
    static vimortest::Held load (const juce::String& variables, juce::String& errors)
    {
        // Wraps the variables in the class name: "normalLevel = -0.5" becomes
        // "'PBRSurfaceNodeRenderer {normalLevel = -0.5}". Problems met while loading are returned
        // in errors.
        return maskTestSupport3d::parse (juce::String ("'") + rendererClass + " {" + variables + "}", errors);
    }

    // The holder must contain an object, which callers assert first, and it keeps ownership of the
    // result. A name that is no owned pointer fails the test here, while an empty pointer or one
    // to another type just gives null, so callers assert on the result as well. The check is an
    // expectation because a fatal assertion can't be used in a function that returns a value.
    static vimor::FragmentColorShader* input (const vimortest::Held& renderer, const char* name)
    {
        auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (renderer.object->findVariable (name));
        EXPECT_NE (pointer, nullptr) << name;
        return pointer != nullptr ? dynamic_cast<vimor::FragmentColorShader*> (pointer->get()) : nullptr;
    }
};

TEST_F (PBRSurfaceLegacyInputs, UniformLayersBecomeUniformColorizersAndOtherLayersLayerColorizers)
{
    juce::String errors;
    auto renderer = load ("metallicFactor = 0.25, "
                          "albedoTexture = => 'UniformLayerGenerator {color = {red = 1.0, green = 0.0, blue = 0.0, alpha = 1.0}}, "
                          "normalTexture = => 'TestPatternLayerGenerator {}, "
                          "roughnessTexture = => 'UniformLayerGenerator {color = {red = 0.5, green = 0.0, blue = 0.0, alpha = 0.75}}",
                          errors);
    ASSERT_NE (renderer.object, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (renderer.object->findVariable ("metallicFactor"))->getValue(), 0.25) << "other variables still load";

    // The expected red and alpha repeat the colours in the text above. The roughness alpha of 0.75
    // is there to catch a conversion that copies the colour but leaves the layer opaque.
    for (const auto& [name, red, alpha] : { std::tuple { "albedo", 1.0, 1.0 }, std::tuple { "roughness", 0.5, 0.75 } })
    {
        auto* uniform = dynamic_cast<vimor::UniformColorizer*> (input (renderer, name));
        ASSERT_NE (uniform, nullptr) << name;
        EXPECT_EQ (uniform->getClass()->getName(), "UniformColorizer");
        EXPECT_DOUBLE_EQ (uniform->color.getRed(), red) << name;
        EXPECT_DOUBLE_EQ (uniform->color.getGreen(), 0.0) << name;
        EXPECT_DOUBLE_EQ (uniform->color.getAlpha(), alpha) << name;
    }

    // A layer that is not uniform can't be reduced to one colour, so it is kept whole inside the
    // colorizer.
    auto* layered = dynamic_cast<vimor::LayerColorizer*> (input (renderer, "normal"));
    ASSERT_NE (layered, nullptr);
    ASSERT_NE (layered->layer.get(), nullptr);
    EXPECT_EQ (layered->layer.get()->getClass()->getName(), "TestPatternLayerGenerator");
    EXPECT_EQ (layered->mappingMode.getValue(), (int) vimor::VertexMaskPairPreset::uv) << "the colorizer keeps its defaults";
    EXPECT_NE (layered->transform.get(), nullptr);
    // The document sets metallicFactor, a separate variable, but no metallic layer, so this input
    // must still have its black default.
    auto* metallic = dynamic_cast<vimor::UniformColorizer*> (input (renderer, "metallic"));
    ASSERT_NE (metallic, nullptr) << "an input not saved keeps its default";
    EXPECT_DOUBLE_EQ (metallic->color.getRed(), 0.0);
}

TEST_F (PBRSurfaceLegacyInputs, AnInputThatHoldsNoObjectIsReportedAndKeepsItsValue)
{
    // None of these creates an object: an empty value, a number, a string, and braces without a
    // class name.
    for (const char* value : { "void", "3", "\"albedo.png\"", "{red = 1.0}" })
    {
        SCOPED_TRACE (value);
        juce::String errors;
        // The valid variable comes after the bad one on purpose: its value shows that loading
        // continues past the error.
        auto renderer = load (juce::String ("occlusionTexture = ") + value + ", normalLevel = -0.5", errors);
        ASSERT_NE (renderer.object, nullptr) << errors;
        // Searched for as a part of the text, so the report may hold more than this message.
        EXPECT_TRUE (errors.contains ("Unrecognized syntax (in PBRSurfaceNodeRenderer compatibility loading)")) << errors;
        auto* occlusion = dynamic_cast<vimor::UniformColorizer*> (input (renderer, "occlusion"));
        ASSERT_NE (occlusion, nullptr) << "the white default stays";
        EXPECT_DOUBLE_EQ (occlusion->color.getRed(), 1.0);
        EXPECT_DOUBLE_EQ (dynamic_cast<qel::Real*> (renderer.object->findVariable ("normalLevel"))->getValue(), -0.5) << "loading goes on";
    }
}

TEST_F (PBRSurfaceLegacyInputs, TheOlderNamesFindTheCurrentInputs)
{
    auto held = maskTestSupport3d::make (rendererClass);
    ASSERT_NE (held.object, nullptr);
    for (const char* name : { "albedo", "metallic", "roughness", "normal", "emissive", "occlusion" })
    {
        auto* current = held.object->findVariable (name);
        ASSERT_NE (current, nullptr) << name;
        // Comparing addresses shows that the older name is an alias for the same variable and not
        // a second one, so a value loaded under either name ends up in the same input.
        EXPECT_EQ (held.object->findVariable (juce::String (name) + "Texture"), current) << name;
    }
    // Near misses that must not resolve: the suffix alone, the suffix after a word that is no
    // input, the wrong letter case, and the suffix followed by another character.
    for (const char* other : { "Texture", "layerTexture", "albedotexture", "albedoTexture2" })
        EXPECT_EQ (held.object->findVariable (other), nullptr) << other;
}

} // namespace pbrSurfaceLegacyInputsTest
