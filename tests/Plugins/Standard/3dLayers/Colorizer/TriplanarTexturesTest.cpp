// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The triplanar texture sets and 3D-coordinate colorizers without GL: their declared defaults and
// the conversions between the three kinds of set, which keep the pictures (uniform layers of
// distinct colours loaded from object text).
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Color.h"
#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"
#include "Plugins/Standard/3dLayers/Colorizer/UVWColorizers.h"

#include <algorithm>
#include <tuple>

namespace triplanarTexturesTest
{
// Tests turn object text into live objects through fromText, then compare the sets' pictures by
// colour name with describe and by address with generatorsOf. The fixture keeps one counted
// reference to each object it makes, so the raw pointers that tests pass around stay valid until
// the fixture is destroyed. Classes are looked up by name, so the three libraries must be
// registered before the first test runs.
class TriplanarTexturesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
    }

    /** A counted object made from object text, held until the test ends. */
    qel::Object* fromText (const juce::String& text)
    {
        juce::String errors;
        // Parsing and construction report into the same string, so the one expectation below
        // covers both.
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, text, "test");
        // A text that does not parse gives no state. Construction is then skipped and the caller
        // gets null, after a failed expectation that does not stop the test.
        auto* object = state != nullptr ? qel::createObjectFromState (context, state, 1, nullptr) : nullptr;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        if (object != nullptr)
            held.emplace_back (object);
        return object;
    }

    /** A new set of class name with its declared defaults, held until the test ends. */
    qel::Object* make (const char* name) { return fromText ("'" + juce::String (name) + " void"); }

    // Gives the reference back instead of deleting the object, which may still be counted
    // elsewhere.
    struct Release
    {
        void operator() (qel::Object* o) const { o->releaseReference(); }
    };
    // Pairs one addReference with one releaseReference. The unique_ptr makes it move-only, so a
    // growing vector moves entries without releasing a reference twice.
    struct Held
    {
        // The unique_ptr does not count by itself, so the body takes the reference. The object
        // must not be null, which fromText checks first.
        explicit Held (qel::Object* o) : object (o) { object->addReference(); }
        std::unique_ptr<qel::Object, Release> object;
    };
    std::vector<Held> held;
};

/** A uniform white layer of the colour named: red, green, blue, white. */
juce::String layer (const char* colour)
{
    const juce::String c (colour);
    // A channel is 1.0 when the colour bears its name or is white: "red" gives 1.0, 0.0, 0.0. An
    // unknown name gives black, which colourOf reports as "?".
    const auto channel = [&] (const char* name) { return c == name || c == "white" ? "1.0" : "0.0"; };
    return "=> 'UniformLayerGenerator {color={red=" + juce::String (channel ("red")) + ", green=" + channel ("green") + ", blue=" + channel ("blue") + ", alpha=1.0}}";
}

/** The colour name of a uniform layer's colour ("none" for an empty picture, "?" otherwise). */
juce::String colourOf (qel::Object* generator)
{
    if (generator == nullptr)
        return "none";
    // Looked up by name because the generator's class is not known here. A generator without such
    // a colour ends as "?".
    auto* colour = dynamic_cast<qel::ColorWithAlpha*> (generator->getVariableByName ("color"));
    if (colour == nullptr)
        return "?";
    const auto rgba = colour->getRgba();
    // Exact comparison works because the layers use only 0 and 1, which floats hold exactly. Alpha
    // is not compared.
    for (const auto& [name, r, g, b] : { std::tuple { "red", 1.0f, 0.0f, 0.0f }, std::tuple { "green", 0.0f, 1.0f, 0.0f }, std::tuple { "blue", 0.0f, 0.0f, 1.0f },
                                         std::tuple { "white", 1.0f, 1.0f, 1.0f } })
        if (rgba[0] == r && rgba[1] == g && rgba[2] == b)
            return name;
    return "?";
}

/** "member=colour ..." over the set's pictures, in declaration order. */
juce::String describe (qel::Object& set)
{
    juce::StringArray parts;
    // One list serves all three kinds of set: names a set does not have are skipped. A single set
    // gives "texture=red", a set of three starts at front and ends at top.
    for (const char* name : { "texture", "front", "left", "top", "back", "right", "bottom" })
        if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (set.getVariableByName (name)))
            parts.add (juce::String (name) + "=" + colourOf (pointer->get()));
    return parts.joinIntoString (" ");
}

