// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Lookup costs of texture graphs.
#include "../GraphicsTestSupport.h"
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace textureTest
{
/** A node without inputs and without a cost of its own. */
class TestLeafNode : public vimor::Texture
{
    QEL_OBJECT (TestLeafNode, vimor::Texture)
public:
    TestLeafNode() : Texture (staticMetaClass) {}
};

/** A node of base cost 1.5. */
class TestCostlyNode : public vimor::Texture
{
    QEL_OBJECT (TestCostlyNode, vimor::Texture)
public:
    // The cost is an attribute of the class, written as a string, so an instance needs no code of
    // its own to report 1.5.
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("baseLookupCost", "1.5"); }
    TestCostlyNode() : Texture (staticMetaClass) {}
};

/** A node with two inputs, the second read four times, and a weak pointer that is no input. */
class TestPairNode : public vimor::Texture
{
    QEL_OBJECT (TestPairNode, vimor::Texture)
public:
    // Ties each member to a declared type and name. Only the two declared as Texture count as
    // inputs in the costs below; a texture held by the Object pointer adds nothing.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestPairNode::first, "WeakPointer(Texture)", "first");
        c.variable (&TestPairNode::other, "WeakPointer(Object)", "other");
        // The attribute multiplies the cost of whatever this input holds: a node of cost 1.5 adds
        // 4 * 1.5 = 6.0.
        c.variable (&TestPairNode::second, "WeakPointer(Texture)", "second", { { "numLookups", "4" } });
    }
    TestPairNode() : Texture (staticMetaClass) {}

    qel::WeakPointer<vimor::Texture> first;
    qel::WeakPointer<qel::Object> other;
    qel::WeakPointer<vimor::Texture> second;
};

// Registers the node classes under their base class's name, so the fixture loads the graphics
// library before it constructs this one.
class TextureTestLibrary : public qel::Library
{
public:
    TextureTestLibrary()
    {
        qel::declareClass<TestLeafNode> (*this, "TestLeafNode", "Texture");
        qel::declareClass<TestCostlyNode> (*this, "TestCostlyNode", "Texture");
        qel::declareClass<TestPairNode> (*this, "TestPairNode", "Texture");
    }
    // Must stay equal to the name SetUpTestSuite searches for, or its check for an already added
    // library would not find this one.
    juce::String getName() const override { return "TextureTests"; }
};

// Shared fixture: TextureNodes and TextureHelpers are aliases of it, so their tests also find the
// test classes registered.
class TextureCost : public ::testing::Test
{
protected:
    // Googletest runs this once per suite name, and the aliases make several suites out of this
    // class. The lookup by name keeps later runs from adding the library again.
    static void SetUpTestSuite()
    {
        sdkgraphicstest::ensureGraphicsLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TextureTests") == nullptr)
            top.addChildLibrary (new TextureTestLibrary());
    }
};

TEST_F (TextureCost, CountsTheClassCostPlusEachSetInputTimesItsLookups)
{
    // The inputs are declared before the pair that points at them, so they are destroyed after it.
    TestLeafNode leaf;
    TestCostlyNode costly;
    TestPairNode pair;
    // A class that declares no cost of its own counts as 1.0.
    EXPECT_DOUBLE_EQ (leaf.getLookupCost(), 1.0);
    EXPECT_DOUBLE_EQ (costly.getLookupCost(), 1.5);
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0); // empty inputs add nothing

    // Set before the first non-trivial sum, so that a wrongly counted pointer would show: the
    // total has to be 7.0, not 8.5.
    pair.other.set (&costly, false); // not a texture input
    pair.second.set (&costly, true);
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0 + 4 * 1.5);

    // The same node along two paths counts twice.
    pair.first.set (&costly, true);
    // The costly node adds 1.5 through the first input and 6.0 through the second, which brings
    // the pair to 8.5.
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0 + 1.5 + 6.0);

    TestPairNode top;
    top.first.set (&pair, true);
    top.second.set (&leaf, true);
    // The cost is recursive: 1.0 for the top node, the pair's full 8.5 once, and the leaf's 1.0
    // four times, 13.5 in all.
    EXPECT_DOUBLE_EQ (top.getLookupCost(), 1.0 + 8.5 + 4.0);
}

