// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A projection constraint's image coordinates and its display on Mesa: a dot drawn at the point's
// world position through the camera of the projector's processor lands at the pixel of the
// constraint's projected (u, v), and the display pass shows the picture at half opacity with
// white lines through the screen position.
#include "ConstraintTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraint.h"
#include "Plugins/Miscellaneous/Setup/Calibration/Constraint/ProjectionConstraintVideoPostProcessor.h"

#include <glm/gtc/matrix_transform.hpp>

namespace projectionConstraintGLTest
{
using constraintTestSupport::make;
using constraintTestSupport::ProjectorStage;

/** A white dot of three pixels at a world position, drawn inside the renderer's camera. */
class DotScene : public vimor::Renderable
{
public:
    explicit DotScene (glm::vec3 at) : at (at) {}
    void render (vimor::GraphicsRenderer& renderer, const vimor::LayerInterpreter&) override
    {
        renderer.enterCamera();
        if (renderer.setUniformColorShader (glm::vec4 (1.0f), nullptr))
        {
            renderer.renderPoint (at, 3.0f);
            renderer.endFragmentColorShader();
        }
        renderer.exitCamera();
    }
    glm::vec3 at;
};

/** The projector stage with a projection constraint on its point. */
struct Stage : ProjectorStage
{
    Stage()
    {
        projectorConstraint.constraints.append (&constraint, false);
        constraint.surfacePoint.set (point, false);
    }
    vimor::ProjectionConstraint& constraint = *make<vimor::ProjectionConstraint> ("ProjectionConstraint");
};

class ProjectionConstraintGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        mapperTestSupport::ensureMapperLibraries();
        constraintTestSupport::ensureConstraintClasses();
    }

    /** The pixel (from the left, from the top) of a colour's centre and how many pixels it has. */
    std::pair<glm::vec2, int> findCentre (int width, int height, std::function<bool (std::array<std::uint8_t, 4>)> matches)
    {
        glm::vec2 sum (0.0f);
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (matches (readPixel (x, y)))
                {
                    // Rows are read from the bottom.
                    sum += glm::vec2 (x + 0.5f, height - y - 0.5f);
                    ++count;
                }
        return { count > 0 ? sum / (float) count : glm::vec2 (-1.0f), count };
    }
};

TEST_F (ProjectionConstraintGLTest, ADotAtThePointSeenThroughTheProcessorLandsAtTheProjectedImagePosition)
{
    constexpr int width = 96, height = 60;
    struct Row
    {
        const char* what;
        glm::vec3 point; // in the surface's frame
    };
    const Row rows[] = {
        { "near the centre", { 0.1f, 0.05f, 0.0f } },
        { "upper left", { -0.6f, 0.45f, 0.3f } },
        { "lower right, farther", { 0.9f, -0.4f, -1.5f } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        Stage stage;
        stage.projector->processor.rasterizer.resolution.setSize (width, height, false);
        stage.projector->optics.throwRatio.setValue (1.3);
        stage.projector->optics.shift.setVector ({ 0.1f, -0.15f });
        stage.projector->optics.updateInheritedAspectRatio (stage.projector->processor);
        stage.projector->getPlacement()->setMatrix (glm::rotate (glm::translate (glm::mat4 (1.0f), glm::vec3 (0.2f, -0.1f, 0.5f)), 0.2f, glm::vec3 (0.3f, 1.0f, 0.1f)));
        stage.place ({ 0.5f, 0.2f, -0.3f }, { -0.1f, 0.0f, -3.0f });
        stage.point->position.setValue (row.point);
        stage.projector->processor.currentCamera.set (stage.projector, false);

        glm::dvec3 projected;
        ASSERT_TRUE (stage.constraint.computeProjectedPosition (projected));
        ASSERT_TRUE (projected.x > 0.05f && projected.x < 0.95f && projected.y > 0.05f && projected.y < 0.95f) << projected.x << ", " << projected.y << ", " << projected.z;

        auto& renderer = beginTarget (false, width, height);
        DotScene scene (stage.point->getWorldPosition());
        stage.projector->processor.getCurrentCamera().renderScene (scene, renderer, vimor::Pure3dLayerInterpreter (false, false));
        const auto [centre, count] = findCentre (width, height, [] (auto pixel) { return pixel[0] > 200 && pixel[3] > 200; });
        ASSERT_GT (count, 0) << "no dot drawn";
        EXPECT_NEAR (centre.x, projected.x * width, 1.0f);
        EXPECT_NEAR (centre.y, projected.y * height, 1.0f);
        target->finishRender (1);
    }
}

TEST_F (ProjectionConstraintGLTest, TheDisplayShowsThePictureAtHalfOpacityWithWhiteLinesThroughTheScreenPosition)
{
    // 64 × 36 pixels; the screen position is the centre of pixel (16, 18), counted from the top.
    constexpr int width = 64, height = 36, column = 16, row = 18;
    Stage stage;
    auto& processor = stage.projector->processor;
    processor.rasterizer.resolution.setSize (width, height, false);
    stage.constraint.screenPosition.setVector ({ (column + 0.5f) / width, (row + 0.5f) / height });
    ASSERT_TRUE (stage.constraint.showOnProjector());
    auto* display = dynamic_cast<vimor::ProjectionConstraintVideoPostProcessor*> (processor.customPostProcessor.get());
    ASSERT_NE (display, nullptr);
    display->frameBufferRenderer.initialize (context.get(), display, {}, false);
    vimor::UniformTexture input;
    input.color.setRGBA (1.0, 0.5, 0.0, 1.0);

    display->process (processor.rasterizer, &input); // the frame buffer takes the resolution from the next frame on
    const auto draw = [&] {
        auto* output = display->process (processor.rasterizer, &input);
        EXPECT_NE (output, &input);
        auto& renderer = beginTarget (false, width, height);
        renderer.renderTexture (output, 1.0f);
    };
    // A pixel (from the left, from the top) of the last pass.
    const auto pixel = [&] (int x, int y) { return readPixel (x, height - 1 - y); };
    const auto isWhite = [] (std::array<std::uint8_t, 4> p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };

    draw();
    int whiteInRow = 0, whiteInColumn = 0;
    for (int x = 0; x < width; ++x)
        whiteInRow += isWhite (pixel (x, row)) ? 1 : 0;
    for (int y = 0; y < height; ++y)
        whiteInColumn += isWhite (pixel (column, y)) ? 1 : 0;
    EXPECT_EQ (whiteInRow, width);
    EXPECT_EQ (whiteInColumn, height);
    // Beside the lines and away from the ellipse: the picture at half opacity.
    const auto half = pixel (44, row - 1);
    for (auto at : { glm::ivec2 (44, row + 1), glm::ivec2 (column - 1, 4), glm::ivec2 (column + 1, 30), glm::ivec2 (60, 2) })
        EXPECT_EQ (pixel (at.x, at.y), half) << at.x << ", " << at.y;
    target->finishRender (1);

    // Without constraint the picture passes at full opacity: half of it is what the display shows.
    stage.projectorConstraint.constraints.removeAt (0, true);
    draw();
    const auto full = pixel (44, row);
    EXPECT_FALSE (isWhite (full)) << "no line without constraint";
    EXPECT_NEAR (full[0], 255, 2);
    EXPECT_NEAR (full[1], 128, 2);
    EXPECT_NEAR (half[0], full[0] / 2.0, 2);
    EXPECT_NEAR (half[1], full[1] / 2.0, 2);
    EXPECT_EQ (half[2], 0);
    target->finishRender (1);
}

} // namespace projectionConstraintGLTest
