// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Programs from element classes on Mesa: useProgram draws the bound colour source full screen,
// uniforms follow their objects, inlined choices select programs, and the caches share what
// equal trees have in common.
#include "ShaderProgramTestLibrary.h"

#include "../OpenGL/DrawTestSupport.h"

#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Buffer/TransformFeedback.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLProgram.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/KglslProgramInstance.h"
#include "Libraries/Graphics/ShaderPrograms/KglslShader.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/ShaderLanguage/Library/SourceLibrary.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using namespace shaderProgramTestLibrary;
using drawtest::Counted;

namespace shaderProgramRegistryGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

// Draws a covering triangle into a 16 by 16 target with programs built from object trees, and
// reads the centre pixel to see which values reached the shader. The fixture takes the registry
// from the graphics context and makes its target at the first draw. Most tests follow one pattern:
// draw, change a value, a pointer or a class, draw again, then compare the pixel and the sizes of
// the registry's caches. Those sizes tell whether a change built a new program, reused an earlier
// one or just sent a uniform. The last test examines shader text and needs no context.
class ShaderProgramRegistryGLTest : public opengltest::OpenGLContextTest
{
protected:
    // Hides the static function of the base class, so that one has to be called by name or the
    // suite would have no context.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureLibrary();
    }

    // The base class makes the context that the lines below use, so its setup comes first.
    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skip or a fatal failure in the base setup returns here like a normal call; without
        // this test the code would go on to use the context.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // Without a source the fill has no colour to draw, so the tests start from red and replace
        // it where they need another.
        fill.source.set (new TestRed(), false);
    }

    /** Draws a triangle covering the 16 by 16 target with the program of the stages and reads the centre. */
    Pixel draw (qel::Object* vertexStage, qel::Object* fragmentStage, bool* used = nullptr)
    {
        // Made at the first draw and used again afterwards. Tests that bind the target themselves
        // must therefore call draw once before.
        if (target == nullptr)
        {
            target = context->createManagedFrameBuffer (*opengltest::makeParameters (16, 16, graphics::RenderTargetType::pixel2dBuffer, false), nullptr,
                                                        "Target");
            EXPECT_NE (target, nullptr);
        }
        // Bound anew at each draw, so that the clear and the triangle go to this target whatever
        // was bound in between.
        EXPECT_TRUE (target->bind());
        // Clears to transparent black, so a triangle that does not arrive reads as four zeros and
        // not as the colour of the draw before.
        context->clearColor (0, 0, 0, 0);

        bool changed = false;
        // The stage objects are the first and third arguments; the fourth is the feedback and the
        // fifth the globals object, both absent here.
        const bool result = context->useProgram (vertexStage, nullptr, fragmentStage, nullptr, nullptr, changed);
        if (used != nullptr)
            *used = result;
        EXPECT_TRUE (result);

        // Still drawn after a failed expectation, as EXPECT does not leave the function.
        EXPECT_TRUE (drawCoveringTriangle());
        return readPixel (8, 8);
    }

    // Belongs to the context; the test just borrows the pointer.
    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    TestPassThrough vertex;
    TestFill fill;
};

// Replacing the source changes the class in the tree, and with it the generated code, so two
// programs exist after two draws.
TEST_F (ShaderProgramRegistryGLTest, ThePixelIsTheColourOfTheBoundImplementation)
{
    opengltest::ReportRecorder recorder;
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 255, 0, 0, 255 })) << recorder.lines.joinIntoString ("\n");
    fill.source.set (new TestBlue(), false);
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 0, 0, 255, 255 })) << recorder.lines.joinIntoString ("\n");
    // The red program stays in the cache when the blue one is built.
    EXPECT_EQ (registry->getProgramCache().size(), 2u);
    // Each fill reads its brightness as a flat input of its own struct: the vertex stage that feeds
    // one cannot feed the other.
    EXPECT_EQ (registry->getShaderCache (0).size(), 2u);
    // Index 0 holds the vertex shaders and index 2 the fragment shaders.
    EXPECT_EQ (registry->getShaderCache (2).size(), 2u);
}

TEST_F (ShaderProgramRegistryGLTest, APlainValueTheFragmentStageReadsIsFedFlatByTheVertexStageAndFollowsItsEdits)
{
    // A frame's uniform edits reach the pixel through the vertex stage's copy; with a geometry
    // stage or a feedback the program keeps its uniform reads (no room).
    for (const double brightness : { 0.5, 0.25 })
    {
        fill.brightness.setValue (brightness, false);
        // At 0.5 the exact value is 127.5, so the driver may round to 127 or 128; the tolerance of
        // 1 accepts both.
        EXPECT_NEAR (draw (&vertex, &fill)[0], 255 * brightness, 1) << brightness;
    }

    // Expects exactly one shader for the stage, although two brightness values have been drawn:
    // the value is not in the code. If the cache is empty it returns an empty text and does not
    // read the first entry.
    const auto sourceOf = [&] (int stage) {
        auto& cache = registry->getShaderCache (stage);
        EXPECT_EQ (cache.size(), 1u) << stage;
        return cache.empty() ? juce::String() : static_cast<graphics::KglslShader*> (cache.begin()->second.get())->source.getValue();
    };
    // The colour is computed from the value alone: the vertex stage computes it all.
    const auto fragmentSource = sourceOf (2), vertexSource = sourceOf (0);
    EXPECT_TRUE (fragmentSource.contains ("flat in vec4 kglslFlat0;")) << fragmentSource;
    // The fragment stage must no longer read the member itself, or the value would be sent and
    // looked up twice.
    EXPECT_FALSE (fragmentSource.contains ("_this_.brightness")) << fragmentSource;
    EXPECT_TRUE (vertexSource.contains ("flat out vec4 kglslFlat0;")) << vertexSource;
    EXPECT_TRUE (vertexSource.contains ("kglslFlat0 = vec4(((vec4(1.0, 0.0, 0.0, 1.0)).rgb * fragmentShader.brightness), 1.0);")) << vertexSource;
    // In these three calls there is room just when the first argument is zero and the second is
    // not. A room of 0 leaves the reads as uniforms.
    EXPECT_GT (registry->getHandOverRoom (0, 1, nullptr), 0);
    EXPECT_EQ (registry->getHandOverRoom (1, 1, nullptr), 0);
    EXPECT_EQ (registry->getHandOverRoom (0, 0, nullptr), 0);
}

