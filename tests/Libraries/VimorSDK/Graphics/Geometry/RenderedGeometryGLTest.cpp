// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Rendered geometries on Mesa: a vertex stage emits records that transform feedback captures into
// the geometry's buffers, which grow and shrink by the capacity each pass needs.
#include "GeometryTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"

namespace renderedGeometryGLTest
{
/** A points producer's geometry. */
class TestPoints : public vimor::PointsRenderedGeometry
{
public:
    // The class is looked up by name, so the library that declares it must be registered before an
    // instance is made; SetUpTestSuite() sees to that. Instances report the looked-up class name,
    // not TestPoints.
    TestPoints() : PointsRenderedGeometry (qel::findClassByName ("PointsRenderedGeometry")) {}
};

/** Emits record i: position (i, 2i, 0.5), then 15 floats of 100 + i. */
const char* const emitSource = "#version 330\n"
                               "out vec3 position;\n"
                               "out vec2 texCoord;\n"
                               "out vec4 color;\n"
                               "out vec3 normal;\n"
                               "out vec3 tangent;\n"
                               "out vec3 bitangent;\n"
                               "void main()\n"
                               "{\n"
                               "    float i = float (gl_VertexID);\n"
                               "    position = vec3 (i, 2.0 * i, 0.5);\n"
                               "    texCoord = vec2 (100.0 + i);\n"
                               "    color = vec4 (100.0 + i);\n"
                               "    normal = vec3 (100.0 + i);\n"
                               "    tangent = vec3 (100.0 + i);\n"
                               "    bitangent = vec3 (100.0 + i);\n"
                               "    gl_Position = vec4 (0.0, 0.0, 0.0, 1.0);\n"
                               "}\n";

// Gives each test a program that emits numbered records, an empty vertex array and a bound frame
// buffer. A test calls capture() to run one pass and then inspects the geometry's buffers. The GPU
// objects a geometry has created are released by the test itself, while the context still exists.
class RenderedGeometryGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        geometrytest::ensureGeometryLibrary();
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it has
        // to be checked here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // There is no fragment stage, as only the captured values matter. The varyings are named
        // in record order: 3 + 2 + 4 + 3 + 3 + 3 = 18 floats, or 72 bytes for each vertex.
        emit = drawtest::makeProgram (*context, emitSource, nullptr, {}, {}, { "position", "texCoord", "color", "normal", "tangent", "bitangent" });
        ASSERT_TRUE (emit->linkStatus.isSuccess()) << emit->linkStatus.getMessage();
        // The shader reads nothing but gl_VertexID, so the array stays without attributes. It
        // exists because a core profile does not draw without one bound.
        functions->gl.genVertexArrays (1, &vertexArray);
        // Drawing needs a complete frame buffer, even with rasterisation off.
        target = context->createManagedFrameBuffer (*opengltest::makeParameters (4, 4, graphics::RenderTargetType::pixel2dBuffer, false), nullptr, "Target");
        ASSERT_TRUE (target != nullptr && target->bind());
    }

    void TearDown() override
    {
        // SetUp() may have returned early, in which case the array was never created and there is
        // nothing to delete.
        if (vertexArray != 0)
            functions->gl.deleteVertexArrays (1, &vertexArray);
        emit = {}; // the program goes before its context
        opengltest::OpenGLContextTest::TearDown();
    }

    /** One pass emitting count records into a buffer sized for capacity. */
    bool capture (TestPoints& points, int count, std::uint64_t capacity)
    {
        // GL begins a capture only with a program whose varyings it records.
        functions->bindVertexArray (vertexArray);
        // The program must stay in use for the whole capture, so it is bound before beginCapture()
        // and not changed until after endCapture().
        functions->useProgram (emit->programId);
        juce::String error;
        if (! points.beginCapture (*context, capacity, graphics::GeometryType::points, error))
        {
            ADD_FAILURE() << error;
            return false;
        }
        // Each point drawn writes one record, so count decides how much is written and capacity
        // only how much room there is.
        functions->gl.drawArrays (GL_POINTS, 0, count);
        points.endCapture (*context, capacity);
        functions->bindVertexArray (0);
        return true;
    }

    // Released explicitly in TearDown(), because as a member it would otherwise outlive the base
    // class's tear-down.
    drawtest::Program emit;
    GLuint vertexArray = 0;
    graphics::GLFrameBuffer* target = nullptr;
};

