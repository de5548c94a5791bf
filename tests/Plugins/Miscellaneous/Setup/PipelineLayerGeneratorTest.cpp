// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The pipeline layer generator without drawing: older source names, labels, checks, content
// versions through cycles, and the set-up's connections through the real class.
#include "SetupTestSupport.h"

#include "../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/Stage/VideoProjector.h"
#include "Plugins/Miscellaneous/Setup/Layer/PipelineLayerGenerator.h"

namespace pipelineLayerGeneratorTest
{
using setupTestSupport::SetupSuite;
using PipelineGenerator = SetupSuite;

// Checks pipeline layer generators through their saved state, labels, validity, content versions
// and resolution, without drawing anything. The helpers create a generator for a source and, where
// a test needs one, put it into a layer of a composition. The loading tests save a current object,
// rename its source to an older name and load the result, so the rest of the stored form stays
// what the real classes write. Objects created outside a project are mostly kept alive by a Held
// in the test, as the generators point at their rasterizers.
vimor::PipelineLayerGenerator* makeGenerator (qel::Object* source)
{
    auto* generator = compoTestSupport::make<vimor::PipelineLayerGenerator> ("PipelineLayerGenerator");
    generator->source.set (source, false);
    return generator;
}

/** A layer of a new pipeline generator showing source, appended to compo. */
vimor::PipelineLayerGenerator* addPipelineLayer (vimor::Compo& compo, qel::Object* source)
{
    auto* generator = makeGenerator (source);
    compo.renderables.append (vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>()), true);
    return generator;
}

// Gives null when the first renderable is not a layer or its generator is of another class, so a
// caller can assert on the result instead of using a wrong cast.
vimor::PipelineLayerGenerator* firstGenerator (vimor::Compo& compo)
{
    auto* layer = dynamic_cast<vimor::Layer*> (compo.renderables.getElement (0));
    return layer != nullptr ? dynamic_cast<vimor::PipelineLayerGenerator*> (layer->getGenerator()) : nullptr;
}

