// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The sky, vertex-mask, reference and custom-shader generators without GL: when they answer no
// map and why, the front-end check of custom images, their dynamic variables and content version,
// and the component's registration order.
#include "../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/Framework/Value/Real.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/CustomShaderDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ReferenceDirectionalMapGenerator.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/SkyDirectionalMap.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/VertexMaskDirectionalMap.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"

namespace directionalMapGeneratorsTest
{
using maskTestSupport3d::make;

// ReferenceSlots and CustomImages derive from this suite, so statusOf serves their tests as well.
// The suite keeps no objects of its own: a test here makes the elements it needs.
class DirectionalMapGenerators : public maskTestSupport3d::MaskSuite
{
protected:
    // Folds checkValidity into one string, so a test can state the outcome in a single comparison:
    // "valid" when the check returns true, otherwise the message it left in the status. The
    // severity is lost on the way; a test that cares about it reads the SuccessStatus itself.
    static juce::String statusOf (vimor::Element& element)
    {
        qel::SuccessStatus status;
        return element.checkValidity (status) ? juce::String ("valid") : status.getMessage();
    }
};

TEST_F (DirectionalMapGenerators, TheNewRowsDeclareTheirBasesAndAttributes)
{
    EXPECT_TRUE (qel::findClassByName ("SkyComponent")->isAbstract());
    // The base is found by its parameterised name, with the map class in parentheses, and compared
    // by pointer: the generator's row must resolve to the very class object the lookup gives.
    EXPECT_EQ (qel::findClassByName ("SkyDirectionalMapGenerator")->getBaseClass(), qel::findClassByName ("ShaderDirectionalMapGenerator(SkyDirectionalMap)"));
    EXPECT_EQ (qel::findClassByName ("VertexMaskDirectionalMapGenerator")->getBaseClass(),
               qel::findClassByName ("ShaderDirectionalMapGenerator(VertexMaskDirectionalMap)"));
    auto* reference = qel::findClassByName ("ReferenceDirectionalMapGenerator");
    // In this call and the next, the last argument is the opposite of the expected answer, so a
    // value merely handed back would fail the test.
    EXPECT_FALSE (reference->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_TRUE (reference->getVariableBooleanAttribute (nullptr, "canShareReferences", false));
}

//==============================================================================
TEST_F (DirectionalMapGenerators, TheSkyExposesItsMapsPropertiesAndAnswersNullWhileAGlareHasNoPicture)
{
    // held has to outlive generator, which is just a reference to the object held keeps.
    auto held = make ("SkyDirectionalMapGenerator");
    auto& generator = *held.as<vimor::SkyDirectionalMapGenerator>();
    auto* sky = dynamic_cast<vimor::SkyDirectionalMap*> (generator.getDirectionalMap());
    ASSERT_NE (sky, nullptr);
    // The generator answers the address of the map's own member, so an edit through the
    // generator's property is an edit of the map. The rotation matrix is not offered that way.
    EXPECT_EQ (generator.findVariable ("components"), &sky->components);
    EXPECT_EQ (generator.findVariable ("rotationMatrix"), nullptr);
    EXPECT_EQ (sky->baseColor.getRgba(), (std::array<float, 4> { 0.675f, 0.785f, 0.825f, 1.0f }));
    const auto sun = sky->sunDirection.getVector();
    // 0.523598776 is pi / 6, so the expected y is about 0.8660 and z is 0.5. Their squares already
    // add up to 1, which leaves nothing for x in a vector of unit length.
    EXPECT_NEAR (sun.y, std::cos (0.523598776), 1e-6);
    EXPECT_NEAR (sun.z, 0.5, 1e-6);

    // The two default glares, each pointed at its uniform picture.
    ASSERT_EQ (sky->components.size(), 2);
    // The two arrays run parallel to the component list, so the order of the default glares is
    // checked too: the first has intensity 0.5 and exponent 8, the second 0.25 and 2.
    const double intensities[] = { 0.5, 0.25 }, exponents[] = { 8.0, 2.0 };
    for (int i = 0; i < 2; ++i)
    {
        auto* glare = dynamic_cast<vimor::SunGlareSkyComponent*> (sky->components[i]);
        ASSERT_NE (glare, nullptr);
        EXPECT_DOUBLE_EQ (glare->intensity.getValue(), intensities[i]);
        EXPECT_DOUBLE_EQ (glare->exponent.getValue(), exponents[i]);
        ASSERT_NE (glare->map.get(), nullptr);
        EXPECT_NE (glare->texture.get(), nullptr);
    }

    // Removing one glare's layer generator takes the whole sky away.
    dynamic_cast<vimor::SunGlareSkyComponent*> (sky->components[1])->map.set (nullptr, true);
    // One glare without its picture is enough for null, although the first still has its own.
    EXPECT_EQ (generator.getDirectionalMap(), nullptr);
    // Index 1 is the glare emptied above. Dropping it brings the map back just as well as giving
    // it a new picture would, because the glare that remains was complete throughout.
    sky->components.removeAt (1, true);
    EXPECT_EQ (generator.getDirectionalMap(), sky) << "the same map again once every glare has its picture";

    juce::String errors;
    // The empty list in the text replaces the two default glares instead of adding to them. A sky
    // without components still answers a map, since no glare is there to lack a picture.
    auto parsed = maskTestSupport3d::parse ("'SkyDirectionalMapGenerator {components = {}, baseColor = {red = 0.1, green = 0.2, blue = 0.3, alpha = 1.0}}", errors);
    auto* loaded = parsed.as<vimor::SkyDirectionalMapGenerator>();
    ASSERT_NE (loaded, nullptr) << errors;
    auto* loadedSky = dynamic_cast<vimor::SkyDirectionalMap*> (loaded->getDirectionalMap());
    ASSERT_NE (loadedSky, nullptr);
    EXPECT_EQ (loadedSky->components.size(), 0);
    // Index 2 is blue. 0.3 has no exact binary form, hence the comparison with a float tolerance.
    EXPECT_FLOAT_EQ (loadedSky->baseColor.getRgba()[2], 0.3f);
}

// Starts from defaults that answer a map and then disturbs one property at a time, so that each
// null has a single cause.
TEST_F (DirectionalMapGenerators, AVertexMaskMapNeedsAMaskAGradientAndAMaskThatPointsAndTextureCoordinatesServe)
{
    auto held = make ("VertexMaskDirectionalMapGenerator");
    auto& generator = *held.as<vimor::VertexMaskDirectionalMapGenerator>();
    auto* map = dynamic_cast<vimor::VertexMaskDirectionalMap*> (generator.getDirectionalMap());
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->mask.get()->getClass()->getName(), "NoiseVertexMask");
    EXPECT_EQ (map->gradient.get()->getClass()->getName(), "TritoneColorFunction");
    // As with the sky, the generator's property is the map's own member and not a copy, which is
    // why the steps below can work on the map directly.
    EXPECT_EQ (generator.findVariable ("mask"), &map->mask);

    struct Case
    {
        // The class name of the mask to create; it doubles as the failure message.
        const char* mask;
        bool answers;
    };
    // The mask that serves comes last on purpose: it stays in the map after the loop, so the null
    // in the gradient step cannot be blamed on the mask.
    for (const Case& c : { Case { "AgeVertexMask", false }, Case { "VelocityVertexMask", false }, Case { "SphereVertexMask", true } })
    {
        // The new mask replaces the old one inside the same map, so the generator has to judge the
        // mask at each call and cannot settle the answer once at construction.
        map->mask.set (maskTestSupport3d::create<vimor::VertexMask> (c.mask), true);
        EXPECT_EQ (generator.getDirectionalMap() != nullptr, c.answers) << c.mask;
    }
    map->gradient.set (nullptr, true);
    EXPECT_EQ (generator.getDirectionalMap(), nullptr) << "no gradient";
    // A gradient goes back in before the mask is taken out; otherwise the last null would prove
    // nothing about the mask.
    map->gradient.set (qel::findClassByName ("TritoneColorFunction")->createObject (nullptr), true);
    map->mask.set (nullptr, true);
    EXPECT_EQ (generator.getDirectionalMap(), nullptr) << "no mask";
}

//==============================================================================
/** Two point lights whose map slots hold what the test puts there. */
class ReferenceSlots : public DirectionalMapGenerators
{
protected:
    // Makes fresh lights for each test, because the tests rewire and empty the slots.
    void SetUp() override
    {
        for (auto* light : { &first, &second })
        {
            *light = std::make_unique<vimortest::Held> (maskTestSupport3d::make ("PointLight"));
            // A failed ASSERT here keeps googletest from running the test body, so slot() can use
            // the result of as<PointLight>() without checking it.
            ASSERT_NE ((*light)->as<vimor::PointLight>(), nullptr);
        }
    }