/** The generators of the set's pictures. */
std::vector<qel::Object*> generatorsOf (qel::Object& set)
{
    // Empty pictures are left out, so the list can be shorter than the set has members.
    std::vector<qel::Object*> generators;
    for (const char* name : { "texture", "front", "left", "top", "back", "right", "bottom" })
        if (auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (set.getVariableByName (name)); pointer != nullptr && pointer->get() != nullptr)
            generators.push_back (pointer->get());
    return generators;
}

/** Whether no generator appears twice. */
bool allDistinct (std::vector<qel::Object*> generators)
{
    // Sorting puts equal pointers next to each other for adjacent_find. The vector is taken by
    // value, so the caller's order is kept.
    std::sort (generators.begin(), generators.end());
    return std::adjacent_find (generators.begin(), generators.end()) == generators.end();
}

TEST_F (TriplanarTexturesTest, TheClassesCarryTheirNamesAndDefaults)
{
    for (const auto& [name, friendly] : { std::pair { "SingleTriplanarTextures", "1 Texture" }, std::pair { "ThreeTriplanarTextures", "3 Textures" },
                                          std::pair { "SixTriplanarTextures", "6 Textures" }, std::pair { "Texture3dColorizer", "3D Texture" } })
        EXPECT_EQ (qel::findClassByName (name)->getString ("friendlyName", {}), friendly) << name;
    for (const char* name : { "UVWColorizer", "TriplanarTextures" })
        EXPECT_TRUE (qel::findClassByName (name)->isAbstract()) << name;
    for (const char* name : { "TriplanarColorizer", "Triplanar3dTexture" })
        EXPECT_EQ (qel::findClassByName (name)->getString ("mainValue", {}), "textures") << name;

    // An object made from bare text shows what the declared defaults really build, not just what
    // the class states.
    auto* six = make ("SixTriplanarTextures");
    ASSERT_NE (six, nullptr);
    EXPECT_EQ (describe (*six), "front=white left=white top=white back=white right=white bottom=white");
    auto* triplanar = dynamic_cast<vimor::TriplanarColorizer*> (make ("TriplanarColorizer"));
    ASSERT_NE (triplanar, nullptr);
    EXPECT_EQ (triplanar->blendExponent.getValue(), 2.0);
    EXPECT_EQ (triplanar->textures.get()->getClassName(), "SingleTriplanarTextures");
    EXPECT_EQ (triplanar->uvwTransform.get()->getClassName(), "PositionOrientationSize3dPlacement");
    auto* solid = dynamic_cast<vimor::Texture3dColorizer*> (make ("Texture3dColorizer"));
    ASSERT_NE (solid, nullptr);
    auto* checker = dynamic_cast<vimor::CheckerBoard3dTexture*> (solid->texture.get());
    ASSERT_NE (checker, nullptr);
    EXPECT_EQ (checker->count.getVector(), glm::vec3 (2.0f));
    EXPECT_TRUE (checker->count.linked.getValue());
    // The component type shows in the class name, which is how the test tells offset's type from
    // balance's.
    EXPECT_EQ (checker->offset.getClassName(), "Vector3d(Percentage)");
    EXPECT_EQ (checker->balance.getClassName(), "Vector3d(SignedPercentage)");
    EXPECT_EQ (checker->oddColor.getRgba(), (std::array<float, 4> { 0.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_EQ (checker->evenColor.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 1.0f }));
}

TEST_F (TriplanarTexturesTest, EveryDeclaredDefaultLoadsIntoItsVariableWithoutError)
{
    int checked = 0;
    // Covers the abstract UVWColorizer too: only its variables are built, never the class itself.
    for (const char* name : { "UVWColorizer", "Texture3dColorizer", "TriplanarColorizer", "CheckerBoard3dTexture", "Triplanar3dTexture", "SingleTriplanarTextures",
                              "ThreeTriplanarTextures", "SixTriplanarTextures", "PathAnimationNodeUser" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            // Variables without a declared default, or without a class to build, have nothing to
            // load.
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            auto* variable = signature->variableClass->createObject (nullptr);
            if (variable == nullptr)
                continue;
            // Holds the object for the whole load; the release below gives this reference back.
            variable->addReference();
            auto declared = signature->getState ("default");
            // The declared state gets the class's current version, so that importDiscardsOutdated
            // does not take it for old data.
            declared->setVersion (signature->variableClass->getVersion());
            // A fresh string for each default, so a failure names only the variable that caused
            // it.
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable, context, declared, qel::importDiscardsOutdated);
            EXPECT_TRUE (errors.isEmpty()) << name << "::" << signature->name << ": " << errors;
            variable->releaseReference();
            ++checked;
        }
    }
    // The loops skip much, so without this floor the test could pass having loaded nothing.
    EXPECT_GE (checked, 20);
}

