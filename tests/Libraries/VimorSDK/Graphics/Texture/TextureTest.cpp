// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Lookup costs of texture graphs.
#include "../GraphicsTestSupport.h"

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
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("baseLookupCost", "1.5"); }
    TestCostlyNode() : Texture (staticMetaClass) {}
};

/** A node with two inputs, the second read four times, and a weak pointer that is no input. */
class TestPairNode : public vimor::Texture
{
    QEL_OBJECT (TestPairNode, vimor::Texture)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestPairNode::first, "WeakPointer(Texture)", "first");
        c.variable (&TestPairNode::other, "WeakPointer(Object)", "other");
        c.variable (&TestPairNode::second, "WeakPointer(Texture)", "second", { { "numLookups", "4" } });
    }
    TestPairNode() : Texture (staticMetaClass) {}

    qel::WeakPointer<vimor::Texture> first;
    qel::WeakPointer<qel::Object> other;
    qel::WeakPointer<vimor::Texture> second;
};

class TextureTestLibrary : public qel::Library
{
public:
    TextureTestLibrary()
    {
        qel::declareClass<TestLeafNode> (*this, "TestLeafNode", "Texture");
        qel::declareClass<TestCostlyNode> (*this, "TestCostlyNode", "Texture");
        qel::declareClass<TestPairNode> (*this, "TestPairNode", "Texture");
    }
    juce::String getName() const override { return "TextureTests"; }
};

class TextureCost : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        graphicstest::ensureGraphicsLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("TextureTests") == nullptr)
            top.addChildLibrary (new TextureTestLibrary());
    }
};

TEST_F (TextureCost, CountsTheClassCostPlusEachSetInputTimesItsLookups)
{
    TestLeafNode leaf;
    TestCostlyNode costly;
    TestPairNode pair;
    EXPECT_DOUBLE_EQ (leaf.getLookupCost(), 1.0);
    EXPECT_DOUBLE_EQ (costly.getLookupCost(), 1.5);
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0); // empty inputs add nothing

    pair.other.set (&costly, false); // not a texture input
    pair.second.set (&costly, true);
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0 + 4 * 1.5);

    // The same node along two paths counts twice.
    pair.first.set (&costly, true);
    EXPECT_DOUBLE_EQ (pair.getLookupCost(), 1.0 + 1.5 + 6.0);

    TestPairNode top;
    top.first.set (&pair, true);
    top.second.set (&leaf, true);
    EXPECT_DOUBLE_EQ (top.getLookupCost(), 1.0 + 8.5 + 4.0);
}

TEST_F (TextureCost, ACycleEndsAndAddsNothingForTheNodeMetAgain)
{
    TestPairNode a, b;
    a.first.set (&b, true);
    b.first.set (&a, true);
    EXPECT_DOUBLE_EQ (a.getLookupCost(), 2.0);
    a.second.set (&a, true);
    EXPECT_DOUBLE_EQ (a.getLookupCost(), 2.0);
}
} // namespace textureTest