    // Returns the light's own pointer by reference, because referTo needs both uses of it: storing
    // a generator in it and taking its address as a target.
    static qel::OwnedPointer<vimor::DirectionalMapGenerator>& slot (std::unique_ptr<vimortest::Held>& light) { return light->as<vimor::PointLight>()->directionalMap; }

    /** A shared reference to the generator in target's slot, put into holder's slot. */
    vimor::ReferenceDirectionalMapGenerator* referTo (std::unique_ptr<vimortest::Held>& target, std::unique_ptr<vimortest::Held>& holder)
    {
        // The returned pointer is borrowed: holder's slot owns the reference, so it is valid until
        // that slot is given something else.
        auto* reference = maskTestSupport3d::create<vimor::ReferenceDirectionalMapGenerator> ("ReferenceDirectionalMapGenerator");
        slot (holder).set (reference, true);
        reference->referencer.shared.setValue (true, true);
        // The target is the address of the slot and not of the generator in it. The reference
        // therefore follows whatever the slot holds at the time, can be left with nothing when the
        // slot is emptied, and can name a slot whose generator is replaced later, as the cycle
        // test does.
        reference->referencer.address.setIndirectTarget (&slot (target));
        return reference;
    }

    std::unique_ptr<vimortest::Held> first, second;
};

TEST_F (ReferenceSlots, AReferenceAnswersItsTargetsMapAsTheTargetMadeIt)
{
    auto* target = slot (first).get();
    ASSERT_NE (target, nullptr) << "the point light's default uniform white";
    // The target is turned away from its default so that the reference has to answer the target's
    // map as it stands, whatever the reference's own orientation is.
    target->orientation.x.setValue (0.5);
    auto* reference = referTo (first, second);
    // Checked first because two null answers would also compare equal on the next line.
    ASSERT_NE (target->getDirectionalMap(), nullptr);
    EXPECT_EQ (reference->getDirectionalMap(), target->getDirectionalMap());
    EXPECT_EQ (reference->getDefaultLabel(), reference->referencer.toString());
    EXPECT_EQ (statusOf (*reference), "valid");
}

TEST_F (ReferenceSlots, ACycleOfReferencesAnswersNullAndReportsIt)
{
    // After these two calls second's slot refers to first's and first's refers to second's. The
    // second call replaces first's default generator with a reference, so no real map is left
    // anywhere on the loop.
    auto* there = referTo (first, second);
    auto* back = referTo (second, first);
    EXPECT_EQ (there->getDirectionalMap(), nullptr);
    EXPECT_EQ (back->getDirectionalMap(), nullptr);
    EXPECT_EQ (statusOf (*there), "Cyclic reference dependencies");
    // Asked once more after the earlier walks and the validity check, to show that none of them
    // leaves a mark that changes the answer.
    EXPECT_EQ (there->getDirectionalMap(), nullptr) << "again, without recursing";
}

TEST_F (ReferenceSlots, DeletingTheTargetAnswersNullAndTheReferencerReportsIt)
{
    auto* reference = referTo (first, second);
    // Establishes that the reference worked before the deletion, so the null below is the effect
    // of emptying the slot.
    ASSERT_NE (reference->getDirectionalMap(), nullptr);
    // Empties the slot but keeps the light, so the address given to the referencer still exists
    // and merely has no generator in it.
    slot (first).set (nullptr, true);
    EXPECT_EQ (reference->getDirectionalMap(), nullptr);
    // The message is read on an active reference, and the ASSERT below makes sure that the
    // activation took before the text is compared.
    reference->setActive (true);
    reference->activateRecursively();
    ASSERT_TRUE (reference->isActive());
    EXPECT_EQ (statusOf (*reference), "Could not find reference target");
    // Undoes the activation by hand before the fixture lets go of the lights.
    reference->deactivateRecursively (false, true);
}

//==============================================================================
class CustomImages : public DirectionalMapGenerators
{
protected:
    void SetUp() override
    {
        held = std::make_unique<vimortest::Held> (make ("CustomShaderDirectionalMapGenerator"));
        // Borrowed from held, which keeps the object alive for the length of the test.
        generator = held->as<vimor::CustomShaderDirectionalMapGenerator>();
        ASSERT_NE (generator, nullptr);
    }