// A change of value must not build a program or send other uniforms again; the counters on the GL
// entry points make that visible.
TEST_F (ShaderProgramRegistryGLTest, EditingAValueThatIsNotInlinedResendsOnlyItsUniform)
{
    draw (&vertex, &fill);
    const auto programs = registry->getProgramCache().size();
    // Installed after the first draw, which sends the starting values and would otherwise be
    // counted too.
    Counted<&graphics::GLEntryPoints::uniform1f> uniform1f (functions->gl);
    Counted<&graphics::GLEntryPoints::uniform1i> uniform1i (functions->gl);

    fill.brightness.setValue (0.5, false);
    const auto pixel = draw (&vertex, &fill);
    EXPECT_NEAR (pixel[0], 128, 1);
    // One float call for the one edited number, even though two shader stages are involved.
    EXPECT_EQ (uniform1f.calls, 1);
    EXPECT_EQ (uniform1i.calls, 0);
    EXPECT_EQ (registry->getProgramCache().size(), programs);

    draw (&vertex, &fill);
    // The count is still 1 after a draw with nothing changed, so an equal value is not sent again.
    EXPECT_EQ (uniform1f.calls, 1);
}

// The boolean is part of the code, so each of its two values has a program; the third draw must
// find the first one again.
TEST_F (ShaderProgramRegistryGLTest, AnInlinedBooleanBuildsASecondProgramAndSwitchingBackReusesTheFirst)
{
    draw (&vertex, &fill);
    const auto first = functions->getCurrentProgram();

    fill.inverted.setValue (true, false);
    // The inverted colour is one minus each channel, so red (255, 0, 0) becomes (0, 255, 255).
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 0, 255, 255, 255 }));
    EXPECT_EQ (registry->getProgramCache().size(), 2u);
    EXPECT_NE (functions->getCurrentProgram(), first);

    fill.inverted.setValue (false, false);
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ (registry->getProgramCache().size(), 2u);
    // The cache size alone would not show which program is in use, so the GL name is compared as
    // well.
    EXPECT_EQ (functions->getCurrentProgram(), first);
}

// Each case draws red first, makes one change and draws again. The first draw is needed, as it
// fills whatever is remembered between draws.
TEST_F (ShaderProgramRegistryGLTest, EveryChangeBetweenTwoDrawsReachesTheSecondDraw)
{
    // Written with and without notification: renderers set their stages' values silently before
    // drawing, so nothing remembered from the first draw may hide either kind of write.
    TestRed heldRed;
    TestBlue heldBlue;
    TestNode heldNode; // reached through a weak pointer, owned by none of the stage's objects
    // The weak cases form a chain: the stage owns a node, that node points to heldNode, and
    // heldNode points to heldRed. The precision of each node scales the colour, so 0.25 turns 255
    // into about 64.
    heldNode.next.set (&heldRed, false);
    // The case that gives heldRed another class has to stay last: the object keeps the new class,
    // and the weak cases before it need it to be red for their first draw.
    const struct
    {
        const char* name;
        std::function<void (TestFill&, TestNode&)> change;
        Pixel expected;
    } cases[] = {
        { "brightness, notified", [] (TestFill& f, TestNode&) { f.brightness.setValue (0.5, true); }, { 128, 0, 0, 255 } },
        { "brightness, silent", [] (TestFill& f, TestNode&) { f.brightness.setValue (0.5, false); }, { 128, 0, 0, 255 } },
        { "inlined choice, notified", [] (TestFill& f, TestNode&) { f.inverted.setValue (true, true); }, { 0, 255, 255, 255 } },
        { "inlined choice, silent", [] (TestFill& f, TestNode&) { f.inverted.setValue (true, false); }, { 0, 255, 255, 255 } },
        { "owned source of another class, notified", [] (TestFill& f, TestNode&) { f.source.set (new TestBlue(), true); }, { 0, 0, 255, 255 } },
        { "owned source of another class, silent", [] (TestFill& f, TestNode&) { f.source.set (new TestBlue(), false); }, { 0, 0, 255, 255 } },
        { "weak target of another class, notified", [&] (TestFill&, TestNode& n) { n.next.set (&heldBlue, true); }, { 0, 0, 255, 255 } },
        { "weak target of another class, silent", [&] (TestFill&, TestNode& n) { n.next.set (&heldBlue, false); }, { 0, 0, 255, 255 } },
        { "value of the weak target, notified", [&] (TestFill&, TestNode&) { heldNode.precision.setValue (0.25, true); }, { 64, 0, 0, 255 } },
        { "value of the weak target, silent", [&] (TestFill&, TestNode&) { heldNode.precision.setValue (0.25, false); }, { 64, 0, 0, 255 } },
        { "value of the weak pointer's owner, silent", [] (TestFill&, TestNode& n) { n.precision.setValue (0.25, false); }, { 64, 0, 0, 255 } },
        // The same source object given another class: no value changes and nobody is told.
        { "class of the owned source", [] (TestFill& f, TestNode&) { f.source.get()->setClass (qel::classOf<TestBlue>()); }, { 0, 0, 255, 255 } },
        { "class of the weak target", [&] (TestFill&, TestNode&) { heldRed.setClass (qel::classOf<TestBlue>()); }, { 0, 0, 255, 255 } },
    };
    for (const auto& c : cases)
    {
        // The weak-pointer cases draw red through a node that follows heldNode; the others a red source.
        heldNode.precision.setValue (1.0, false);
        TestFill stage;
        // Owned by nobody until a source pointer takes it, which is why the other branch deletes
        // it again.
        auto* node = new TestNode();
        node->next.set (&heldNode, false);
        // The name of a case decides what it draws: a new case that works on the node must have
        // the word weak in its name.
        if (juce::String (c.name).contains ("weak"))
            stage.source.set (node, false);
        else
        {
            stage.source.set (new TestRed(), false);
            delete node;
            node = nullptr;
        }

        opengltest::ReportRecorder recorder;
        EXPECT_EQ (draw (&vertex, &stage), (Pixel { 255, 0, 0, 255 })) << c.name;
        // Gives the cases without a node something to bind their second parameter to.
        TestNode unused;
        c.change (stage, node != nullptr ? *node : unused);
        const auto pixel = draw (&vertex, &stage);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], c.expected[i], 1) << c.name << ", channel " << i << "\n"
                                                     << recorder.lines.joinIntoString ("\n");
    }
}

