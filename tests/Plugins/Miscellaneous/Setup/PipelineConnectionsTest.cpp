// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up's connections and required elements follow the real pipeline layer generator.
#include "SetupTestSupport.h"

#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/SetupConnections.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"

#include <set>

namespace pipelineConnectionsTest
{
using PipelineConnections = setupTestSupport::SetupSuite;

// Builds a set-up in which two processor compositions show each other and both show one content
// map, all through pipeline layers. The test then asks it which elements an output needs and which
// connections join its nodes. Because the compositions form a cycle, both walks must end by
// themselves. The layers' sources have to be in place before either question is asked, since the
// answers are derived from them.
vimor::Layer* makePipelineLayer (qel::Object& source)
{
    auto* generator = compoTestSupport::make<vimor::PipelineLayerGenerator> ("PipelineLayerGenerator");
    generator->source.set (&source, false);
    return vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
}

TEST_F (PipelineConnections, AnOutputFedThroughTwoCompositionsAndAMapCollectsEachOnce)
{
    vimortest::Held held (new vimor::Setup());
    auto* setup = held.as<vimor::Setup>();
    auto* map = new vimor::ContentMap();
    setup->contentMaps.append (map, true);
    auto* first = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    auto* second = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    setup->compos.append (first, true);
    setup->compos.append (second, true);
    // The order of these appends matters: the expected connections at the end list the sources of
    // first, then those of second, in layer order.
    first->renderables.append (makePipelineLayer (second->rasterizer), true);
    first->renderables.append (makePipelineLayer (map->rasterizer), true);
    // This layer shows the map's root area while the one in first shows the map's rasterizer; both
    // have to lead to the same content map.
    second->renderables.append (makePipelineLayer (map->rootArea), true);
    second->renderables.append (makePipelineLayer (first->rasterizer), true); // a cycle
    auto* output = new vimor::VideoOutput();
    // The output shows only first. It reaches second through a layer of first, and the map through
    // layers of both.
    output->source.set (&first->rasterizer, false);
    setup->outputs.append (output, true);

    std::set<vimor::ContentMap*> maps;
    std::set<vimor::Element*> compos;
    output->collectRequiredElements (maps, compos);
    EXPECT_EQ (maps, (std::set<vimor::ContentMap*> { map }));
    EXPECT_EQ (compos, (std::set<vimor::Element*> { first, second }));

    std::vector<vimor::PipelineNode> nodes;
    std::vector<vimor::PipelineConnection> connections;
    qel::IgnoreVariableDependenciesDeclarator declarator;
    vimor::computeConnections (*setup, declarator, &nodes, &connections);
    // Each connection becomes a short text such as "map>first", and an unexpected node shows as
    // "?" so that a failure is readable.
    juce::StringArray seen;
    for (auto& c : connections)
        if (c.to != output) // outputs connect only where an engine announces their devices
            seen.add (juce::String (c.from == map ? "map" : c.from == first ? "first"
                                                        : c.from == second  ? "second"
                                                                            : "?") +
                      ">" + (c.to == first ? "first" : c.to == second ? "second"
                                                                      : "?"));
    // StringArray compares element by element, so a repeated connection or a different order fails
    // as well as a missing one.
    EXPECT_EQ (seen, juce::StringArray ({ "second>first", "map>first", "map>second", "first>second" })) << "an area connects its content map";
}

} // namespace pipelineConnectionsTest