    // Passing true sends a change notice with the new text. Tests that imitate a loaded state call
    // setValue with false instead.
    void setImage (const juce::String& text) { generator->shaderTexture.shaderSourceCode.setValue (text, true); }

    std::unique_ptr<vimortest::Held> held;
    vimor::CustomShaderDirectionalMapGenerator* generator = nullptr;
};

TEST_F (CustomImages, TheDefaultImageIsTheDirectionAsAColourAndItsMapIsEmbedded)
{
    // The text is compared to the letter, leading newline included. The formula moves each
    // component from -1..1 to 0..1, so the direction (1, 0, 0) becomes the colour (1, 0.5, 0.5).
    EXPECT_EQ (generator->shaderTexture.shaderSourceCode.getValue(),
               "\nvec4 main(in vec3 direction, in float scale)\n{\n  return vec4(direction * 0.5 + 0.5, 1.0);\n}\n");
    EXPECT_EQ (generator->findVariable ("image"), &generator->shaderTexture.shaderSourceCode);
    EXPECT_EQ (generator->getDirectionalMap(), &generator->shaderTexture);
    // The embedded map has no list of its own to offer but hands out the generator's, so the
    // uniforms of the image and the variables edited on the generator are the same objects.
    EXPECT_EQ (generator->shaderTexture.getDynamicVariables(), &generator->dynamicVariables);
    EXPECT_EQ (statusOf (*generator), "valid");
}

TEST_F (CustomImages, TheFrontEndRefusesImagesWithoutAMapMainOrThatDoNotParse)
{
    struct Case
    {
        const char* text;
        const char* refusal; // empty: accepted; "*": any message
    };
    // Three accepted texts come first, then two without any main, four whose main has the wrong
    // signature, and three that do not get through the front end. Parameter names and the
    // qualifiers "in" and "const in" are free, while the return type, the parameter count, the
    // parameter types and an "out" direction decide the refusal.
    const Case cases[] = {
        { "vec4 main(vec3 direction, float scale) { return vec4(1.0); }", "" },
        { "vec4 main(const in vec3 d, in float s) { return vec4(d, s); }", "" },
        { "uniform DirectionalMap inner;\nvec4 main(vec3 d, float s) { return inner.compute(d, s); }", "" },
        { "vec4 colour(vec3 d) { return vec4(d, 1.0); }", "The image defines no function vec4 main(vec3 direction, float scale)" },
        { "", "The image defines no function vec4 main(vec3 direction, float scale)" },
        { "vec3 main(vec3 d, float s) { return d; }", "The image's main is not vec4 main(vec3 direction, float scale)" },
        { "vec4 main(vec3 d) { return vec4(d, 1.0); }", "The image's main is not vec4 main(vec3 direction, float scale)" },
        { "vec4 main(out vec3 d, float s) { d = vec3(0.0); return vec4(s); }", "The image's main is not vec4 main(vec3 direction, float scale)" },
        { "vec4 main(vec2 d, float s) { return vec4(d, s, 1.0); }", "The image's main is not vec4 main(vec3 direction, float scale)" },
        { "vec4 main(vec3 d, float s) { return vec4(d, s) }", "*" },
        { "uniform Mystery thing;\nvec4 main(vec3 d, float s) { return vec4(1.0); }", "*" },
        { "#include \"Nowhere.kglsl\"\nvec4 main(vec3 d, float s) { return vec4(1.0); }", "*" },
    };
    for (const auto& c : cases)
    {
        // The check is static and takes just the text, so no generator is involved. The two
        // signature messages are pinned word for word, whereas for a "*" row the front end may
        // word its message as it likes.
        const auto refusal = vimor::CustomShaderDirectionalMapGenerator::checkImageSource (c.text);
        if (juce::String (c.refusal) == "*")
            EXPECT_TRUE (refusal.isNotEmpty()) << c.text;
        else
            EXPECT_EQ (refusal, c.refusal) << c.text;
    }
}

TEST_F (CustomImages, ARefusedImageGivesNoMapAndTheFrontEndsMessageAsAnError)
{
    // The parameters and the return type would fit; the name alone is wrong, which makes this "no
    // main" and not "wrong main".
    setImage ("vec4 colour(vec3 d, float s) { return vec4(d, s); }");
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);
    // The status is read directly here because statusOf would drop the error state that the next
    // lines check.
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_EQ (status.getState(), qel::SuccessStatus::error);
    EXPECT_EQ (status.getMessage(), "The image defines no function vec4 main(vec3 direction, float scale)");