// Watching decides whether the number is a literal or a uniform, so the program must change
// although the pixel stays the same.
TEST_F (ShaderProgramRegistryGLTest, AViewComingOrGoingAndADeletedTargetReachTheNextDraw)
{
    // Neither kind of event writes a value the stage reads: a weak pointer watching a fixed
    // number makes it a uniform (another program), and a target deleted empties its pointer.
    auto* fixed = new TestFixed(); // amount 0.5, a literal while nothing watches it
    TestFill stage;
    stage.source.set (fixed, false);
    // Held by a unique pointer so that the last case can delete the watcher, which has to count
    // like resetting it.
    auto watcher = std::make_unique<qel::WeakPointer<qel::Object>>();
    opengltest::ReportRecorder recorder;
    // The steps build on each other. After the reset the amount is 0.25, a literal again but not
    // that of the first draw, so this is a third program; the first returns when 0.5 is a literal
    // once more.
    const struct
    {
        const char* name;
        std::function<void()> change;
        int grey;
        bool programOfTheFirstDraw;
    } cases[] = {
        { "first draw", [] {}, 128, true },
        { "watched", [&] { watcher->set (&fixed->amount, false); }, 128, false },
        { "watched, value silent", [&] { fixed->amount.setValue (0.25, false); }, 64, false },
        { "watcher reset", [&] { watcher->set (nullptr, false); }, 64, false },
        { "watched again, value back", [&] {
             watcher->set (&fixed->amount, false);
             fixed->amount.setValue (0.5, false);
         },
          128, false },
        { "watcher deleted", [&] { watcher.reset(); }, 128, true },
    };
    // GL never gives the name 0 to a program, so 0 can mean that none has been noted yet.
    GLuint first = 0;
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_NEAR (draw (&vertex, &stage)[0], c.grey, 1) << c.name << "\n"
                                                           << recorder.lines.joinIntoString ("\n");
        if (first == 0)
            first = functions->getCurrentProgram();
        EXPECT_EQ (functions->getCurrentProgram() == first, c.programOfTheFirstDraw) << c.name;
    }

    // A weak target deleted between two draws: the stage has no colour source left, so no program.
    TestFill pointing;
    auto* node = new TestNode();
    // The node points to it weakly, so this test owns the object and deletes it below.
    auto* blue = new TestBlue();
    node->next.set (blue, false);
    pointing.source.set (node, false);
    EXPECT_EQ (draw (&vertex, &pointing), (Pixel { 0, 0, 255, 255 }));
    delete blue;
    // The weak pointer empties itself when its target is deleted; the draw after it finds null and
    // not an old address.
    EXPECT_EQ (node->next.get(), nullptr);
    bool changed = false;
    // Called directly and not through draw, because draw expects a program to be there.
    EXPECT_FALSE (context->useProgram (&vertex, nullptr, &pointing, nullptr, nullptr, changed));
}