TEST_F (RenderedGeometryGLTest, APassOverTenPointsDownloadsTenRecords)
{
    vimortest::Held held (new TestPoints());
    auto& points = *held.as<TestPoints>();
    // Before any pass nothing is written and nothing is asked of the GPU.
    EXPECT_EQ (points.getNumWrittenVertices (*context), 0u);
    // An update without a preceding pass must leave the published count at zero.
    points.update (*context);
    EXPECT_EQ (points.geometryBufferNumVertices.getValue(), 0);

    ASSERT_TRUE (capture (points, 10, 16));
    // The count the GPU wrote is published, not the capacity.
    EXPECT_EQ (points.geometryBufferNumVertices.getValue(), 10);
    ASSERT_NE (points.geometryBuffer.get(), nullptr);
    // The buffer is sized by the capacity of 16 records of 72 bytes, although only 10 were
    // written.
    EXPECT_EQ (points.geometryBuffer.get()->getSizeInBytes(), 16u * 72u);
    std::vector<vimor::RenderedGeometry::Record> records;
    juce::String error;
    ASSERT_TRUE (points.downloadVertices (*context, records, error)) << error;
    ASSERT_EQ (records.size(), 10u);
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ (records[i][0], (float) i);
        EXPECT_EQ (records[i][1], 2.0f * (float) i);
        EXPECT_EQ (records[i][2], 0.5f);
        // Float 17 is the last of the record, the z of the bitangent. Its value shows that the
        // record is complete and that the next one starts in the right place.
        EXPECT_EQ (records[i][17], 100.0f + (float) i);
    }
    points.update (*context);
    EXPECT_EQ (points.geometryBufferNumVertices.getValue(), 10);
    // One entry for each of the six attributes, all describing the same interleaved records.
    EXPECT_EQ (points.getBufferArray().size(), 6);
    // Entry 3 is the normal. Position, texture coordinate and colour come before it: (3 + 2 + 4) x
    // 4 = 36 bytes.
    EXPECT_EQ (points.getBufferArray().get (3)->layout.getOffset(), 36u);
    EXPECT_EQ (points.getBufferArray().get (5)->layout.getStride(), 72u);
    points.releaseGpuResources (*context);
}

TEST_F (RenderedGeometryGLTest, BuffersAreKeptWithinAThirdOfTheirSizeAndGrowToTwiceWhenThatSuffices)
{
    vimortest::Held held (new TestPoints());
    auto& points = *held.as<TestPoints>();
    // Runs a pass and returns the buffer's size in records. Each pass writes four records whatever
    // the capacity, so the size depends only on the capacity asked for and the buffer already
    // there. The calls below therefore build on one another and their order matters.
    auto sizeAfter = [&] (std::uint64_t capacity) {
        capture (points, 4, capacity);
        return points.geometryBuffer.get() != nullptr ? points.geometryBuffer.get()->getSizeInBytes() / 72u : 0u;
    };
    // With no buffer yet, the first pass allocates exactly what it needs.
    EXPECT_EQ (sizeAfter (100), 100u);
    const auto* first = points.geometryBuffer.get();
    EXPECT_EQ (sizeAfter (100), 100u);
    // Comparing the pointers shows that the buffer was reused, which an equal size alone would not
    // prove.
    EXPECT_EQ (points.geometryBuffer.get(), first); // kept
    EXPECT_EQ (sizeAfter (150), 200u);              // 1.5 times: twice the size
    // Twice the present 200 would be 400, still too little, so doubling is dropped for the exact
    // need.
    EXPECT_EQ (sizeAfter (600), 600u);              // 3 times: exactly the need
    // 200 x 3 = 600, which is still within the limit, so the larger buffer stays.
    EXPECT_EQ (sizeAfter (200), 600u);              // a third: kept
    EXPECT_EQ (sizeAfter (150), 150u);              // a quarter: exactly the need

    // The last pass wrote into the replaced buffer.
    std::vector<vimor::RenderedGeometry::Record> records;
    juce::String error;
    ASSERT_TRUE (points.downloadVertices (*context, records, error)) << error;
    // The count follows what the pass wrote, not the 150 records the buffer can hold.
    ASSERT_EQ (records.size(), 4u);
    EXPECT_EQ (records[3][1], 6.0f);

    // After a release the next pass creates the buffers again.
    points.releaseGpuResources (*context);
    // A release also removes the attribute descriptions and resets the published count, so nothing
    // refers to the buffers that are gone.
    EXPECT_EQ (points.getBufferArray().size(), 0);
    EXPECT_EQ (points.geometryBufferNumVertices.getValue(), 0);
    EXPECT_EQ (points.getNumWrittenVertices (*context), 0u);
    // Sizing starts afresh: the new buffer has exactly 10 records and takes nothing from the size
    // before the release.
    EXPECT_EQ (sizeAfter (10), 10u);
    EXPECT_NE (points.geometryBuffer.get(), nullptr);
    points.releaseGpuResources (*context);
}