TEST_F (TextureCost, ACycleEndsAndAddsNothingForTheNodeMetAgain)
{
    TestPairNode a, b;
    a.first.set (&b, true);
    b.first.set (&a, true);
    // One for a, one for b; b's input leads back to a, which is already being counted and adds 0.
    EXPECT_DOUBLE_EQ (a.getLookupCost(), 2.0);
    a.second.set (&a, true);
    // A node that is its own input is met again at once, so even the factor of four adds 4 * 0 and
    // the sum stays 2.0.
    EXPECT_DOUBLE_EQ (a.getLookupCost(), 2.0);
}
} // namespace textureTest

#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace textureTest
{
using TextureNodes = TextureCost;

TEST_F (TextureNodes, TheSdkNodesCostWhatTheirClassesDeclare)
{
    vimor::UniformTexture uniform;
    vimor::Sampler2dTexture sampler;
    vimor::ExtractedTexture extracted;
    vimor::HelpersTexture helpers;
    vimor::UVTexture uv;
    EXPECT_DOUBLE_EQ (uniform.getLookupCost(), 0.1);
    EXPECT_DOUBLE_EQ (uv.getLookupCost(), 1.0);
    extracted.texture.set (&sampler, true);
    // Together with the 0.2 expected below for a uniform input of 0.1, this fits 0.1 for the node
    // itself and 1.5 for the sampler.
    EXPECT_DOUBLE_EQ (extracted.getLookupCost(), 1.6);
    helpers.setTexture (&uniform, false);
    EXPECT_DOUBLE_EQ (helpers.getLookupCost(), 1.1);

    // Inputs are re-pointed every frame without collecting again.
    extracted.texture.set (&uniform, true);
    // The sum has to follow the pointer's present target; a total remembered from the sampler
    // would still read 1.6.
    EXPECT_DOUBLE_EQ (extracted.getLookupCost(), 0.2);
}

TEST_F (TextureNodes, AnOpacityCarrierClampsItsOpacity)
{
    vimor::UniformTexture uniform;
    vimor::HelpersTextureWithOpacity carrier;
    // Values outside 0 to 1 end on the nearer bound: 1.7 becomes 1.0 here, and -0.2 becomes 0.0
    // below. The bounds are exact, so plain equality is enough.
    carrier.setTexture (&uniform, 1.7, false);
    EXPECT_EQ (carrier.opacity.getValue(), 1.0);
    EXPECT_EQ (carrier.texture.get(), &uniform);
    // A null texture is accepted and clears the input, while the opacity is still taken over and
    // clamped.
    carrier.setTexture (nullptr, -0.2, false);
    EXPECT_EQ (carrier.opacity.getValue(), 0.0);
    EXPECT_EQ (carrier.texture.get(), nullptr);

    auto* cls = qel::findClassByName ("HelpersTextureWithOpacity");
    // Asserted, not just expected, because the next lines index both signatures. Their order is
    // part of what is checked.
    ASSERT_EQ (cls->getNumVariableSignatures(), 2);
    EXPECT_EQ (cls->getVariableSignature (0)->getName(), "texture");
    EXPECT_EQ (cls->getVariableSignature (1)->getName(), "opacity");
    auto* extracted = qel::findClassByName ("ExtractedTexture");
    EXPECT_EQ (extracted->getVariableSignature (1)->getName(), "transform");
}

TEST_F (TextureNodes, AlphaInterpretersFollowThePixelFormat)
{
    using graphics::PixelFormat;
    // Builds formats that differ only in colour space and alpha flags, the two properties the
    // cases vary.
    const auto format = [] (std::int64_t colorSpace, int flags) {
        return PixelFormat (colorSpace, flags, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
    };
    const auto premultiplied = format (graphics::PixelColorSpace::rgba, PixelFormat::premultipliedAlpha);
    struct Case
    {
        PixelFormat format;
        const char* expected;
    };
    for (const auto& c : { Case { premultiplied, "PremultipliedAlphaInterpreter" }, Case { format (graphics::PixelColorSpace::rgba, 0), "StraightAlphaInterpreter" },
                           Case { format (graphics::PixelColorSpace::rgb, 0), "IgnoreAlphaInterpreter" } })
    {
        vimor::Sampler2dTexture leaf;
        // A new sampler matches none of the formats, so the match found after the next call must
        // come from that call.
        EXPECT_FALSE (vimor::alphaInterpreterMatchesPixelFormat (leaf.alphaInterpreter, c.format));
        vimor::setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, c.format);
        ASSERT_NE (leaf.alphaInterpreter.get(), nullptr);
        EXPECT_EQ (leaf.alphaInterpreter.get()->getClassName(), c.expected);
        EXPECT_TRUE (vimor::alphaInterpreterMatchesPixelFormat (leaf.alphaInterpreter, c.format));

        // A second call keeps the same interpreter.
        auto* first = leaf.alphaInterpreter.get();
        vimor::setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, c.format);
        // Compares identity, not class: an equal but newly made interpreter would fail.
        EXPECT_EQ (leaf.alphaInterpreter.get(), first);
    }

    // A red matte does not match a premultiplied format: it is replaced by a black one.
    vimor::Sampler2dTexture leaf;
    vimor::setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, premultiplied);
    auto* red = dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get());
    ASSERT_NE (red, nullptr);
    // Only the matte colour changes and the class stays right, so the mismatch below shows that
    // matching looks at more than the class.
    red->mattedWithColor.setRGB (1.0, 0.0, 0.0);
    EXPECT_FALSE (vimor::alphaInterpreterMatchesPixelFormat (leaf.alphaInterpreter, premultiplied));
    vimor::setAlphaInterpreterForPixelFormat (leaf.alphaInterpreter, premultiplied);
    // Read from the sampler again, because red may no longer be the object held there.
    auto* black = dynamic_cast<vimor::PremultipliedAlphaInterpreter*> (leaf.alphaInterpreter.get());
    ASSERT_NE (black, nullptr);
    EXPECT_TRUE (black->mattedWithColor.isBlack());
}
} // namespace textureTest