// The layers add their amounts in all four channels, so the start of 0.25 + 0.5 gives 0.75 * 255,
// about 191.
TEST_F (ShaderProgramRegistryGLTest, AContainerChangedBetweenTwoDrawsReachesTheSecondDraw)
{
    // The length of a list is in the program's code and each element binds its own uniforms: an
    // element added, removed, switched off or replaced, with or without notification, changes
    // both while the stage and its list stay the same objects.
    const auto layerOf = [] (double amount) {
        // The caller has to hand the new layer to a list, which then owns it.
        auto* layer = new TestLayer();
        layer->amount.setValue (amount, false);
        return layer;
    };
    TestRed red;
    // Declared before the selections that point to them, so they are still alive when each
    // selection is destroyed.
    TestLayer half, quarter; // selected, owned by none of the stage's objects
    half.amount.setValue (0.5, false);
    quarter.amount.setValue (0.25, false);
    // The expected colours are sums cut off at 255. Appending 0.125 gives 0.875 * 255, about 223.
    // Red in place of the 0.25 layer gives 1 + 0.5 in red, cut to 255, and 0.5 in green and blue,
    // about 128.
    const struct
    {
        const char* name;
        std::function<void (TestLayers&)> changeList;
        std::function<void (TestPicks&)> changeSelection;
        Pixel expected;
    } cases[] = {
        // The list starts as 0.25 + 0.5, the selection as half + quarter.
        { "element appended, silent", [&] (TestLayers& s) { s.layers.append (layerOf (0.125), false); }, {}, { 223, 223, 223, 223 } },
        { "element appended, notified", [&] (TestLayers& s) { s.layers.append (layerOf (0.125), true); }, {}, { 223, 223, 223, 223 } },
        { "element removed, silent", [] (TestLayers& s) { s.layers.removeAt (0, false); }, {}, { 128, 128, 128, 128 } },
        { "element switched off", [] (TestLayers& s) { static_cast<TestLayer*> (s.layers.getElement (0))->activation.setValue (qel::ActivationState::inactive); }, {}, { 128, 128, 128, 128 } },
        { "element of another class in its place, silent", [] (TestLayers& s) {
             s.layers.removeAt (0, false);
             s.layers.insert (0, new TestRed(), false);
         },
          {},
          { 255, 128, 128, 255 } },
        { "selected element added, silent", {}, [&] (TestPicks& s) { s.picks.add (&red, false, true); }, { 255, 191, 191, 255 } },
        { "selected element removed, silent", {}, [&] (TestPicks& s) { s.picks.remove (&half, false); }, { 64, 64, 64, 64 } },
        { "selection replaced, notified", {}, [&] (TestPicks& s) { s.picks.set ({ &red, &quarter }, true); }, { 255, 64, 64, 255 } },
    };
    opengltest::ReportRecorder recorder;
    for (const auto& c : cases)
    {
        TestLayers list;
        list.layers.append (layerOf (0.25), false);
        list.layers.append (layerOf (0.5), false);
        TestPicks selection;
        selection.picks.add (&half, false, true);
        selection.picks.add (&quarter, false, true);
        // The two branches have different types; the cast gives both the common base type that the
        // conditional needs.
        qel::Object* stage = c.changeList ? static_cast<qel::Object*> (&list) : &selection;

        // Draws once per channel, so the unchanged tree has been drawn four times before the
        // change.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (draw (&vertex, stage)[i], 191, 1) << c.name << ", first draw";
        // Each case fills one of the two functions, and an empty one tests as false. That choice
        // must match the stage chosen above.
        if (c.changeList)
            c.changeList (list);
        else
            c.changeSelection (selection);
        const auto pixel = draw (&vertex, stage);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], c.expected[i], 1) << c.name << ", channel " << i << "\n"
                                                     << recorder.lines.joinIntoString ("\n");
    }
}

// The shader gets copies of another type than the properties, so a change must be noticed in the
// source object and not in the copy.
TEST_F (ShaderProgramRegistryGLTest, ValuesReadThroughAConversionFollowEveryChange)
{
    // A pixel size sent as an ivec2 and a colour as a vec4: the program's values are converted
    // copies, remade at each draw.
    auto* sized = new TestSized();
    sized->tint.setRGBA (0.0, 0.0, 0.25, 1.0);
    TestFill stage;
    stage.source.set (sized, false);
    // Writes the two components without notification, so nothing announces that the copy is out of
    // date.
    const auto setSize = [sized] (int width, int height) {
        static_cast<qel::Integer*> (sized->size.getVariableByName ("width"))->setValue (width, false);
        static_cast<qel::Integer*> (sized->size.getVariableByName ("height"))->setValue (height, false);
    };
    // Width and height appear directly as the red and green bytes, so 64 by 128 reads (64, 128);
    // the blue of 0.25 gives about 64.
    const struct
    {
        const char* name;
        std::function<void()> change;
        Pixel expected;
    } cases[] = {
        { "first draw", [&] { setSize (64, 128); }, { 64, 128, 64, 255 } },
        { "size, silent", [&] { setSize (32, 16); }, { 32, 16, 64, 255 } },
        { "colour, notified", [&] { sized->tint.setRGBA (0.0, 0.0, 1.0, 1.0); }, { 32, 16, 255, 255 } },
        { "colour component, silent", [&] { static_cast<qel::Real*> (sized->tint.getVariableByName ("blue"))->setValue (0.5, false); }, { 32, 16, 128, 255 } },
        { "nothing", [] {}, { 32, 16, 128, 255 } },
    };
    opengltest::ReportRecorder recorder;
    for (const auto& c : cases)
    {
        c.change();
        const auto pixel = draw (&vertex, &stage);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (pixel[i], c.expected[i], 1) << c.name << ", channel " << i << "\n"
                                                     << recorder.lines.joinIntoString ("\n");
    }
}

// Uniform values belong to the GL program and not to an instance, so whichever instance drew last
// has left its values there.
TEST_F (ShaderProgramRegistryGLTest, StagesSharingAProgramEachDrawTheirOwnValuesInTurn)
{
    // One program, two instances: each draw must send its own value even when that value did not
    // change since the instance's previous draw, the other instance having sent another in between.
    TestFill bright, dim;
    bright.source.set (new TestRed(), false);
    dim.source.set (new TestRed(), false);
    dim.brightness.setValue (0.5, false);
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ (draw (&vertex, &bright)[0], 255) << "round " << round;
        // In round 2 the expected value is 64, because the dim stage goes from 0.5 to 0.25 at the
        // end of round 1.
        EXPECT_NEAR (draw (&vertex, &dim)[0], round < 2 ? 128 : 64, 1) << "round " << round;
        if (round == 1)
            dim.brightness.setValue (0.25, true);
    }
    EXPECT_EQ (registry->getProgramCache().size(), 1u);
    // Two trees of equal shape share the program, but each keeps its own instance for its values.
    EXPECT_EQ (registry->getInstances().size(), 2u);
}