TEST_F (RenderedGeometryGLTest, InputsWithoutTheConsumedPrimitivesAreRefused)
{
    geometrytest::Mesh empty;
    juce::String error;
    EXPECT_FALSE (vimor::RenderedGeometry::checkFeedbackInput (*empty, graphics::GeometryType::points, error));
    EXPECT_EQ (error, "no points in input geometry!");
    geometrytest::Mesh box;
    geometrytest::addBox (*box, glm::vec3 (0.0f), glm::vec3 (1.0f));
    EXPECT_TRUE (vimor::RenderedGeometry::checkFeedbackInput (*box, graphics::GeometryType::triangles, error));
    // The box does have triangles, but the type must match exactly: plain triangles do not serve a
    // stage that consumes adjacency.
    EXPECT_FALSE (vimor::RenderedGeometry::checkFeedbackInput (*box, graphics::GeometryType::trianglesAdjacency, error));
    EXPECT_EQ (error, "no trianglesAdjacency in input geometry!");

    vimortest::Held held (new TestPoints());
    auto& points = *held.as<TestPoints>();
    EXPECT_TRUE (points.hasProperty (vimor::GeometryProperty::samplable));
    EXPECT_FALSE (points.hasProperty (vimor::GeometryProperty::lines));
}

} // namespace renderedGeometryGLTest

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"

namespace renderedGeometryGLTest
{
/** A geometry stage consuming and emitting points. */
class TestPointsStage : public graphics::GeometryShader
{
    QEL_OBJECT (TestPointsStage, graphics::GeometryShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The inner quotes belong to the value, which is itself written as a quoted string.
        c.attribute ("inputGeometryType", "\"points\"");
        c.attribute ("outputGeometryType", "\"points\"");
    }
    // Uses the class's own meta class, so the class has to be declared in a library before a stage
    // is constructed.
    TestPointsStage() : GeometryShader (staticMetaClass) {}
};

/** Records the steps of a capture pass over a real context; refuses on request. */
class PassRecorder : public vimor::DummyGraphicsRenderer
{
public:
    // Only a reference is kept, so the context must outlive the recorder.
    explicit PassRecorder (graphics::GraphicsContext& c) : context (c) {}
    graphics::GraphicsContext* getGraphicsContext() override { return &context; }
    bool beginTransformFeedback (graphics::TransformFeedback*, graphics::PrimitiveType::Value mode) override
    {
        // The step is recorded before the answer is given, so a refused capture still leaves its
        // "begin" in the list.
        steps.add ("begin " + juce::String ((int) mode));
        return acceptCapture;
    }
    void endTransformFeedback() override { steps.add ("end"); }
    bool setFragmentColorShader (vimor::FragmentColorShader*, graphics::GeometryShader* stage) override
    {
        // Names the stage that was passed in, so the step list also shows whether the right stage
        // reached the renderer.
        steps.add (stage != nullptr ? "pass " + stage->getClassName() : juce::String ("pass"));
        return acceptPass;
    }
    void endFragmentColorShader() override { steps.add ("end pass"); }
    void drawTransformFeedback (vimor::Geometry*, graphics::TransformFeedback*, graphics::PrimitiveType::Value, int instances) override
    {
        steps.add ("draw " + juce::String (instances));
    }
    void drawElements (vimor::Geometry* geometry, qel::BufferArray*, graphics::PrimitiveType::Value type, qel::UInt32Buffer* indices, int instances) override
    {
        steps.add ("elements " + geometry->getClassName() + " " + juce::String ((int) type) + " " + juce::String ((int) indices->getNumElements()) + " " + juce::String (instances));
    }

