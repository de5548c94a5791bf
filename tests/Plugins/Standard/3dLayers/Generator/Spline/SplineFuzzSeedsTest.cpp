// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The document fuzzer's spline seeds: each loads as the body of a composition without a report,
// and together they hold every spline generator, each giving a geometry.
#include "../../../../../Libraries/VimorSDK/Layer/2d/CompoTestSupport.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

#include <gtest/gtest.h>

#include <set>

namespace splineFuzzSeedsTest
{
// The element test classes and the layer component both offer a "Compo", so the suite settles
// which one is registered before its base sets up the plugin.
class SplineFuzzSeeds : public _3dLayersTestSupport::PluginSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The element test classes first: their stand-in "Compo" gives way to the layer component's.
        compoTestSupport::ensureCompoLibraries();
        PluginSuite::SetUpTestSuite();
    }
};

TEST_F (SplineFuzzSeeds, EverySplineSeedLoadsWithoutReportAndEverySplineGeneratorGivesAGeometry)
{
    // A seed is a form byte (bit 0 set: the body of a "Compo") followed by the text.
    const auto folder = juce::File (__FILE__).getParentDirectory().getParentDirectory().getSiblingFile ("Fuzz3dLayersDocumentSeeds");
    // Two parents up from this source is Generator, so the folder is its sibling in 3dLayers. The
    // search does not recurse.
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false, "*spline-*");
    // A missing folder gives an empty array, which stops the test here instead of letting the loop
    // pass over nothing.
    ASSERT_GE (seeds.size(), 7);
    std::set<juce::String> generators;
    for (const auto& seed : seeds)
    {
        const auto name = seed.getFileName();
        SCOPED_TRACE (name);
        juce::MemoryBlock data;
        ASSERT_TRUE (seed.loadFileAsData (data));
        ASSERT_GT (data.getSize(), 1u);
        // The whole byte must be 1, so a form byte of 3 fails although its bit 0 is set too.
        ASSERT_EQ ((std::uint8_t) data[0], 1);
        // Drops the form byte: a file of 5 bytes gives a body of 4. The size check above
        // guarantees at least one byte of text.
        const auto body = juce::String::fromUTF8 (static_cast<const char*> (data.getData()) + 1, (int) data.getSize() - 1);

        auto* compoClass = qel::classOf<vimor::Compo>();
        ASSERT_NE (compoClass, nullptr);
        auto* compo = dynamic_cast<vimor::Compo*> (compoClass->createObject (nullptr));
        ASSERT_NE (compo, nullptr);
        // This reference holds the composition through loading and the geometry checks; the
        // release at the end of the loop body pairs with it.
        compo->addReference();
        juce::String errors;
        {
            // Parsing and loading report into the same string, so one check after the block covers
            // both.
            qel::ToStringExecutionContext context (&errors);
            auto state = qel::State::parse (context, body, name);
            ASSERT_NE (state, nullptr) << errors;
            EXPECT_TRUE (qel::loadObjectFromState (*compo, context, state, qel::importDiscardsOutdated)) << errors;
        }
        // Checked apart from the load's result, since a load may succeed and still have reported
        // something.
        EXPECT_TRUE (errors.isEmpty()) << errors;
        EXPECT_GE (compo->renderables.size(), 1);
        for (int i = 0; i < compo->renderables.size(); ++i)
        {
            auto* node = dynamic_cast<vimor::Node*> (compo->renderables.get (i));
            ASSERT_NE (node, nullptr) << i;
            auto* generator = node->getGenerator();
            ASSERT_NE (generator, nullptr) << node->label.getValue();
            generators.insert (generator->getClassName());
            // The geometry must exist, and the two calls below only have to run through: their
            // results are dropped.
            auto* geometry = generator->getGeometry();
            ASSERT_NE (geometry, nullptr) << node->label.getValue();
            (void) geometry->getNumLines();
            (void) geometry->getBoundingBox();
        }
        compo->releaseReference();
    }
    // Set equality fails both for a generator that no seed holds and for one not listed here;
    // repeats across seeds and the order of the names do not matter.
    EXPECT_EQ (generators, (std::set<juce::String> { "SegmentNodeGenerator", "CircleNodeGenerator", "RectangleNodeGenerator", "StarNodeGenerator",
                                                     "HelixNodeGenerator", "KnotNodeGenerator", "FunctionSplineNodeGenerator", "TextNodeGenerator",
                                                     "ReferencedSvgSplineNodeGenerator" }));
}

} // namespace splineFuzzSeedsTest