    // The missing semicolon makes this a parse failure, so the test asks for some refusal and
    // leaves its wording open.
    setImage ("vec4 main(vec3 d, float s) { return vec4(d, s) }");
    EXPECT_EQ (generator->getDirectionalMap(), nullptr);
    EXPECT_NE (statusOf (*generator), "valid");

    // A text that arrives without a change notice (a loaded state) is checked all the same.
    generator->shaderTexture.shaderSourceCode.setValue ("vec4 main(vec3 d, float s) { return vec4(s); }", false);
    // No notice announced this text, so the refusal worked out for the previous one must not be
    // reused: the generator has to notice by itself that the text differs.
    EXPECT_EQ (generator->getDirectionalMap(), &generator->shaderTexture);
    EXPECT_EQ (statusOf (*generator), "valid");
}

TEST_F (CustomImages, ALightWhoseMapsImageIsRefusedGivesNoShaderToBuildAProgramWith)
{
    auto light = make ("PointLight");
    auto* point = light.as<vimor::PointLight>();
    ASSERT_NE (point, nullptr);
    // The light's slot owns this generator from the next line on; the pointer stays good because
    // the slot is not changed again.
    auto* custom = maskTestSupport3d::create<vimor::CustomShaderDirectionalMapGenerator> ("CustomShaderDirectionalMapGenerator");
    point->directionalMap.set (custom, true);
    EXPECT_NE (point->getLightShader(), nullptr) << "the default image";
    // The body is never closed, so the text fails to parse. The map's null must travel up to the
    // light, which then gives no shader.
    custom->shaderTexture.shaderSourceCode.setValue ("vec4 main(vec3 d, float s) { return d; ", true);
    EXPECT_EQ (point->getLightShader(), nullptr);
    custom->shaderTexture.shaderSourceCode.setValue ("vec4 main(vec3 d, float s) { return vec4(d, s); }", true);
    // Correcting the text of the same generator is enough for the light to recover; nothing has to
    // be recreated.
    EXPECT_NE (point->getLightShader(), nullptr);
}

