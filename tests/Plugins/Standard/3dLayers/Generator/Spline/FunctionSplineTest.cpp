// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The function spline: its default keyframe line, closed curves, regeneration when a keyframe
// moves, the curve without a function, and Eigen's frames along a bent curve.
#include "SplineTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/FunctionSplineGeometry.h"

namespace functionSplineTest
{
using layer3dtest::Held;
using namespace splinetest;

class FunctionSpline : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** The key of the function's keyframe index. */
    static vimor::Position3d* keyOf (vimor::FunctionSplineGeometry& geometry, int index)
    {
        auto* function = dynamic_cast<vimor::KeyframeFunction*> (geometry.function.get());
        // Null is returned when the function is not made of keyframes or has no keyframe at this
        // index, and below when its key is not a Position3d. Tests that check the result can then
        // stop cleanly.
        if (function == nullptr || index >= function->keyframes.size())
            return nullptr;
        auto* keyframe = dynamic_cast<vimor::Keyframe*> (function->keyframes.getElement (index));
        return keyframe != nullptr ? dynamic_cast<vimor::Position3d*> (keyframe->key) : nullptr;
    }
};

TEST_F (FunctionSpline, TheDefaultIsAStraightKeyframeLineAlongZ)
{
    Held<vimor::FunctionSplineGeometry> curve ("FunctionSplineGeometry");
    ASSERT_NE (curve.get(), nullptr);
    EXPECT_EQ (curve->function.get()->getClass(), qel::findClassByName ("KeyframeFunction({input=Percentage,output=Position3d})"));
    // With 101 samples, sample i lies at i / 100 of the way, so sample 50 is at z = 0.5 and the
    // last one reaches the final key at z = 1.
    const auto v = verticesOf (*curve, 101);
    ASSERT_EQ (v.size(), 101u);
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        EXPECT_NEAR (v[i].position.z, (float) i / 100.0f, 1e-6f) << i;
        EXPECT_EQ (glm::vec2 (v[i].position), glm::vec2 (0.0f)) << i;
        EXPECT_EQ (v[i].tangent, glm::vec3 (0.0f, 0.0f, 1.0f)) << i;
        EXPECT_EQ (v[i].normal, glm::vec3 (0.0f, 1.0f, 0.0f)) << i;
        // The bitangent is the cross product of normal and tangent: (0, 1, 0) x (0, 0, 1) = (1, 0,
        // 0). These are compared exactly, as a straight line along Z needs no rotation.
        EXPECT_EQ (v[i].bitangent, glm::vec3 (1.0f, 0.0f, 0.0f)) << i;
    }
    EXPECT_NEAR (v[100].position.z, 1.0f, 1e-6f);
    EXPECT_FALSE (isClosed (*curve, "Function", 101));
    EXPECT_EQ (named (*curve, "Function Dots")[0]->getNumIndices(), 101u);
}

TEST_F (FunctionSpline, AClosedCurveTakesOneSampleLessAndOneSampleStandsAtZero)
{
    Held<vimor::FunctionSplineGeometry> curve ("FunctionSplineGeometry");
    curve->closed.setValue (true, true);
    auto v = verticesOf (*curve);
    // Closing drops one of the default 101 samples. The remaining 100 are spread over the whole
    // range again, so sample i stands at i / 99 and sample 99 still reaches the last key.
    ASSERT_EQ (v.size(), 100u);
    EXPECT_NEAR (v[1].texCoord.x, 1.0f / 99.0f, 1e-7f);
    EXPECT_EQ (v[99].position, glm::vec3 (0.0f, 0.0f, 1.0f));
    EXPECT_TRUE (isClosed (*curve, "Function", 100));
    EXPECT_EQ (named (*curve, "Function Dots")[0]->getNumIndices(), 100u); // the last sample is a dot too

    // Precision 1 on a closed curve still gives one sample instead of none. The spacing i / (n -
    // 1) would divide zero by zero here, so the single sample has to stand at 0.
    curve->precision.setValue (1, true);
    v = verticesOf (*curve);
    ASSERT_EQ (v.size(), 1u);
    EXPECT_EQ (v[0].position, glm::vec3 (0.0f));
    EXPECT_EQ (v[0].texCoord, glm::vec2 (0.0f));
    EXPECT_EQ (v[0].normal, glm::vec3 (0.0f, 1.0f, 0.0f));
}

TEST_F (FunctionSpline, MovingAKeyframeRegeneratesAndRemovingTheFunctionEmptiesTheCurve)
{
    Held<vimor::FunctionSplineGeometry> curve ("FunctionSplineGeometry");
    ASSERT_EQ (verticesOf (*curve, 101).size(), 101u);
    auto* last = keyOf (*curve, 1);
    ASSERT_NE (last, nullptr);
    // Only the key deep inside the function is changed. The next request for the vertices has to
    // notice this without the curve being told directly.
    last->setValue (2.0, 0.0, 1.0, true);
    const auto v = verticesOf (*curve, 101);
    ASSERT_EQ (v.size(), 101u);
    EXPECT_NEAR (v[100].position.x, 2.0f, 1e-6f);
    // The midpoint has moved as well, so the whole curve was regenerated and not just its last
    // sample. Its exact x depends on the interpolation and is left open.
    EXPECT_GT (v[50].position.x, 0.0f);

    curve->function.set (nullptr, true);
    // Generation has to run once more for the removal to take effect. The strip and the dots must
    // then lose their indices along with the vertices, or they would refer to vertices that are
    // gone.
    curve->ensureGenerated();
    EXPECT_EQ (curve->getNumVertices(), 0u);
    EXPECT_EQ (stripOf (*curve, "Function")->getNumIndices(), 0u);
    EXPECT_EQ (named (*curve, "Function Dots")[0]->getNumIndices(), 0u);
}

TEST_F (FunctionSpline, FramesAlongBentAndReversedCurvesAreEigensShortestArcFrames)
{
    for (bool reversed : { false, true })
    {
        SCOPED_TRACE (reversed ? "down Z" : "bent");
        Held<vimor::FunctionSplineGeometry> curve ("FunctionSplineGeometry");
        auto* first = keyOf (*curve, 0);
        ASSERT_NE (first, nullptr);
        // Straight down Z is the special case: the tangent is exactly opposite to +Z, where the
        // shortest rotation has no unique axis and an implementation has to choose one. The bent
        // curve covers the ordinary directions.
        if (reversed)
            keyOf (*curve, 1)->setValue (0.0, 0.0, -1.0, true); // every tangent is (0, 0, -1)
        else
        {
            first->setValue (-1.0, 2.0, 3.0, true);
            auto* function = dynamic_cast<vimor::KeyframeFunction*> (curve->function.get());
            // The curve now runs from (-1, 2, 3) through (2, -1, 0) at the middle to the default
            // end (0, 0, 1), so its tangent keeps changing direction.
            function->createKeyframeAt (0.5, vimor::Position3d (2.0, -1.0, 0.0), true, true);
        }
        const auto v = verticesOf (*curve, 101);
        ASSERT_EQ (v.size(), 101u);
        for (const auto& vertex : v)
            EXPECT_NEAR (glm::length (vertex.tangent), 1.0f, 1e-5f);
        if (reversed)
        {
            EXPECT_EQ (v[50].tangent, glm::vec3 (0.0f, 0.0f, -1.0f));
        }
        // Unit tangents were checked above; this compares the frames with Eigen's, including its
        // choice of axis in the opposite case.
        expectEigenFrames (v);
    }
}

} // namespace functionSplineTest
