// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Demoscene/SelectorLayerGenerator.h"

namespace selectorLayerGeneratorTest
{
/** A generator of a fixed resolution that counts the textures asked of it and gives none. */
class FixedGenerator : public vimor::LayerGenerator
{
    QEL_OBJECT (FixedGenerator, vimor::LayerGenerator)

public:
    // Counting is what lets a test tell which generator was asked, as the null result looks the
    // same from each of them.
    vimor::Texture* getRawTexture() override
    {
        ++textureRequests;
        return nullptr;
    }
    glm::vec2 getSize() const override { return glm::vec2 (0.0f); }
    glm::vec2 getResolution() const override { return fixedResolution; }

    glm::vec2 fixedResolution { 0.0f };
    int textureRequests = 0;
};

/** The test generator's class. */
class SelectorTestClasses : public qel::Library
{
public:
    // The registered name differs from the C++ name, so lookups have to use
    // "SelectorTestGenerator".
    SelectorTestClasses() { qel::declareClass<FixedGenerator> (*this, "SelectorTestGenerator", "LayerGenerator"); }
    juce::String getName() const override { return "SelectorTestClasses"; }
};

// Gives each test a new selector with no generators, created by class name and held by one
// reference from SetUp to TearDown.
class SelectorLayerGenerators : public demosceneTestSupport::DemosceneSuite
{
protected:
    static void SetUpTestSuite()
    {
        DemosceneSuite::SetUpTestSuite();
        // The top-level library outlives the suite, so a repeated run in the same process finds
        // the test library there and must not add it twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("SelectorTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new SelectorTestClasses());
    }

    void SetUp() override
    {
        selector = static_cast<vimor::SelectorLayerGenerator*> (qel::findClassByName ("SelectorLayerGenerator")->createObject (nullptr));
        selector->addReference();
    }
    void TearDown() override { selector->releaseReference(); }

    /** Appends a generator of resolution width x 10. */
    FixedGenerator* addGenerator (float width)
    {
        // The test takes no reference to the generator, unlike the selector, so the returned
        // pointer is good only while the selector's list keeps it.
        auto* generator = static_cast<FixedGenerator*> (qel::findClassByName ("SelectorTestGenerator")->createObject (nullptr));
        generator->fixedResolution = { width, 10.0f };
        selector->generators.append (generator, false);
        return generator;
    }

    vimor::SelectorLayerGenerator* selector = nullptr;
};

// The empty list is checked first, where a modulo by the count would divide by zero: the answers
// are null, null and a zero resolution.
TEST_F (SelectorLayerGenerators, TheSelectorChoosesModuloTheCount)
{
    EXPECT_EQ (selector->getSelectedGenerator(), nullptr);
    EXPECT_EQ (selector->getRawTexture(), nullptr);
    EXPECT_EQ (selector->getResolution(), glm::vec2 (0.0f));

    FixedGenerator* generators[] = { addGenerator (100.0f), addGenerator (200.0f), addGenerator (300.0f) };
    const struct
    {
        int selector;
        // With three generators, 3 wraps to 0 and 5 to 2, while 0 and 2 stay as they are.
        int chosen;
    } cases[] = { { 0, 0 }, { 2, 2 }, { 3, 0 }, { 5, 2 } };
    for (auto& c : cases)
    {
        selector->selector.setValue (c.selector, false);
        EXPECT_EQ (selector->getSelectedGenerator(), generators[c.chosen]) << c.selector;
        // Width identifies the generator: selector 5 chooses index 2, whose resolution is 300 x
        // 10.
        EXPECT_EQ (selector->getResolution(), glm::vec2 (100.0f * (float) (c.chosen + 1), 10.0f)) << c.selector;
        EXPECT_EQ (selector->getSize(), glm::vec2 (0.0f));
    }
}

TEST_F (SelectorLayerGenerators, OnlyTheChosenGeneratorIsAskedForATexture)
{
    FixedGenerator* generators[] = { addGenerator (100.0f), addGenerator (200.0f), addGenerator (300.0f) };
    // 4 modulo 3 is 1, so the middle generator is the one to be asked.
    selector->selector.setValue (4, false);
    // Null is what the chosen generator returns, so only the counters below show that the request
    // reached it.
    EXPECT_EQ (selector->getRawTexture(), nullptr);
    EXPECT_EQ (generators[0]->textureRequests, 0);
    EXPECT_EQ (generators[1]->textureRequests, 1);
    EXPECT_EQ (generators[2]->textureRequests, 0);
}

} // namespace selectorLayerGeneratorTest