TEST_F (PipelineGenerator, OlderProcessorAndAreaNamesLoadOnlyAReferenceIntoTheSource)
{
    vimortest::Held compo (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* processor = compo.as<vimor::ProcessorCompo>();
    vimortest::Held saved (makeGenerator (&processor->rasterizer));
    // The state is saved from a real generator and only its source entry is changed later, so the
    // test does not depend on the other variables the class stores.
    auto state = qel::saveObjectToState (*saved.object, false);
    int index = -1;
    for (size_t i = 0; i < state->getVariables().size(); ++i)
        if (state->getVariables()[i].name == "source")
            index = (int) i;
    // The index stays -1 when no variable is called "source"; stopping here keeps it from being
    // used in the lambda below.
    ASSERT_GE (index, 0);

    /** The generator loaded from state with its source stored under name as value. */
    auto load = [&] (const juce::String& name, std::shared_ptr<qel::State> value, juce::String& errors) {
        // Each load changes its own copy, so the name and value put in by one load do not reach
        // the next.
        auto legacy = std::make_shared<qel::State> (*state);
        legacy->setVariableName (index, name);
        legacy->setVariableValue (index, value);
        qel::ToStringExecutionContext context (&errors);
        return vimortest::Held (qel::createObjectFromState (context, legacy, 1, nullptr));
    };
    for (const char* legacy : { "processor", "area" })
    {
        SCOPED_TRACE (legacy);
        juce::String errors;
        auto reference = std::make_shared<qel::State>();
        // The reference is given as a direct pointer to the rasterizer, so this load needs no data
        // space to find it. The next test covers the stored address.
        reference->setNativePointer (&processor->rasterizer);
        auto copy = load (legacy, reference, errors);
        auto* generator = copy.as<vimor::PipelineLayerGenerator>();
        ASSERT_NE (generator, nullptr) << errors;
        EXPECT_EQ (generator->source.get(), &processor->rasterizer);
        EXPECT_TRUE (errors.isEmpty()) << errors;
    }

    // Any other stored kind is reported and skipped.
    auto number = std::make_shared<qel::State>();
    // A plain integer cannot refer to an object. The load still yields a generator, with a null
    // source and a message in errors.
    number->setInteger (5);
    juce::String errors;
    auto copy = load ("area", number, errors);
    ASSERT_NE (copy.as<vimor::PipelineLayerGenerator>(), nullptr) << errors;
    EXPECT_EQ (copy.as<vimor::PipelineLayerGenerator>()->source.get(), nullptr);
    EXPECT_TRUE (errors.contains ("Wrong type")) << errors;
}

TEST_F (PipelineGenerator, AnOlderSourceStoredAsAnElementAddressLoadsInASpace)
{
    // Documents hold references as {space, -> id, path}; an older "processor" in that form must
    // find its processor as "source" does.
    elementTestSupport::ElementService service { "data" };
    serviceTestSupport::ServiceProgram program { { &service } };
    // The service, its program and this thread id are set up before any project is placed in the
    // data space.
    service.recordThreadId();
    auto* saved = compoTestSupport::make<vimor::Project> ("Project");
    auto* shown = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    auto* viewer = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    saved->pipeline.compos.append (shown, true);
    saved->pipeline.compos.append (viewer, true);
    addPipelineLayer (*viewer, &shown->rasterizer);
    // The project becomes the root of the "data" space before it is saved, so that the source is
    // written as an address in that space and not in some other form.
    service.dataSpace.setRootObject (*saved, false);
    auto text = qel::toText (*qel::saveObjectToState (*saved, false));
    // The text is already complete here, and the space is emptied so that the second project can
    // take its place as root.
    service.dataSpace.clear();
    // This guards the replacement below: if the source were written differently, replacing would
    // change nothing and the test would pass without loading an older name.
    ASSERT_TRUE (text.contains ("source = {\"data\", -> @")) << text;
    text = text.replace ("source = {", "processor = {");

    auto* opened = compoTestSupport::make<vimor::Project> ("Project");
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    qel::ObjectImporter importer (context, qel::State::parse (context, text, "older"));
    importer.importObject (*opened);
    // The source is examined only after the imported project has become the root of the space that
    // its address names.
    service.dataSpace.setRootObject (*opened, false);
    ASSERT_EQ (opened->pipeline.compos.size(), 2);
    // Compositions keep the order in which they were appended: the viewer is at index 1 and the
    // shown one at index 0.
    auto* generator = firstGenerator (*static_cast<vimor::Compo*> (opened->pipeline.compos.getElement (1)));
    ASSERT_NE (generator, nullptr);
    // The source must be the rasterizer inside the opened project, not the one of the project that
    // was saved.
    EXPECT_EQ (generator->source.get(), &static_cast<vimor::ProcessorCompo*> (opened->pipeline.compos.getElement (0))->rasterizer);
    EXPECT_TRUE (errors.isEmpty()) << errors;
    service.dataSpace.clear();
}

TEST_F (PipelineGenerator, TheLabelNamesTheShownAreaProcessorOrProjector)
{
    vimortest::Held map (pipelinetest::makeMap ("Stage Map", 64, 32));
    auto* contentMap = map.as<vimor::ContentMap>();
    // The nested area has its own name, so its label is expected to carry the map's name and the
    // area's, joined by an arrow, while the root area gives the map's name alone.
    auto* nested = pipelinetest::makeArea ("Left", { 0.5f, 1.0f });
    contentMap->rootArea.areas.append (nested, true);

    vimortest::Held projectorHeld (compoTestSupport::make<vimor::VideoProjector> ("VideoProjector"));
    auto* projector = projectorHeld.as<vimor::VideoProjector>();
    projector->label.setValue ("Front Projector");
    vimortest::Held processorHeld (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* processor = processorHeld.as<vimor::ProcessorCompo>();
    processor->label.setValue ("Mixer");

    struct Row
    {
        qel::Object* source;
        juce::String label;
    };
    // A generator without a source supplies the expected text of the last row, its class's
    // friendly name, so that name is not repeated here.
    vimortest::Held empty (makeGenerator (nullptr));
    // The processor appears twice, once by its rasterizer and once as the composition itself; both
    // must give the same label. The projector is reached through the rasterizer of its inner
    // processor and is named by its own label.
    const Row rows[] = { { &contentMap->rootArea, "[[Stage Map]]" },
                         { nested, "[[Stage Map -> Left]]" },
                         { &projector->processor.rasterizer, "[[Front Projector]]" },
                         { &processor->rasterizer, "[[Mixer]]" },
                         { processor, "[[Mixer]]" },
                         { nullptr, empty.as<vimor::PipelineLayerGenerator>()->getClassFriendlyName() } };
    for (const auto& row : rows)
    {
        vimortest::Held generator (makeGenerator (row.source));
        EXPECT_EQ (generator.as<vimor::PipelineLayerGenerator>()->getDefaultLabel(), row.label);
    }
}

TEST_F (PipelineGenerator, ChecksAMissingSourceAndAProcessorShownInItself)
{
    vimortest::Held own (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    vimortest::Held other (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* processor = own.as<vimor::ProcessorCompo>();
    // All three generators sit in the same processor, so only their sources can make their results
    // differ.
    auto* itself = addPipelineLayer (*processor, &processor->rasterizer);
    auto* elsewhere = addPipelineLayer (*processor, &other.as<vimor::ProcessorCompo>()->rasterizer);
    auto* none = addPipelineLayer (*processor, nullptr);

    // Each check gets a fresh status, so a message left by one cannot satisfy the expectation of
    // another.
    qel::SuccessStatus status;
    EXPECT_FALSE (none->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "No selected source");

    qel::SuccessStatus inItself;
    EXPECT_FALSE (itself->checkValidity (inItself));
    // Showing itself makes the check return false without putting the status into error, unlike a
    // missing source. A caller has to look at the return value as well as at isError.
    EXPECT_FALSE (inItself.isError());
    EXPECT_EQ (inItself.getMessage(), "Cannot display a processor in itself");

    qel::SuccessStatus valid;
    EXPECT_TRUE (elsewhere->checkValidity (valid));
    // Only the message about showing itself is ruled out here; the check may leave another text in
    // the status.
    EXPECT_NE (valid.getMessage(), "Cannot display a processor in itself");
}

TEST_F (PipelineGenerator, SourcesLeadingToEachOtherDoNotLoopOverContentVersions)
{
    vimortest::Held first (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    vimortest::Held second (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
    auto* a = first.as<vimor::ProcessorCompo>();
    auto* b = second.as<vimor::ProcessorCompo>();
    // The version of showsB depends on b, whose layer shows a, whose layer shows b again.
    // Returning from computeContentVersion at all is therefore part of what is tested.
    auto* showsB = addPipelineLayer (*a, &b->rasterizer);
    addPipelineLayer (*b, &a->rasterizer);

    const auto before = showsB->computeContentVersion();
    EXPECT_EQ (showsB->computeContentVersion(), before) << "stable while nothing changes";
    // The change is made on b and not on the generator, so the version can differ only if it takes
    // in the content of its source.
    b->opacity.setValue (0.5, true);
    EXPECT_NE (showsB->computeContentVersion(), before) << "the shown composition's change reaches the generator";
}

TEST_F (PipelineGenerator, TheSourceCanvasGivesTheResolution)
{
    vimortest::Held map (pipelinetest::makeMap ("Map", 64, 32));
    vimortest::Held generator (makeGenerator (nullptr));
    auto* pipeline = generator.as<vimor::PipelineLayerGenerator>();
    // The source is set after creation and with true, where makeGenerator passes false. The 64 by
    // 32 size of the map must then be readable without an update or any drawing.
    pipeline->source.set (&map.as<vimor::ContentMap>()->rasterizer, true);
    EXPECT_EQ (pipeline->sourceResolution.getWidth(), 64);
    EXPECT_EQ (pipeline->sourceResolution.getHeight(), 32);
    EXPECT_EQ (pipeline->getExternalTexture(), nullptr) << "never updated: no picture";
}

} // namespace pipelineLayerGeneratorTest