// The stage and its picker stay the same objects in all draws; just the target of the picker's
// weak pointer moves.
TEST_F (ShaderProgramRegistryGLTest, ManyTargetsDrawnInTurnThroughOneStageEachFollowTheirOwnSilentChanges)
{
    // As a renderer draws its layers: one stage whose weak pointer is set to each layer's own tree
    // before its draw, every tree of the same shape, then a few of them changed without telling
    // anyone. Each draw must take its own tree as it is now.
    constexpr int count = 12;
    // The test owns the targets and leaves, since the nodes point to them weakly. Declared before
    // the stage, they outlive it.
    std::vector<std::unique_ptr<TestNode>> targets;
    std::vector<std::unique_ptr<TestRed>> leaves;
    TestBlue blue;
    for (int i = 0; i < count; ++i)
    {
        leaves.push_back (std::make_unique<TestRed>());
        targets.push_back (std::make_unique<TestNode>());
        targets.back()->next.set (leaves.back().get(), false);
        // Gives each target a brightness of its own, from 1/16 to 12/16, so a draw that took its
        // neighbour's value would show.
        targets.back()->precision.setValue ((i + 1) / 16.0, false);
    }
    TestFill stage;
    auto* picker = new TestNode();
    stage.source.set (picker, false);

    opengltest::ReportRecorder recorder;
    const auto drawAll = [&] (const char* round, const std::function<Pixel (int)>& expectedOf) {
        for (int i = 0; i < count; ++i)
        {
            picker->next.set (targets[(size_t) i].get(), false);
            const auto pixel = draw (&vertex, &stage);
            const auto expected = expectedOf (i);
            // Green is left out: it is the same for all targets in a round and could not tell them
            // apart.
            for (size_t channel : { 0u, 2u })
                EXPECT_NEAR (pixel[channel], expected[channel], 1) << round << ", target " << i << ", channel " << channel << "\n"
                                                                   << recorder.lines.joinIntoString ("\n");
        }
    };
    const auto grey = [] (int i) { return (std::uint8_t) std::lround (255.0 * (i + 1) / 16.0); };
    const auto red = [&] (int i) { return Pixel { grey (i), 0, 0, 255 }; };
    drawAll ("first", red);
    // Draws the unchanged trees a second time, so that the changes below meet targets already
    // known.
    drawAll ("again", red);

    // Three kinds of silent change: target 3 has its leaf given another class, target 7 points to
    // another object, and target 10 gets another number. The other nine must keep their pixels.
    leaves[3]->setClass (qel::classOf<TestBlue>());
    targets[7]->next.set (&blue, false);
    targets[10]->precision.setValue (1.0, false);
    // Target 3 has the grey 255 * 4/16, about 64. It is drawn as (0, 0, 64) after the change and
    // as (255, 255, 191) when inverted.
    const auto changed = [&] (int i, bool inverted) {
        const auto value = i == 10 ? (std::uint8_t) 255 : grey (i);
        const bool isBlue = i == 3 || i == 7;
        const Pixel source { (std::uint8_t) (isBlue ? 0 : value), 0, (std::uint8_t) (isBlue ? value : 0), 255 };
        // Inverted: one minus each channel of the source's colour.
        return inverted ? Pixel { (std::uint8_t) (255 - source[0]), 255, (std::uint8_t) (255 - source[2]), 255 } : source;
    };
    drawAll ("changed", [&] (int i) { return changed (i, false); });
    stage.inverted.setValue (true, false);
    drawAll ("inverted", [&] (int i) { return changed (i, true); });
    drawAll ("inverted, again", [&] (int i) { return changed (i, true); });
    // Red and blue leaves, each plain and inverted, make four programs for all twelve targets.
    EXPECT_EQ (registry->getProgramCache().size(), 4u);
}

// What depends on the code is shared and what depends on the objects is not: one shader per stage
// and one program, but two instances.
TEST_F (ShaderProgramRegistryGLTest, EqualTreesOfDifferentObjectsShareShadersAndProgramButNotInstances)
{
    TestPassThrough otherVertex;
    TestFill otherFill;
    otherFill.source.set (new TestRed(), false);

    draw (&vertex, &fill);
    draw (&otherVertex, &otherFill);
    EXPECT_EQ (registry->getShaderCache (0).size(), 1u);
    EXPECT_EQ (registry->getShaderCache (2).size(), 1u);
    EXPECT_EQ (registry->getProgramCache().size(), 1u);
    EXPECT_EQ (registry->getInstances().size(), 2u);
    EXPECT_NE (registry->computeInstanceKey (&vertex, nullptr, &fill, nullptr, nullptr),
               registry->computeInstanceKey (&otherVertex, nullptr, &otherFill, nullptr, nullptr));
    EXPECT_EQ (registry->computeShaderKey (&fill), registry->computeShaderKey (&otherFill));
}
// The inactive layer has the amount 1, which would push the sum to 255. The expected 191 is 0.25 +
// 0.5 without it.
TEST_F (ShaderProgramRegistryGLTest, UniformsOfVectorElementsCountOnlyActiveElements)
{
    TestLayers layers;
    const std::pair<double, int> elements[] = { { 0.25, qel::ActivationState::active }, { 1.0, qel::ActivationState::inactive }, { 0.5, qel::ActivationState::active } };
    for (const auto& [amount, activation] : elements)
    {
        auto* layer = new TestLayer();
        layer->amount.setValue (amount, false);
        layer->activation.setValue (activation);
        layers.layers.append (layer, false);
    }

    opengltest::ReportRecorder recorder;
    const auto pixel = draw (&vertex, &layers);
    EXPECT_NEAR (pixel[0], 191, 1) << recorder.lines.joinIntoString ("\n");
    EXPECT_NEAR (pixel[3], 191, 1);

    // The second active element's amount follows its object.
    static_cast<TestLayer*> (layers.layers.getElement (2))->amount.setValue (0.0, false);
    // Index 2 counts the inactive element too. With that layer at zero just 0.25 is left, about
    // 64.
    EXPECT_NEAR (draw (&vertex, &layers)[0], 64, 1);
}

