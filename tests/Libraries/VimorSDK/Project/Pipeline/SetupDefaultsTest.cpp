// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up's default target and its default qualities, on the data side and from older
// documents.
#include "../../File/FileTestSupport.h"
#include "PipelineTestSupport.h"

#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"

namespace setupDefaultsTest
{
using namespace pipelinetest;

/** A set-up with one map holding the areas A and B, A above B. */
struct AreaSetup
{
    // By the time this body runs all members are initialized. It links them from the top down: map
    // in set-up, A in the root area, B in A.
    AreaSetup()
    {
        setup->contentMaps.append (map, true);
        map->rootArea.areas.append (a, true);
        a->areas.append (b, true);
    }
    // setup is initialized from held, and members are initialized in the order of declaration, so
    // held has to stay first.
    vimortest::Held held { new vimor::Setup() };
    vimor::Setup* setup = held.as<vimor::Setup>();
    vimor::ContentMap* map = new vimor::ContentMap();
    vimor::ContentArea* a = makeArea ("A");
    vimor::ContentArea* b = makeArea ("B");
};

class SetupDefaults : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensurePipelineLibraries(); }
    static void TearDownTestSuite() { unloadPipelineLibraries(); }
};

TEST_F (SetupDefaults, AParametersStateWithoutVersionKeepsTheOldContentGamma)
{
    struct Case
    {
        int version;
        double contentGamma;
    };
    // The text never mentions the content quality, so its gamma depends on the version alone: 2.2
    // for version 0, 1.0 for version 1. The processor gamma is written out and must stay 2.4 in
    // both.
    for (const auto& c : { Case { 0, 2.2 }, Case { 1, 1.0 } })
    {
        vimortest::Held held (new vimor::SetupParameters());
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, "{defaultProcessorQuality = {gammaValue = 2.4}}", "test");
        ASSERT_NE (state, nullptr) << errors;
        // The parsed text carries no version, so it is set on the state before loading, when it
        // decides how the missing value is filled.
        state->setVersion (c.version);
        ASSERT_TRUE (qel::loadObjectFromState (*held.object, context, state, qel::importDiscardsOutdated)) << errors;
        auto* parameters = held.as<vimor::SetupParameters>();
        EXPECT_DOUBLE_EQ (parameters->defaultContentQuality.gammaValue.getValue(), c.contentGamma) << "version " << c.version;
        EXPECT_DOUBLE_EQ (parameters->defaultProcessorQuality.gammaValue.getValue(), 2.4);
    }
}

TEST_F (SetupDefaults, DefaultTargetInScenesLoadsAsTheDefaultTarget)
{
    // An empty reference read under the older name empties defaultTarget.
    AreaSetup s;
    // A target is set first, because a null target afterwards proves something only if it was not
    // null before.
    s.setup->parameters.defaultTarget.setSceneTarget (s.b);
    juce::String errors;
    ASSERT_TRUE (vimortest::loadText (s.setup->parameters, "{defaultTargetInScenes = void}", errors)) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (s.setup->parameters.defaultTarget.getSceneTarget(), nullptr);
}

TEST_F (SetupDefaults, AnOutputOfAnAreaOfAnHdrMapAtGammaOneReportsGammaOne)
{
    AreaSetup s;
    s.map->rasterizer.quality.pixelType.setValue (graphics::PixelType::hdr16Bits);
    s.map->rasterizer.quality.gammaValue.setValue (1.0);
    auto* output = new vimor::VideoOutput();
    s.setup->outputs.append (output, true);
    // The output shows B, two areas below the map's root area, so the gamma has to be found
    // through the map that contains it.
    output->source.set (s.b, false);
    vimor::VideoRasterizerCache cache (nullptr, nullptr);
    glm::vec2 resolution (0.0f);
    // Starts at a different value, so the 1.0 checked below can only have been written by
    // getSourceTexture.
    graphics::GammaValue gamma (2.2);
    output->getSourceTexture (cache, resolution, gamma);
    EXPECT_DOUBLE_EQ (gamma.getValue(), 1.0);
    // Textures taken from the cache are given back before the cache and the set-up are destroyed.
    cache.releaseAll();
}

/** A running data service with the pipeline classes. */
class SetupDefaultsOnTheDataSide : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        fileTestSupport::ensureFileClasses();
        ensurePipelineLibraries();
    }
    static void TearDownTestSuite() { unloadPipelineLibraries(); }
};

TEST_F (SetupDefaultsOnTheDataSide, TheDefaultTargetFlagsFollowTheDefaultTarget)
{
    start();
    std::vector<bool> flags;
    // The set-up is created, changed and destroyed inside the callback. Only the plain flags leave
    // it, to be checked outside.
    onData ([&] {
        AreaSetup s;
        // Each call adds three flags, in the order root area, A, B.
        const auto record = [&] {
            for (auto* area : { &s.map->rootArea, s.a, s.b })
                flags.push_back (area->isDefaultTarget.getValue());
        };
        s.setup->parameters.defaultTarget.setSceneTarget (s.a);
        record();
        s.setup->parameters.defaultTarget.setSceneTarget (s.b);
        record();
        s.setup->parameters.defaultTarget.setSceneTarget (nullptr);
        record();
    });
    // Read in threes: target A gives false, true, false; target B gives false, false, true; no
    // target gives three times false. Moving the target clears the old flag, and A is not marked
    // when its child B is the target.
    EXPECT_EQ (flags, (std::vector<bool> { false, true, false, false, false, true, false, false, false }));
}

} // namespace setupDefaultsTest
