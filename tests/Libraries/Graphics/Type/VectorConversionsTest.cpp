// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/Graphics/Type/Vector4d.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>

namespace vectorConversionsTest
{
/** An element that renders with its own gamma and holds a colour. */
class GammaElement : public qel::Object, public graphics::RenderingGammaProvider
{
    QEL_OBJECT (GammaElement, qel::Object)

public:
    // Ties each member to a variable with a type name and a variable name.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&GammaElement::gamma, "GammaValue", "gamma");
        c.variable (&GammaElement::colour, "ColorWithAlpha", "colour");
    }
    // Returns the member itself, so a gamma set later applies to the next conversion without
    // further notice.
    const graphics::GammaValue& getRenderingGamma() const override { return gamma; }

    graphics::GammaValue gamma;
    qel::ColorWithAlpha colour;
};

/** Holds one element as colour and one as data, whose gamma does not apply. */
class ElementHolder : public qel::Object
{
    QEL_OBJECT (ElementHolder, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&ElementHolder::shaded, "OwnedPointer(GammaElement)", "shaded");
        // The attribute belongs to the variable that holds the element, not to the element. The
        // same class therefore behaves differently in the two places.
        c.variable (&ElementHolder::data, "OwnedPointer(GammaElement)", "data", { { "ignoreGamma", "True" } });
    }

    qel::OwnedPointer<GammaElement> shaded, data;
};

// Registers the two test classes under a library of its own, so that they can be created through
// their class objects and be taken away again as a whole.
class ConversionTestLibrary : public qel::Library
{
public:
    ConversionTestLibrary()
    {
        qel::declareClass<GammaElement> (*this, "GammaElement", "Object");
        qel::declareClass<ElementHolder> (*this, "ElementHolder", "Object");
    }
    // TearDownTestSuite removes the library by this name, so the two texts must agree.
    juce::String getName() const override { return "VectorConversionTests"; }
};

class VectorConversions : public graphicstest::GraphicsTest
{
protected:
    // This static function hides the one of the base class, and the test framework calls only this
    // one. The base set-up therefore has to be called by hand.
    static void SetUpTestSuite()
    {
        graphicstest::GraphicsTest::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new ConversionTestLibrary());
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("VectorConversionTests"); }
};

// Converts through convertTo on the element's own colour, not on a copy, because the gamma lookup
// climbs from the colour to its parents.
glm::vec3 convertColour (GammaElement& element)
{
    graphics::Vector3d vector;
    element.colour.convertTo (vector);
    return vector.getVector();
}

TEST_F (VectorConversions, ColoursFollowTheRenderingGammaOfTheirElementUnlessHeldAsData)
{
    // The objects are made through their classes and linked by the holder's pointers, which builds
    // the parent chain that the lookup follows.
    auto* holder = dynamic_cast<ElementHolder*> (qel::classOf<ElementHolder>()->createObject (nullptr));
    holder->addReference();
    auto* shaded = dynamic_cast<GammaElement*> (qel::classOf<GammaElement>()->createObject (nullptr));
    auto* data = dynamic_cast<GammaElement*> (qel::classOf<GammaElement>()->createObject (nullptr));
    holder->shaded.set (shaded, true);
    holder->data.set (data, true);
    // Both elements get identical values, so any difference in the results comes from where they
    // are held.
    for (auto* element : { shaded, data })
    {
        element->colour.setRGBA (0.5, 0.5, 0.5, 1.0);
        element->gamma.setValue (1.0);
    }

    // Colours count as encoded with gamma 2.2. Rendering with gamma 1 applies the exponent 2.2 /
    // 1, which takes 0.5 to about 0.218.
    const float expected = (float) std::pow (0.5, 2.2);
    EXPECT_EQ (convertColour (*shaded), glm::vec3 (expected));
    EXPECT_EQ (convertColour (*data), glm::vec3 (0.5f));

    // Now the rendering gamma equals that of the colour, the exponent is 1 and the value passes
    // unchanged.
    shaded->gamma.setValue (2.2);
    EXPECT_EQ (convertColour (*shaded), glm::vec3 (0.5f));

    // Without a provider above it, a colour is taken as it is.
    qel::Color alone (0.5, 0.5, 0.5);
    graphics::Vector3d vector;
    alone.convertTo (vector);
    EXPECT_EQ (vector.getVector(), glm::vec3 (0.5f));

    // Colours with alpha whose channels are all 0 or 1 skip the gamma step; alpha never takes it.
    shaded->gamma.setValue (1.0);
    graphics::Vector4d withAlpha;
    shaded->colour.setRGBA (0.0, 1.0, 1.0, 0.3);
    withAlpha.convertFrom (shaded->colour);
    EXPECT_EQ (withAlpha.getVector(), glm::vec4 (0.0f, 1.0f, 1.0f, 0.3f));
    // A single channel between 0 and 1 brings the gamma step back. The channels at 1 keep their
    // value, since 1 to any power is 1.
    shaded->colour.setRGBA (0.5, 1.0, 1.0, 0.3);
    withAlpha.convertFrom (shaded->colour);
    EXPECT_EQ (withAlpha.getVector(), glm::vec4 (expected, 1.0f, 1.0f, 0.3f));

    // The holder owns both elements, so releasing it is enough; the elements must not be used
    // afterwards.
    holder->releaseReference();
}