// The number of programs must stop at two: one with the literal zero, one with a uniform for all
// other amounts.
TEST_F (ShaderProgramRegistryGLTest, ANumberLeavingZeroDrawsThroughItsUniformAndReturningReusesTheFirstProgram)
{
    // At zero the amount is a literal of the program; away from it, a uniform of a second one.
    TestLayers layers;
    auto* layer = new TestLayer();
    layers.layers.append (layer, false);
    opengltest::ReportRecorder recorder;
    // The third field is the size of the cache after the step. It grows at 0.5, the first amount
    // other than zero, and stays there.
    const struct
    {
        double amount;
        int red;
        size_t programs;
    } steps[] = { { 0.0, 0, 1 }, { 0.5, 128, 2 }, { 0.75, 191, 2 }, { 0.0, 0, 2 }, { 0.25, 64, 2 } };
    GLuint atZero = 0;
    for (const auto& step : steps)
    {
        layer->amount.setValue (step.amount, false);
        EXPECT_NEAR (draw (&vertex, &layers)[0], step.red, 1) << step.amount << recorder.lines.joinIntoString ("\n");
        EXPECT_EQ (registry->getProgramCache().size(), step.programs) << step.amount;
        // Notes the program of the first step; later steps at zero must use the same one, and
        // steps away from zero must not.
        if (step.amount == 0.0 && atZero == 0)
            atZero = functions->getCurrentProgram();
        EXPECT_EQ (functions->getCurrentProgram() == atZero, step.amount == 0.0) << step.amount;
    }
}

// The pixel is 255 times 0.5 to the power of the exponent: 2 gives about 64, 1 about 128, 3 about
// 32 and 0 gives 255.
TEST_F (ShaderProgramRegistryGLTest, ANumberLeavingTheValueItIsInlinedAtDrawsThroughItsUniform)
{
    // The exponent is a literal 2 of the first program and a uniform of the second.
    TestLayers layers;
    auto* powered = new TestPowered();
    layers.layers.append (powered, false);
    opengltest::ReportRecorder recorder;
    // The exponent 0 comes last and adds no program: just the declared value 2 is a literal here,
    // and zero goes through the uniform.
    const struct
    {
        double exponent;
        int red;
        size_t programs;
    } steps[] = { { 2.0, 64, 1 }, { 1.0, 128, 2 }, { 3.0, 32, 2 }, { 2.0, 64, 2 }, { 0.0, 255, 2 } };
    for (const auto& step : steps)
    {
        powered->exponent.setValue (step.exponent, false);
        EXPECT_NEAR (draw (&vertex, &layers)[0], step.red, 1) << step.exponent << recorder.lines.joinIntoString ("\n");
        EXPECT_EQ (registry->getProgramCache().size(), step.programs) << step.exponent;
    }
}

// The held object is a member and not the target of a pointer, and its number has to switch
// between literal and uniform in the same way.
TEST_F (ShaderProgramRegistryGLTest, ANumberOfAnObjectHeldInPlaceUnderAnInterfaceDrawsInlinedAndThroughItsUniform)
{
    TestPoweredInPlace held;
    opengltest::ReportRecorder recorder;
    const struct
    {
        double exponent;
        int red;
        size_t programs;
    } steps[] = { { 2.0, 64, 1 }, { 3.0, 32, 2 }, { 1.0, 128, 2 }, { 2.0, 64, 2 } };
    for (const auto& step : steps)
    {
        held.source.exponent.setValue (step.exponent, false);
        EXPECT_NEAR (draw (&vertex, &held)[0], step.red, 1) << step.exponent << recorder.lines.joinIntoString ("\n");
        EXPECT_EQ (registry->getProgramCache().size(), step.programs) << step.exponent;
    }
}