#include <glm/gtc/matrix_transform.hpp>

namespace textureTest
{
/** Turns helper display on for the calling thread while it exists. */
struct HelperDisplayOn
{
    HelperDisplayOn() { vimor::Texture::setHelperDisplay (true); }
    // Sets the display to off and does not restore an earlier state, so these objects must not be
    // nested. As a destructor it also runs when an ASSERT leaves the test early.
    ~HelperDisplayOn() { vimor::Texture::setHelperDisplay (false); }
};

using TextureHelpers = TextureCost;

TEST_F (TextureHelpers, ARecordCombinesTheMatricesOnlyInsideACamera)
{
    HelperDisplayOn on;
    const auto W = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.5f, 0.0f, 0.0f));
    const auto P = glm::perspective (1.0f, 1.5f, 0.1f, 10.0f);
    const auto V = glm::translate (glm::mat4 (1.0f), glm::vec3 (0.0f, 0.0f, -3.0f));
    const auto M = glm::scale (glm::mat4 (1.0f), glm::vec3 (2.0f));
    vimor::UniformTexture source;

    TestLeafNode node;
    EXPECT_TRUE (node.getHelpers().isEmpty());
    // The window matrix is pushed outside the camera and stays in force after exitCamera, which
    // the second record relies on.
    node.pushWindowMatrix (W);
    node.enterCamera();
    node.setCamera (P, V, nullptr);
    node.pushModelMatrix (M);
    node.helper (&source);
    ASSERT_EQ (node.getHelpers().size(), 1);
    EXPECT_EQ (node.getHelpers()[0].object, &source);
    // Matrix equality is exact, so the factors stand in the order window, projection, view, model;
    // another grouping could round differently.
    EXPECT_EQ (node.getHelpers()[0].matrix, W * P * V * M);

    node.popModelMatrix();
    node.exitCamera();
    node.pushModelMatrix (M);
    node.helper (&source);
    // The model matrix is pushed again but ignored, since no camera is entered: the record holds
    // the window matrix alone.
    EXPECT_EQ (node.getHelpers()[1].matrix, W);

    // A carrier copies the records of its input; helper display off records nothing.
    vimor::HelpersTexture carrier;
    carrier.setTexture (&node, true);
    EXPECT_EQ (carrier.getHelpers().size(), 2);
    vimor::Texture::setHelperDisplay (false);
    node.helper (&source);
    // Switching the display off blocks new records but leaves the node's two existing ones in
    // place.
    EXPECT_EQ (node.getHelpers().size(), 2);
    carrier.setTexture (&node, true);
    // Setting the same input again rebuilds the carrier's records, and with the display off the
    // result is empty although the node still has two.
    EXPECT_TRUE (carrier.getHelpers().isEmpty());
}