TEST_F (VectorConversions, TheGammaProviderAncestorIsSearchedFromTheParentWithinTheDepth)
{
    auto* holder = dynamic_cast<ElementHolder*> (qel::classOf<ElementHolder>()->createObject (nullptr));
    holder->addReference();
    auto* shaded = dynamic_cast<GammaElement*> (qel::classOf<GammaElement>()->createObject (nullptr));
    holder->shaded.set (shaded, true);

    // The colour's parent is the provider; the provider itself is not its own ancestor.
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (shaded->colour, 1), shaded);
    // A negative depth searches without limit, while 0 allows no step upwards and finds nothing.
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (shaded->colour, -1), shaded);
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (shaded->colour, 0), nullptr);
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (*shaded, -1), nullptr);
    // The holder has no parent and is no provider, so the search ends with null instead of
    // failing.
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (*holder, -1), nullptr);

    // The component of a colour is two levels below the provider.
    auto* component = shaded->colour.getVariable (0);
    ASSERT_NE (component, nullptr);
    // One step from the channel only reaches the colour; the second step reaches the element.
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (*component, 1), nullptr);
    EXPECT_EQ (graphics::findRenderingGammaProviderAncestor (*component, 2), shaded);
    holder->releaseReference();
}

TEST_F (VectorConversions, VectorsBecomeClampedColoursAndNonNegativeGammaCorrections)
{
    // The three values lie above, below and inside the range 0 to 1, so each case of the clamping
    // is met once.
    graphics::Vector3d vector (qel::classOf<qel::Real>(), 1.5, -0.2, 0.4);
    qel::Color color (0.3, 0.3, 0.3);
    EXPECT_TRUE (vector.canConvertTo (color));
    vector.convertTo (color);
    EXPECT_EQ (color.getRed(), 1.0);
    EXPECT_EQ (color.getGreen(), 0.0);
    EXPECT_EQ (color.getBlue(), 0.4);

    qel::GammaCorrection correction;
    vector.convertTo (correction);
    // A gamma correction is bounded only from below: 1.5 stays, while -0.2 becomes 0.
    EXPECT_EQ (correction.getRed(), 1.5);
    EXPECT_EQ (correction.getGreen(), 0.0);
    EXPECT_EQ (correction.getBlue(), 0.4);

    graphics::Vector4d four (1.5, -0.2, 0.4, 0.5);
    qel::ColorWithAlpha withAlpha;
    EXPECT_TRUE (four.canConvertTo (withAlpha));
    four.convertTo (withAlpha);
    // The fourth component becomes the alpha and passes unchanged. The comparison is in single
    // precision, the type of the returned array.
    EXPECT_EQ (withAlpha.getRgba(), (std::array<float, 4> { 1.0f, 0.0f, 0.4f, 0.5f }));
}

TEST_F (VectorConversions, ColourShiftsConvertAlthoughTheyAreNotOffered)
{
    graphics::Vector3d vector;
    qel::ColorShift shift;
    // canConvertFrom refuses a colour shift although convertFrom accepts one, so a false answer
    // does not mean that a conversion leaves the vector alone.
    EXPECT_FALSE (vector.canConvertFrom (shift));
    EXPECT_TRUE (vector.canConvertFrom (qel::Color()));
    EXPECT_TRUE (vector.canConvertFrom (qel::Real()));
    // The vector gets non-zero values first. Otherwise the zeros of a default shift could not be
    // told from a conversion that did nothing.
    vector.setValue (1.0, 2.0, 3.0);
    vector.convertFrom (shift);
    EXPECT_EQ (vector.getVector(), glm::vec3 (0.0f));
}

TEST_F (VectorConversions, RegisteredConvertersMakeVectorsOfFrameworkValues)
{
    graphics::Vector2d direction;
    // An angle becomes the unit vector of its cosine and sine, so a quarter turn gives (0, 1).
    ASSERT_TRUE (qel::convertObject (qel::Angle (juce::MathConstants<double>::halfPi), direction));
    // The cosine of the double nearest to half pi is about 6e-17 and not 0, hence the tolerance.
    // The angle 0 below is exact.
    EXPECT_NEAR (direction.x.getValue(), 0.0, 1e-12);
    EXPECT_NEAR (direction.y.getValue(), 1.0, 1e-12);
    ASSERT_TRUE (qel::convertObject (qel::Angle (0.0), direction));
    EXPECT_EQ (direction.getVector(), glm::vec2 (1.0f, 0.0f));

    graphics::IVector2d size;
    ASSERT_TRUE (qel::convertObject (qel::PixelSize (1920, 1080), size));
    EXPECT_EQ (size.getVector(), glm::ivec2 (1920, 1080));

    graphics::Vector3d exponents;
    qel::GammaCorrection correction;
    // The variable is reached by name and switched off by converting from a Boolean. The
    // correction then yields 2.2 for each of the three channels.
    correction.findVariable ("uniform")->convertFrom (qel::Boolean (false));
    ASSERT_TRUE (qel::convertObject (correction, exponents));
    EXPECT_EQ (exponents.getVector(), glm::vec3 (2.2f));

    // The registered colour converter takes the channels as stored, gamma or not.
    graphics::Vector3d channels;
    // These channels are expected unaltered; this path goes through the converter registry and not
    // through the colour's own convertTo.
    ASSERT_TRUE (qel::convertObject (qel::Color (0.25, 0.5, 1.0), channels));
    EXPECT_EQ (channels.getVector(), glm::vec3 (0.25f, 0.5f, 1.0f));
}

} // namespace vectorConversionsTest