// The layout names of the capture buffers decide which outputs are captured: the prefix var_ is
// put before each name, in the order of the buffers.
TEST_F (ShaderProgramRegistryGLTest, AFeedbackDescriptionNamesTheCapturedVaryingsAndKeysItsProgram)
{
    qel::BufferArray captured;
    captured.addBuffer (qel::BufferLayout (4, qel::BufferComponentType::float32, 0, 0), false);
    // The name has to be set before the program is requested, as the varyings are derived from it.
    captured.get (0)->layout.setName ("position");
    captured.addBuffer (qel::BufferLayout (2, qel::BufferComponentType::float32, 0, 0), false);
    captured.get (1)->layout.setName ("uv");
    captured.setSharedBuffer (new qel::Float32Buffer());
    graphics::TransformFeedback feedback;
    feedback.bufferArray.set (&captured, false);

    opengltest::ReportRecorder recorder;
    // There is no fragment stage: a program that just captures vertex output must build without
    // one.
    auto* program = registry->getProgram (&vertex, nullptr, nullptr, &feedback, nullptr);
    ASSERT_NE (program, nullptr) << recorder.lines.joinIntoString ("\n");
    EXPECT_EQ (program->feedbackVaryings, (std::vector<juce::String> { "var_position", "var_uv" }));
    // The three numbers are the same on both sides, so just the feedback can make the keys differ.
    EXPECT_NE (registry->computeProgramKey (1, 0, 0, &feedback), registry->computeProgramKey (1, 0, 0, nullptr));
    EXPECT_NE (registry->getProgram (&vertex, nullptr, &fill, nullptr, nullptr), program);
}
// Reports before and after a draw: an empty registry adds no block at all, and afterwards shaders
// and programs have a block each, in that order.
TEST_F (ShaderProgramRegistryGLTest, TheMemoryReportCountsShadersProgramsStructuresAndInstances)
{
    qel::MemoryBlockDescription empty ("Shader and Program", 0);
    registry->describeMemoryUsage (empty);
    EXPECT_EQ (empty.subBlocks.size(), 0);

    draw (&vertex, &fill);
    qel::MemoryBlockDescription block ("Shader and Program", 0);
    registry->describeMemoryUsage (block);
    // Fatal, because the entries are read by index right after it.
    ASSERT_EQ (block.subBlocks.size(), 2);
    EXPECT_EQ (block.subBlocks[0]->identifier.getValue(), "Shader");
    EXPECT_EQ (block.subBlocks[1]->identifier.getValue(), "Program");
    ASSERT_EQ (block.properties.size(), 2);
    EXPECT_EQ (block.properties[0]->name.getValue(), "Structure in cache");
    // Fits the three classes of the drawn tree: the vertex stage, the fill and its red source.
    EXPECT_EQ (block.properties[0]->value.getValue(), "3");
    EXPECT_EQ (block.properties[1]->name.getValue(), "Program Instances in cache");
    EXPECT_EQ (block.properties[1]->value.getValue(), "1");

    context->collectGarbage();
    // The collection drops all instances, so any pointer to an instance taken before it must not
    // be used afterwards.
    EXPECT_TRUE (registry->getInstances().empty());
    // The next draw has to make its instance again and still give the same pixel.
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 255, 0, 0, 255 }));
}
TEST_F (ShaderProgramRegistryGLTest, APathThroughAnEmptyPointerBindsNothingAndReportsNothing)
{
    // An empty pointer on a uniform's path (a geometry without buffers) is a normal state; instances
    // are bound again after every garbage collection, so a report here would come every frame.
    graphics::GLProgram program;
    graphics::GLUniform uniform;
    // The path goes from the fragment stage through its source to a number. The source of the fill
    // below is empty, so the path ends half way.
    uniform.name = "fragmentShader.source.amount";
    program.uniforms.push_back (uniform);
    TestFill empty;
    opengltest::ReportRecorder recorder;
    graphics::KglslProgramInstance instance;
    for (int frame = 0; frame < 3; ++frame)
        instance.bind (&program, &vertex, nullptr, &empty, nullptr);
    // Index 2 is the list of the fragment stage. The uniform is left out entirely, not kept with a
    // null target.
    EXPECT_TRUE (instance.bindings[2].empty());
    EXPECT_EQ (recorder.lines.joinIntoString ("\n"), "");
}
// The two draws use the same object of the same class with different code, so the class alone
// would not be enough as a key.
TEST_F (ShaderProgramRegistryGLTest, ACustomShadersCodeIsMergedAndItsHashKeysTheShader)
{
    auto* custom = new TestCustomColour();
    // The code must define the function that the source of the class calls, under exactly this
    // name.
    custom->setCode ("vec4 customColour() { return vec4 (0.0, 1.0, 0.0, 1.0); }\n");
    fill.source.set (custom, false);
    opengltest::ReportRecorder recorder;
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 0, 255, 0, 255 })) << recorder.lines.joinIntoString ("\n");
    const auto key = registry->computeShaderKey (&fill);

    custom->setCode ("vec4 customColour() { return vec4 (0.0, 0.0, 1.0, 1.0); }\n");
    // If the key stayed the same, the cache would give back the shader with the old green code.
    EXPECT_NE (registry->computeShaderKey (&fill), key);
    EXPECT_EQ (draw (&vertex, &fill), (Pixel { 0, 0, 255, 255 })) << recorder.lines.joinIntoString ("\n");
}
// Red and a layer of 0.5 add up to 1.5 in the red channel, cut to 255, and to 0.5 in green, about
// 128.
TEST_F (ShaderProgramRegistryGLTest, ASelectionDrawsEverySelectedSourceAndItsElementsBindUniforms)
{
    TestRed red;
    TestLayer layer;
    layer.amount.setValue (0.5, false);
    TestPicks picks;
    picks.picks.add (&red, false, true);
    picks.picks.add (&layer, false, true);

    opengltest::ReportRecorder recorder;
    const auto pixel = draw (&vertex, &picks);
    EXPECT_EQ (pixel[0], 255) << recorder.lines.joinIntoString ("\n");
    EXPECT_NEAR (pixel[1], 128, 1);

    layer.amount.setValue (0.25, false);
    // Changing the layer to 0.25 shows in green; the red channel is full either way and would not
    // tell.
    EXPECT_NEAR (draw (&vertex, &picks)[1], 64, 1);
    picks.picks.removeAt (0, false);
}

