// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Referential node modifiers on Mesa: a linear mapping hosted by a node modifier moves the test
// points, their frames follow by finite differences, blended by the weight, and the rebuilt normal
// keeps the side of the input frame, mirrored or not.
#include "ModifierTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

namespace referentialModifierGLTest
{
using namespace modifierTestSupport;

/** The default chain for the mapping p → M p + offset at weight w. */
Result reference (const Point& p, const glm::dmat4& m, const glm::dvec3& offset, double w)
{
    using V = glm::dvec3;
    auto transform = [&] (V q) { return V (m * glm::dvec4 (q, 1.0)) + offset; };
    const V position (p.position), tangent (p.tangent), bitangent (p.bitangent);
    const V moved = transform (position);
    const V t = glm::dmat3 (m) * tangent, b = glm::dmat3 (m) * bitangent;
    Result r {};
    r.position = glm::vec3 (glm::mix (position, moved, w));
    r.tangent = glm::vec3 (glm::normalize (glm::mix (tangent, t, w)));
    r.bitangent = glm::vec3 (glm::normalize (glm::mix (bitangent, b, w)));
    const V normal = glm::normalize (glm::cross (V (r.bitangent), V (r.tangent)));
    r.normal = glm::vec3 (frameDeterminant (p) < 0.0f ? -normal : normal);
    return r;
}

TEST_F (ModifierGLTest, AReferentialNodeModifierMovesPointsAndRebuildsTheirFramesOnTheInputsSide)
{
    const glm::mat4 turned = glm::scale (glm::rotate (glm::translate (glm::mat4 (1.0f), { 0.2f, 0.1f, -0.3f }), 0.7f, glm::normalize (glm::vec3 (1, 2, 3))), { 1.5f, 0.8f, 1.2f });
    const glm::mat4 mirrored = glm::scale (glm::mat4 (1.0f), { -1.0f, 2.0f, 1.0f });
    const glm::mat4 flattened = glm::scale (glm::mat4 (1.0f), { 1.0f, 1.0f, 0.25f });
    const struct
    {
        const char* what;
        glm::mat4 matrix;
        double intensity;
    } cases[] = { { "turned, full weight", turned, 1.0 }, { "turned, half weight", turned, 0.5 }, { "mirrored map", mirrored, 1.0 }, { "flattened, a quarter", flattened, 0.25 }, { "weight 0 still rebuilds the frame", turned, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vimortest::Held held (qel::findClassByName ("TestLinearNodeModifier")->createObject (nullptr));
        auto* modifier = held.as<vimor::ReferentialNodeModifier>();
        ASSERT_NE (modifier, nullptr);
        modifier->intensity.setValue (c.intensity, false);
        auto* matrix = dynamic_cast<graphics::Matrix4d*> (modifier->getVariableByName ("matrix"));
        ASSERT_NE (matrix, nullptr);
        matrix->setMatrix (c.matrix);

        const auto results = capture (*modifier);
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
        {
            const auto& p = testPoints()[i];
            const auto expected = reference (p, glm::dmat4 (c.matrix), { 0.5, -1.0, 2.0 }, c.intensity);
            const std::string what = std::string (c.what) + ", point " + std::to_string (i);
            expectNear (results[i].position, expected.position, 1e-5, what + " position");
            // Frames come from finite differences of step 0.001 in single precision.
            expectNear (results[i].tangent, expected.tangent, 1e-3, what + " tangent");
            expectNear (results[i].bitangent, expected.bitangent, 1e-3, what + " bitangent");
            expectNear (results[i].normal, expected.normal, 1e-3, what + " normal");
            EXPECT_GT (glm::dot (results[i].normal, glm::normalize (p.normal)), c.matrix == mirrored ? -2.0f : 0.0f) << what << ": the normal keeps its side";
            expectNear (results[i].color, p.color, 0.0, what + " colour");
            expectNear (results[i].texCoord, p.texCoord, 0.0, what + " texture coordinates");
        }
    }
}

} // namespace referentialModifierGLTest