TEST_F (CustomImages, AUniformBecomesADynamicVariableWhoseEditMovesTheContentVersion)
{
    setImage ("uniform float k = 0.5;\nvec4 main(vec3 direction, float scale)\n{\n  return vec4(direction * k, 1.0);\n}\n");
    // After this call the list holds one variable for the one uniform in the text, and the
    // initialiser 0.5 has become the value of a Real. The friendly name is the uniform's name with
    // a capital.
    qel::updateDynamicVariables (generator->dynamicVariables);
    ASSERT_EQ (generator->dynamicVariables.size(), 1);
    auto* k = dynamic_cast<qel::Real*> (generator->dynamicVariables[0]->getValue());
    ASSERT_NE (k, nullptr);
    EXPECT_DOUBLE_EQ (k->getValue(), 0.5);
    EXPECT_EQ (generator->dynamicVariables[0]->getFriendlyName(), "K");

    // A difference is required, not an increase. The text stays the same between the two calls, so
    // the change must come from the value alone, 0.5 to 0.75.
    const auto before = generator->computeContentVersion();
    k->setValue (0.75, true);
    EXPECT_NE (generator->computeContentVersion(), before);
    EXPECT_NE (generator->getDirectionalMap(), nullptr);
}

TEST_F (CustomImages, TheFuzzSeedsGoThroughTheCheckAndTheExtraction)
{
    // The seeds are found next to this source file, so the test needs the source tree at run time.
    const auto folder = juce::File (__FILE__).getSiblingFile ("FuzzCustomDirectionalMapImagesSeeds");
    // The four names listed here must be accepted and the other four of the eight seeds refused. A
    // new seed changes the count below and, if it is to be accepted, this list as well.
    const juce::StringArray accepted ({ "default-image", "uniforms-of-several-kinds", "interface-uniforms", "include-and-macro" });
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false);
    EXPECT_EQ (seeds.size(), 8);
    for (const auto& seed : seeds)
    {
        const auto text = seed.loadFileAsString();
        const auto refusal = vimor::CustomShaderDirectionalMapGenerator::checkImageSource (text);
        EXPECT_EQ (refusal.isEmpty(), accepted.contains (seed.getFileName())) << seed.getFileName() << ": " << refusal;
        // Set without a change notice and followed by the extraction, the same path the fuzz
        // target takes.
        generator->shaderTexture.shaderSourceCode.setValue (text, false);
        {
            // The extraction runs on refused texts too and may report about them. The inner scope
            // confines the silence to that step.
            renderertest::ScopedReports quiet;
            qel::updateDynamicVariables (generator->dynamicVariables);
        }
        // The rule the fuzz target aborts on: there is a map exactly when the check has no
        // refusal.
        EXPECT_EQ (generator->getDirectionalMap() != nullptr, refusal.isEmpty()) << seed.getFileName();
        if (seed.getFileName() == "uniforms-of-several-kinds")
        {
            juce::StringArray names;
            for (int i = 0; i < generator->dynamicVariables.size(); ++i)
                names.add (generator->dynamicVariables[i]->getFriendlyName());
            EXPECT_TRUE (names.contains ("K") && names.contains ("Gain")) << names.joinIntoString (", ");
        }
    }
}

} // namespace directionalMapGeneratorsTest
