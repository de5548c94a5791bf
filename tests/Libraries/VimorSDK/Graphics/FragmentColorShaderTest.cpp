// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"

namespace fragmentColorShaderTest
{
using FragmentColorShaderTest = renderertest::GraphicsComponentTest;

/** An owner that renders with its own gamma. */
class GammaOwner : public qel::Object, public graphics::RenderingGammaProvider
{
public:
    // GammaOwner declares no class of its own, so it passes the one of qel::Object to the base
    // constructor.
    GammaOwner() : Object (qel::classOf<qel::Object>()) {}
    const graphics::GammaValue& getRenderingGamma() const override { return gamma; }
    // The value differs from the 2.2 expected without an owner, so the test can tell which source
    // the gamma came from.
    graphics::GammaValue gamma { 1.0 };
};

TEST_F (FragmentColorShaderTest, AUniformColorizerCreatedByClassIsOpaqueBlackAndOneConstructedIsTransparent)
{
    // createObject returns a general object, so a cast to the concrete type follows, and a null
    // result ends the test before it is used.
    vimortest::Held created (qel::findClassByName ("UniformColorizer")->createObject (nullptr));
    auto* colorizer = dynamic_cast<vimor::UniformColorizer*> (created.object);
    ASSERT_NE (colorizer, nullptr);
    // The two ways of creation differ in alpha alone: 1 through the class, 0 through the C++
    // constructor.
    EXPECT_EQ (colorizer->color.getRgba(), (std::array<float, 4> { 0, 0, 0, 1 }));

    vimor::UniformColorizer constructed;
    EXPECT_EQ (constructed.color.getRgba(), (std::array<float, 4> { 0, 0, 0, 0 }));
    // The directly constructed object still reports the registered class, so the different alpha
    // does not come from a different class.
    EXPECT_EQ (constructed.getClass(), qel::findClassByName ("UniformColorizer"));
}

TEST_F (FragmentColorShaderTest, TheTextureShaderStartsAtOpacityOneAndClampsANegativeOpacity)
{
    vimortest::Held created (qel::findClassByName ("TextureFragmentColorShader")->createObject (nullptr));
    auto* shader = dynamic_cast<vimor::TextureFragmentColorShader*> (created.object);
    ASSERT_NE (shader, nullptr);
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 1.0);
    EXPECT_EQ (shader->texture.get(), nullptr);
    // The limit shows when the value is read back: -0.5 becomes 0.0.
    shader->opacity.setValue (-0.5);
    EXPECT_DOUBLE_EQ (shader->opacity.getValue(), 0.0);
}

TEST_F (FragmentColorShaderTest, RenderingGammaComesFromTheNearestProvidingOwnerElseTwoPointTwo)
{
    vimor::UniformColorizer colorizer;
    EXPECT_DOUBLE_EQ (colorizer.getRenderingGamma().getValue(), 2.2);

    GammaOwner owner;
    // The object in between is a plain one that provides no gamma. The search has to pass it and
    // go on to its parent, owner.
    qel::Object middle (qel::classOf<qel::Object>());
    middle.setParent (&owner);
    colorizer.setParent (&middle);
    EXPECT_DOUBLE_EQ (colorizer.getRenderingGamma().getValue(), 1.0);
    // Locals are destroyed in reverse order, so middle and owner go before colorizer. Detaching it
    // first keeps it from holding a pointer to a destroyed parent.
    colorizer.setParent (nullptr);
}

TEST_F (FragmentColorShaderTest, ClassAttributesAndShaderSourcesAreDeclared)
{
    // The expected value is text for both kinds of attribute. Boolean states are turned into
    // "True" or "False" before the comparison, string states are compared as they are.
    struct Case
    {
        const char* name;
        const char* attribute;
        const char* value;
    };
    for (const auto& c : { Case { "FragmentColorShader", "nameForFriendlyNames", "Colorizer" }, Case { "UniformColorizer", "mainValue", "color" },
                           Case { "TextureFragmentColorShader", "creatableInteractively", "False" },
                           Case { "ColorAttributesFragmentColorShader", "creatableInteractively", "False" } })
    {
        auto* cls = qel::findClassByName (c.name);
        ASSERT_NE (cls, nullptr) << c.name;
        auto state = cls->getState (c.attribute);
        ASSERT_NE (state, nullptr) << c.name;
        if (state->getType() == qel::State::Type::booleanType)
            EXPECT_EQ (state->getBoolean() ? "True" : "False", juce::String (c.value)) << c.name;
        else
            EXPECT_EQ (state->getString(), c.value) << c.name;
    }
    EXPECT_TRUE (qel::findClassByName ("FragmentColorShader")->isAbstract());
    // The expected path follows from the class name: UniformColorizer gives
    // "src/Libraries/VimorSDK/Graphics/UniformColorizer.kglsl".
    for (const char* name : { "FragmentColorShader", "UniformColorizer", "TextureFragmentColorShader", "ColorAttributesFragmentColorShader", "FragmentAttributes",
                              "ColorFragmentOutputAttributes" })
        EXPECT_EQ (qel::findClassByName (name)->getState ("shaderSourceCodeOrigin")->getString(),
                   "src/Libraries/VimorSDK/Graphics/" + juce::String (name) + ".kglsl");
}

/** Records the objects given to helper. */
class RecordingHost : public vimor::DummyGraphicsRenderer
{
public:
    // Stores the bare pointer without taking ownership, so an entry is good for as long as the
    // object passed in lives.
    void helper (qel::Object* object) override { recorded.push_back (object); }
    std::vector<qel::Object*> recorded;
};

TEST_F (FragmentColorShaderTest, RecordAsHelperRecordsTheShaderItself)
{
    vimor::UniformColorizer colorizer;
    RecordingHost host;
    colorizer.recordAsHelper (host);
    // Comparing the whole vector checks the number of calls too: one entry, holding the address of
    // the colorizer.
    EXPECT_EQ (host.recorded, (std::vector<qel::Object*> { &colorizer }));
}

} // namespace fragmentColorShaderTest
