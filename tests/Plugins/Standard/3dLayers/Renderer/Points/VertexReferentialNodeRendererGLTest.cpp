// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex referential renderer on Mesa: each point's axes are one-pixel segments, red along the
// tangent, green along the normal and blue along the bitangent, seen through a tilted orthographic
// camera; a segment is found by projecting a point 60 % along it with glm and looking for its
// colour in the 3 × 3 pixels around.
#include "PointsGLTestSupport.h"

#include "Plugins/Standard/3dLayers/Renderer/Points/VertexReferentialNodeRenderer.h"

namespace vertexReferentialNodeRendererGLTest
{
using namespace pointsGLTestSupport;

constexpr int size = 64;
const glm::vec4 red (1, 0, 0, 1), green (0, 1, 0, 1), blue (0, 0, 1, 1);

class VertexReferentialNodeRendererGLTest : public PointsGLTest
{
protected:
    void SetUp() override
    {
        PointsGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        held = std::make_unique<vimortest::Held> (maskTestSupport3d::make ("VertexReferentialNodeRenderer"));
        renderer = held->as<vimor::VertexReferentialNodeRenderer>();
        ASSERT_NE (renderer, nullptr);
        renderer->getGeometryShader().length.setValue (0.4);
    }

    Image drawPoints (const std::vector<Point>& points)
    {
        auto geometry = makePoints (points);
        return draw (*renderer, *geometry.as<vimor::Geometry>(), camera, size, size);
    }

    /** Whether a pixel near the point at fraction of the way from a to b has colour c. */
    bool seen (const Image& image, glm::vec3 a, glm::vec3 b, const glm::vec4& c, double fraction = 0.6) const
    {
        const auto w = camera.project (glm::dvec3 (a) + (glm::dvec3 (b) - glm::dvec3 (a)) * fraction, size, size);
        for (int y = (int) w.y - 1; y <= (int) w.y + 1; ++y)
            for (int x = (int) w.x - 1; x <= (int) w.x + 1; ++x)
                if (x >= 0 && y >= 0 && x < size && y < size && glm::all (glm::lessThan (glm::abs (image.at (x, y) - c), glm::vec4 (1e-3f))))
                    return true;
        return false;
    }

    static int count (const Image& image, const glm::vec4& c)
    {
        int n = 0;
        for (const auto& p : image.colours)
            n += glm::all (glm::lessThan (glm::abs (p - c), glm::vec4 (1e-3f))) ? 1 : 0;
        return n;
    }

    Camera camera { glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f), glm::lookAt (glm::vec3 (1.2f, 1.0f, 3.0f), glm::vec3 (0.0f), glm::vec3 (0.0f, 1.0f, 0.0f)) };
    std::unique_ptr<vimortest::Held> held;
    vimor::VertexReferentialNodeRenderer* renderer = nullptr;
};

TEST_F (VertexReferentialNodeRendererGLTest, EveryPointShowsItsThreeAxesInRedGreenAndBlue)
{
    // The second point's frame is turned a quarter about z; its tangent is twice as long, which
    // doubles its red segment.
    const Point first { { -0.5f, -0.3f, 0.0f } };
    const Point second { { 0.4f, 0.2f, 0.0f }, { 0.0f, 2.0f, 0.0f }, { -1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } };
    const auto image = drawPoints ({ first, second });
    for (const auto& p : { first, second })
    {
        SCOPED_TRACE (testing::Message() << "point " << p.position.x);
        const float t = glm::length (p.tangent);
        EXPECT_TRUE (seen (image, p.position, p.position + glm::normalize (p.tangent) * 0.4f * t, red));
        EXPECT_TRUE (seen (image, p.position, p.position + p.normal * 0.4f, green));
        EXPECT_TRUE (seen (image, p.position, p.position + p.bitangent * 0.4f, blue));
    }
    EXPECT_TRUE (seen (image, second.position, second.position + glm::vec3 (0.0f, 0.8f, 0.0f), red, 0.95)) << "the doubled tangent";
    EXPECT_FALSE (seen (image, first.position, first.position + glm::vec3 (0.8f, 0.0f, 0.0f), red, 0.9)) << "a unit tangent stops at the length";
}

TEST_F (VertexReferentialNodeRendererGLTest, AZeroTangentDrawsNoRedAndKeepsTheGreenLength)
{
    const Point p { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f } };
    const auto image = drawPoints ({ p });
    EXPECT_EQ (count (image, red), 0);
    EXPECT_TRUE (seen (image, p.position, p.position + p.normal * 0.4f, green, 0.9));
    EXPECT_TRUE (seen (image, p.position, p.position + p.bitangent * 0.4f, blue));
}

TEST_F (VertexReferentialNodeRendererGLTest, TheCrossNormalIgnoresTheVertexNormal)
{
    // The stored normal points along -x; the cross product of bitangent and tangent is +y.
    const Point p { { 0.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, { -1.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 1.0f } };
    auto image = drawPoints ({ p });
    EXPECT_TRUE (seen (image, p.position, glm::vec3 (-0.4f, 0.0f, 0.0f), green));
    EXPECT_FALSE (seen (image, p.position, glm::vec3 (0.0f, 0.4f, 0.0f), green));

    renderer->getGeometryShader().useCrossNormal.setValue (true);
    image = drawPoints ({ p });
    EXPECT_TRUE (seen (image, p.position, glm::vec3 (0.0f, 0.4f, 0.0f), green));
    EXPECT_FALSE (seen (image, p.position, glm::vec3 (-0.4f, 0.0f, 0.0f), green));
}

TEST_F (VertexReferentialNodeRendererGLTest, OpacityAndAutoIlluminationDoNotApplyAndTheSwitchesChooseTheAxes)
{
    const Point p { { 0.0f, 0.0f, 0.0f } };
    renderer->opacity.setValue (0.0);
    renderer->autoIlluminate.setValue (0.0);
    auto image = drawPoints ({ p });
    EXPECT_TRUE (seen (image, p.position, p.position + p.tangent * 0.4f, red));
    EXPECT_TRUE (seen (image, p.position, p.position + p.normal * 0.4f, green));

    auto& axes = renderer->getGeometryShader();
    axes.normal.setValue (false);
    image = drawPoints ({ p });
    EXPECT_GT (count (image, red), 0);
    EXPECT_EQ (count (image, green), 0);
    EXPECT_GT (count (image, blue), 0);
    axes.tangent.setValue (false);
    axes.bitangent.setValue (false);
    EXPECT_EQ (drawPoints ({ p }).covered(), 0);
}

} // namespace vertexReferentialNodeRendererGLTest