// The shader reads red and blue but not green. Green is then left out of the bindings, and the
// globals object is not asked to prepare it.
TEST_F (ShaderProgramRegistryGLTest, OnlyTheGlobalsTheCodeReadsAreBoundPreparedAndSentAndTheyFollowTheirValues)
{
    TestGlobals globals;
    globals.red.setValue (1.0, false);
    globals.green.setValue (0.5, false);
    globals.blue.setValue (0.25, false);
    TestGlobalsFill globalsFill;
    // A copy of draw with a globals object. It does not make the target, so draw has to have run
    // before.
    const auto drawWithGlobals = [&] {
        EXPECT_TRUE (target->bind());
        context->clearColor (0, 0, 0, 0);
        bool changed = false;
        EXPECT_TRUE (context->useProgram (&vertex, nullptr, &globalsFill, nullptr, &globals, changed));
        EXPECT_TRUE (drawCoveringTriangle());
        return readPixel (8, 8);
    };
    draw (&vertex, &fill); // makes the target

    opengltest::ReportRecorder recorder;
    auto pixel = drawWithGlobals();
    EXPECT_EQ (pixel[0], 255) << recorder.lines.joinIntoString ("\n");
    EXPECT_NEAR (pixel[2], 64, 1);

    // Asks with the same five arguments as the draw, which leads to the instance that the draw
    // used.
    auto* instance = registry->getProgramInstance (&vertex, nullptr, &globalsFill, nullptr, &globals);
    ASSERT_NE (instance, nullptr);
    const auto& uniforms = instance->program->uniforms;
    // The condition for the checks that follow: if the driver did not list green, leaving it
    // unbound would prove nothing.
    EXPECT_TRUE (std::any_of (uniforms.begin(), uniforms.end(), [] (const auto& u) { return u.name == "globals.green"; }))
        << "the driver reports the member the code never reads";
    EXPECT_FALSE (instance->readsAllGlobals);
    // Index 3 is the list of the globals, here with red and blue.
    EXPECT_EQ (instance->bindings[3].size(), 2u);
    auto asked = globals.asked;
    // Sorted because the order of asking does not matter here; the expected list has the index of
    // red before that of blue.
    std::sort (asked.begin(), asked.end());
    EXPECT_EQ (asked, (std::vector<int> { globals.findVariableIndexByName ("red"), globals.findVariableIndexByName ("blue") }));
    EXPECT_FALSE (globals.askedAll);

    // A value the code reads follows every change, notified or not.
    globals.blue.setValue (1.0, false);
    // From 0.25 to 1 without notification: the blue byte goes from about 64 to 255.
    EXPECT_EQ (drawWithGlobals()[2], 255);
    globals.red.setValue (0.0, true);
    pixel = drawWithGlobals();
    EXPECT_EQ (pixel[0], 0);
    EXPECT_EQ (pixel[2], 255);
}

// The tree of stages is the same for both globals objects, so just the globals can tell the two
// instances apart.
TEST_F (ShaderProgramRegistryGLTest, GlobalsObjectsDrawnInTurnEachGiveTheirOwnInstanceAndValues)
{
    // Draws switching between two globals objects and none: each draw reads the values of its
    // own globals, through an instance of their own.
    TestGlobals globals[2];
    for (auto [index, red, blue] : { std::tuple (0, 1.0, 0.0), std::tuple (1, 0.0, 1.0) })
    {
        globals[index].red.setValue (red, false);
        globals[index].blue.setValue (blue, false);
    }
    TestGlobalsFill globalsFill;
    draw (&vertex, &fill); // makes the target
    std::set<graphics::KglslProgramInstance*> instances;
    // Each object is drawn after the other one, after a draw without globals and, for object 0,
    // twice in a row. The value -1 stands for the draw without globals.
    for (const int index : { 0, 1, -1, 1, 0, 0, -1, 1 })
    {
        if (index < 0)
        {
            EXPECT_EQ (draw (&vertex, &fill)[0], 255);
            continue;
        }
        EXPECT_TRUE (target->bind());
        context->clearColor (0, 0, 0, 0);
        bool changed = false;
        EXPECT_TRUE (context->useProgram (&vertex, nullptr, &globalsFill, nullptr, &globals[index], changed)) << index;
        EXPECT_TRUE (drawCoveringTriangle());
        const auto pixel = readPixel (8, 8);
        EXPECT_EQ (pixel[0], index == 0 ? 255 : 0) << index;
        EXPECT_EQ (pixel[2], index == 0 ? 0 : 255) << index;
        // The set keeps each pointer once, so six draws with globals must leave just two entries.
        instances.insert (registry->getProgramInstance (&vertex, nullptr, &globalsFill, nullptr, &globals[index]));
    }
    EXPECT_EQ (instances.size(), 2u);
}

// The search works on the text of the shader. It returns true with the member names when each use
// names a member, and false when a use could reach all of them.
TEST (GlobalsMembersRead, AreTheMembersNamedAfterGlobalsAndAnyOtherUseMeansAll)
{
    struct Case
    {
        const char* glsl;
        bool members;
        // Each name is listed once, in the order of its first use: red is read twice in the first
        // case and expected once.
        std::vector<juce::String> expected;
    };
    // The second case has names that merely contain or resemble globals, which must not count, and
    // a member with an index, of which just the name is taken. The last two end before a member
    // name and so count as a use of the whole object.
    const Case cases[] = {
        { "uniform TestGlobals globals;\nvoid main() { x = globals.red + globals . blue * globals.red; }\n", true, { "red", "blue" } },
        { "x = globals.lights[2].colour + myglobals.a + globals_b.c + Globals.d;\n", true, { "lights" } },
        { "uniform TestGlobals globals;\n", true, {} },
        { "x = shade (globals);\n", false, {} },
        { "TestGlobals copy = globals;\n", false, {} },
        { "x = globals.;\n", false, {} },
        { "x = globals", false, {} },
    };
    for (const auto& c : cases)
    {
        std::vector<juce::String> members;
        EXPECT_EQ (graphics::KglslProgramInstance::findGlobalsMembersRead (c.glsl, members), c.members) << c.glsl;
        // After a false result the list is not compared, since the caller then has to take all
        // members.
        if (c.members)
        {
            EXPECT_EQ (members, c.expected) << c.glsl;
        }
    }
}
} // namespace shaderProgramRegistryGLTest