    graphics::GraphicsContext& context;
    juce::StringArray steps;
    // Each flag is the answer to one request. Clearing one makes the renderer refuse that step.
    bool acceptCapture = true, acceptPass = true;
};

class FeedbackPassLibrary : public qel::Library
{
public:
    FeedbackPassLibrary() { qel::declareClass<TestPointsStage> (*this, "TestPointsStage", "GeometryShader"); }
    juce::String getName() const override { return "FeedbackPassTests"; }
};

TEST_F (RenderedGeometryGLTest, ACapturePassBeginsTheCaptureBeforeItsWhitePassAndEndsItAfter)
{
    auto& top = qel::getTopLevelLibrary();
    // The top-level library is shared by the whole process, so the child is added only once, even
    // when the test is repeated.
    if (top.findChildLibrary ("FeedbackPassTests") == nullptr)
        top.addChildLibrary (new FeedbackPassLibrary());
    // Constructed after the library was added, since that is what declares the stage's class.
    TestPointsStage stage;
    vimortest::Held heldInput (new TestPoints());
    auto& input = *heldInput.as<TestPoints>();
    vimortest::Held held (new TestPoints());
    auto& points = *held.as<TestPoints>();
    PassRecorder renderer (*context);
    juce::String error;

    // Nothing to consume: refused before anything starts.
    EXPECT_FALSE (points.renderPointsIntoFeedback (renderer, input, 2, 8, stage, error));
    EXPECT_EQ (error, "no points in input geometry!");
    // The refusal leaves the target geometry untouched, and the empty step list shows that the
    // renderer was never asked for anything.
    EXPECT_EQ (points.primitiveCount, 0u);
    EXPECT_TRUE (renderer.steps.isEmpty());

    // Set by hand in place of a real capture, which is enough for the input check to find points.
    input.primitiveCount = 5;
    ASSERT_TRUE (points.renderPointsIntoFeedback (renderer, input, 2, 8, stage, error)) << error;
    // The pass is nested inside the capture: the capture begins first and ends last. The 2 is the
    // instance count passed in, and the 0 after "begin" is the number of the primitive type.
    EXPECT_EQ (renderer.steps.joinIntoString (", "), "begin 0, pass TestPointsStage, draw 2, end pass, end");
    // The recorder draws nothing, so the 8 comes from the capacity passed in and not from a count
    // read back from the GPU.
    EXPECT_EQ (points.primitiveCount, 8u);
    ASSERT_NE (points.geometryBuffer.get(), nullptr);
    EXPECT_EQ (points.geometryBuffer.get()->getSizeInBytes(), 8u * 72u);

    // A refused pass ends the capture it began; a refused capture starts no pass.
    renderer.steps.clear();
    renderer.acceptPass = false;
    EXPECT_FALSE (points.renderPointsIntoFeedback (renderer, input, 1, 8, stage, error));
    EXPECT_EQ (error, "Could not start rendering pass (try to update your graphics card drivers or free video memory)!");
    // There is no "end pass", because the refused pass never began, but the capture did begin and
    // has to be closed.
    EXPECT_EQ (renderer.steps.joinIntoString (", "), "begin 0, pass TestPointsStage, end");
    // The 8 left by the successful pass is cleared, so a failed pass does not pass off old
    // contents as its result.
    EXPECT_EQ (points.primitiveCount, 0u);
    renderer.steps.clear();
    // acceptPass is still false, but the refused capture returns first, so the error is the one
    // about the transform feedback.
    renderer.acceptCapture = false;
    EXPECT_FALSE (points.renderPointsIntoFeedback (renderer, input, 1, 8, stage, error));
    EXPECT_EQ (error, "Could not start transform feedback (try to update your graphics card drivers or free video memory)!");
    EXPECT_EQ (renderer.steps.joinIntoString (", "), "begin 0");

    // Captured points drawn in a computed order.
    renderer.steps.clear();
    qel::UInt32Buffer order;
    // Only the number of indices matters here, because the recorder notes the count and never
    // reads the values.
    order.resize (3, false);
    EXPECT_TRUE (points.drawIndexedPoints (renderer, order));
    // The numbers are the primitive type, the three indices and a single instance. The class name
    // is the one looked up in the constructor of TestPoints.
    EXPECT_EQ (renderer.steps.joinIntoString (", "), "elements PointsRenderedGeometry 0 3 1");
    points.releaseGpuResources (*context);
}
} // namespace renderedGeometryGLTest
