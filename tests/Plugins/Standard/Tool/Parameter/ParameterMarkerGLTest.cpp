// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A parameter's on-screen marker on Mesa: a Position3d value is drawn as a 5-pixel point in the
// parameter's colour; other values draw nothing.
#include "../ToolTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/Tool/Parameter/Parameter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <memory>

namespace parameterMarkerGLTest
{
class ParameterMarkerGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        toolTestSupport::ensureToolLibrary();
    }

    /** A parameter of the value class, deleted with the pointer. */
    static std::unique_ptr<vimor::Parameter, void (*) (vimor::Parameter*)> make (const juce::String& valueClass)
    {
        auto* cls = qel::findClassByName ("Parameter(" + valueClass + ")");
        auto* parameter = cls != nullptr ? dynamic_cast<vimor::Parameter*> (cls->createObject (nullptr)) : nullptr;
        return { parameter, [] (vimor::Parameter* p) {
                    if (p != nullptr)
                        p->destroy();
                } };
    }

    static constexpr int width = 40, height = 30;
    using Pixel = std::array<std::uint8_t, 4>;

    /** Draws the parameter's helpers seen along Z through 0.4 × 0.3 m of orthographic view (one
        pixel a centimetre, the origin at pixel corner (20, 15)); every pixel, row by row. */
    std::vector<Pixel> draw (vimor::Parameter& parameter)
    {
        auto& renderer = beginTarget (false, width, height);
        renderer.setCamera (vimor::ConcreteGraphicsRenderer::getInverseBaseWindowMatrix() * glm::ortho (-0.2f, 0.2f, -0.15f, 0.15f, -10.0f, 10.0f), glm::mat4 (1.0f), nullptr);
        renderer.enterCamera();
        parameter.renderHelpers (renderer, false);
        renderer.exitCamera();
        std::vector<Pixel> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back (readPixel (x, y));
        target->finishRender (1);
        return pixels;
    }
};

TEST_F (ParameterMarkerGLTest, APositionIsAFivePixelPointInTheParametersColour)
{
    auto parameter = make ("Position3d");
    ASSERT_NE (parameter, nullptr);
    auto* position = dynamic_cast<vimor::Position3d*> (parameter->getValue());
    ASSERT_NE (position, nullptr);
    // (0.055, 0.035) m is the centre of pixel (25, 18): the point covers x 23..27 and y 16..20.
    //
    //   y 21   . . . . .
    //   y 20   # # # # #
    //   ...
    //   y 16   # # # # #
    //   y 15   . . . . .
    //        x 23 .. 27
    position->setValue (glm::vec3 (0.055f, 0.035f, 0.0f));
    const auto pixels = draw (*parameter);
    const Pixel colour { 145, 255, 100, 255 }, empty { 0, 0, 0, 0 };
    int covered = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool inside = x >= 23 && x <= 27 && y >= 16 && y <= 20;
            const auto& pixel = pixels[(size_t) (y * width + x)];
            EXPECT_EQ (pixel, inside ? colour : empty) << "x " << x << " y " << y;
            covered += pixel != empty ? 1 : 0;
        }
    EXPECT_EQ (covered, 25);
}

TEST_F (ParameterMarkerGLTest, OtherValuesDrawNothing)
{
    for (const char* valueClass : { "Real", "Vector3d" })
    {
        auto parameter = make (valueClass);
        ASSERT_NE (parameter, nullptr) << valueClass;
        const auto pixels = draw (*parameter);
        EXPECT_EQ (std::count (pixels.begin(), pixels.end(), Pixel { 0, 0, 0, 0 }), width * height) << valueClass;
    }
}

} // namespace parameterMarkerGLTest