TEST_F (TextureHelpers, ARecordDisappearsWithItsSourceAndSamplerCopiesForwardToTheSameHost)
{
    HelperDisplayOn on;
    TestLeafNode host;
    auto* first = new vimor::UniformTexture();
    auto* second = new vimor::UniformTexture();
    // The sources are on the heap with one counted reference each, so the releases below end their
    // lives at a chosen point while the host lives on.
    first->addReference();
    second->addReference();

    vimor::Sampler2dTexture sampler;
    // Has to be set before copyTo, which passes the pointer itself on, so that both samplers
    // record into one host.
    sampler.helpersSource = &host;
    vimortest::Held copy (qel::findClassByName ("Sampler2dTexture")->createObject (nullptr));
    sampler.copyTo (*copy.object);
    auto* copied = copy.as<vimor::Sampler2dTexture>();
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->helpersSource, &host);

    sampler.helper (first);
    copied->helper (second);
    ASSERT_EQ (host.getHelpers().size(), 2);
    // Compares addresses: the copy returns the host's own list, not a list with equal contents.
    EXPECT_EQ (&copied->getHelpers(), &host.getHelpers());

    first->releaseReference();
    // Releasing the last reference removes the first source's record, and the second one moves up
    // to index 0.
    ASSERT_EQ (host.getHelpers().size(), 1);
    EXPECT_EQ (host.getHelpers()[0].object, second);
    second->releaseReference();
    EXPECT_TRUE (host.getHelpers().isEmpty());
}
} // namespace textureTest

#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"

namespace textureTest
{
/** A one-component generator declared for the test. */
class TestComponentNode : public vimor::SingleComponentTexture
{
    QEL_OBJECT (TestComponentNode, vimor::SingleComponentTexture)
public:
    TestComponentNode() : SingleComponentTexture (staticMetaClass) {}
};

// The default names the function plugin's bitone function: without that class, gradients start
// empty, and the first node made after the texture component loads says so once.
TEST (TextureGradient, WithoutTheBitoneFunctionTheGradientStartsEmptyWithOneWarning)
{
    class Library : public qel::Library
    {
    public:
        Library() { qel::declareClass<TestComponentNode> (*this, "TestComponentNode", "SingleComponentTexture"); }
        juce::String getName() const override { return "TextureGradientTests"; }
    };
    sdkgraphicstest::ensureGraphicsLibrary();
    auto& top = qel::getTopLevelLibrary();
    // Taken out before the graphics library is unloaded, because its class derives from
    // SingleComponentTexture. The new one is added only after the reload.
    top.removeChildLibrary ("TextureGradientTests");
    top.findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics"); // loaded again below
    // Starts capturing before the reload and before any node is created, so the single warning
    // cannot be missed.
    renderertest::ScopedReports reports;
    sdkgraphicstest::ensureGraphicsLibrary();
    top.addChildLibrary (new Library());
    // Precondition of the test: with this class registered, the default gradient could be found
    // and nothing below would apply.
    ASSERT_EQ (qel::findClassByName ("BitoneColorFunction"), nullptr);
    // Two nodes are needed to show that the second one also starts empty but does not repeat the
    // warning.
    for (int i = 0; i < 2; ++i)
    {
        vimortest::Held node (qel::findClassByName ("TestComponentNode")->createObject (nullptr));
        ASSERT_NE (node.object, nullptr);
        EXPECT_EQ (node.as<TestComponentNode>()->gradient.get(), nullptr);
    }
    // The whole list is compared, so a repeated warning or any other captured report fails too.
    EXPECT_EQ (reports.lines, juce::StringArray ("Warning: No class BitoneColorFunction: one-component textures start without gradient"));
    top.removeChildLibrary ("TextureGradientTests");
    // As the graphics suites leave it: a graphics component initialised without the layer one
    // would stay for the suites after this one.
    top.findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics");
}
} // namespace textureTest