TEST_F (TriplanarTexturesTest, ARedSingleSetConvertsToSixRedPicturesAndBack)
{
    auto* single = fromText ("'SingleTriplanarTextures {texture = " + layer ("red") + "}");
    // The target starts with six white pictures, so reading red afterwards shows that each one was
    // replaced.
    auto* six = make ("SixTriplanarTextures");
    ASSERT_NE (single, nullptr);
    ASSERT_NE (six, nullptr);
    ASSERT_TRUE (single->canConvertTo (*six));
    single->convertTo (*six);
    EXPECT_EQ (describe (*six), "front=red left=red top=red back=red right=red bottom=red");
    // Six pictures of their own; the single set keeps its picture.
    auto generators = generatorsOf (*six);
    // With the source's picture added there are seven pointers. A side that shared the source's
    // generator, or another side's, would appear twice.
    generators.push_back (generatorsOf (*single).at (0));
    EXPECT_TRUE (allDistinct (generators));
    EXPECT_EQ (describe (*single), "texture=red");

    auto* back = make ("SingleTriplanarTextures");
    ASSERT_TRUE (six->canConvertTo (*back));
    six->convertTo (*back);
    EXPECT_EQ (describe (*back), "texture=red");
}

TEST_F (TriplanarTexturesTest, EachConversionBetweenSetsKeepsThePictures)
{
    const auto three = "'ThreeTriplanarTextures {front = " + layer ("red") + ", left = " + layer ("green") + ", top = " + layer ("blue") + "}";
    // The three far sides are white, a colour the near sides do not use, so a conversion that took
    // the wrong side would show.
    const auto six = "'SixTriplanarTextures {front = " + layer ("red") + ", left = " + layer ("green") + ", top = " + layer ("blue") + ", back = " + layer ("white") + ", right = " + layer ("white") + ", bottom = " + layer ("white") + "}";
    // Source is object text, target a class name, and pictures the line that describe must give
    // for the converted target.
    struct Case
    {
        juce::String source;
        const char* target;
        const char* pictures;
    };
    // Going from three to six repeats each picture on the opposite side, so back is red like
    // front. Going down keeps the near sides, and a single set takes front. A single picture fills
    // every side.
    const Case cases[] = {
        { three, "SixTriplanarTextures", "front=red left=green top=blue back=red right=green bottom=blue" },
        { three, "SingleTriplanarTextures", "texture=red" },
        { six, "ThreeTriplanarTextures", "front=red left=green top=blue" },
        { six, "SingleTriplanarTextures", "texture=red" },
        { "'SingleTriplanarTextures {texture = " + layer ("green") + "}", "ThreeTriplanarTextures", "front=green left=green top=green" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.source + " into " + c.target);
        auto* source = fromText (c.source);
        auto* target = make (c.target);
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);
        // Taken before the conversion, to show afterwards that the source kept its pictures.
        const auto before = describe (*source);
        ASSERT_TRUE (source->canConvertTo (*target));
        source->convertTo (*target);
        EXPECT_EQ (describe (*target), c.pictures);
        EXPECT_EQ (describe (*source), before);
        // Target and source go into one list: three into six gives nine generators, which must all
        // differ.
        auto generators = generatorsOf (*target);
        for (auto* generator : generatorsOf (*source))
            generators.push_back (generator);
        EXPECT_TRUE (allDistinct (generators)) << "each picture is a copy of its own";
    }
}

} // namespace triplanarTexturesTest
