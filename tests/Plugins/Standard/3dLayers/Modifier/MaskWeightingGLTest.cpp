// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The weight of an attribute change on Mesa: a node modifier hosting an attribute modifier is run
// with masks of known values over the test points, and each vertex's attribute is checked against
// the blend of the weight the masks and the intensity give.
#include "ModifierTestSupport.h"

namespace maskWeightingGLTest
{
using namespace modifierTestSupport;

/** One row: the node modifier's intensity and masks, the attribute's blending mode and value. */
struct WeightCase
{
    const char* what;
    double intensity;
    std::vector<MaskValue> masks;
    int blendingMode;
    double value;
};

TEST_F (ModifierGLTest, AnAttributeChangeIsWeightedByTheIntensityAndTheMasksInEveryBlendingMode)
{
    std::vector<WeightCase> cases;
    for (int mode = 0; mode < 4; ++mode)
    {
        cases.push_back ({ "no masks: the intensity", 0.6, {}, mode, 0.3 });
        cases.push_back ({ "intensity 0 changes nothing", 0.0, { { 0.8 } }, mode, 0.3 });
        cases.push_back ({ "a mask of 0 changes nothing", 1.0, { { 0.0 } }, mode, 0.3 });
        cases.push_back ({ "two adds of 0.7 and 0.6 clamp to 1", 1.0, { { 0.7 }, { 0.6 } }, mode, 0.45 });
        cases.push_back ({ "an inverted 0.25 gives 0.75", 1.0, { { 0.25, 0, 1.0, true } }, mode, 0.45 });
        cases.push_back ({ "a mask's value is clamped before it blends", 0.5, { { 1.7 }, { -0.4, 0 } }, mode, 0.9 });
        cases.push_back ({ "masks multiply, remove and replace", 0.8, { { 0.9 }, { 0.5, 2 }, { 0.1, 1, 0.5 }, { 0.7, 3, 0.25 } }, mode, 0.2 });
        cases.push_back ({ "a removing mask below 0 clamps the weight to 0", 1.0, { { 0.2 }, { 0.6, 1 } }, mode, 0.3 });
    }
    // The attribute blend itself is not clamped.
    cases.push_back ({ "remove at weight 1: 0.3 from 0.2 gives -0.1", 1.0, {}, 1, 0.3 });
    cases.push_back ({ "add beyond 1", 1.0, {}, 0, 0.95 });
    // A mode outside the enumeration (a number in a document) leaves its target as it is.
    cases.push_back ({ "an unknown attribute mode changes nothing", 1.0, {}, 7, 0.3 });
    cases.push_back ({ "an unknown mask mode leaves the weight", 1.0, { { 0.6 }, { 0.9, 7 } }, 3, 0.2 });

    for (const auto& c : cases)
    {
        const std::string what = std::string (c.what) + ", mode " + std::to_string (c.blendingMode);
        SCOPED_TRACE (what);
        vimortest::Held held (qel::findClassByName ("TestAttributeNodeModifier")->createObject (nullptr));
        auto* modifier = held.as<vimor::ShaderVertexNodeModifier>();
        ASSERT_NE (modifier, nullptr);
        modifier->intensity.setValue (c.intensity, false);
        for (const auto& m : c.masks)
        {
            auto* mask = dynamic_cast<TestConstantVertexMask*> (qel::findClassByName ("TestConstantVertexMask")->createObject (nullptr));
            ASSERT_NE (mask, nullptr);
            mask->value.setValue (m.value, false);
            mask->blendingMode.setValue (m.mode);
            mask->opacity.setValue (m.opacity, false);
            mask->inverse.setValue (m.inverse, false);
            modifier->masks.append (mask, false);
        }
        // The hosted object's properties, reached through the node modifier's.
        dynamic_cast<qel::Enumeration*> (modifier->getVariableByName ("blendingMode"))->setValue (c.blendingMode);
        dynamic_cast<qel::Real*> (modifier->getVariableByName ("value"))->setValue (c.value, false);

        const auto results = capture (*modifier);
        ASSERT_EQ (results.size(), testPoints().size());
        const double w = weightOf (c.intensity, c.masks);
        for (size_t i = 0; i < results.size(); ++i)
        {
            const auto& p = testPoints()[i];
            EXPECT_NEAR (results[i].color.r, maskBlend (c.blendingMode, (double) p.color.r, c.value, w), 1e-5) << "point " << i;
            expectNear (glm::vec3 (results[i].color.g, results[i].color.b, results[i].color.a), glm::vec3 (p.color.g, p.color.b, p.color.a), 0.0, what + " other channels");
            expectNear (results[i].position, p.position, 0.0, what + " position");
            expectNear (results[i].normal, p.normal, 0.0, what + " normal");
        }
        if (c.blendingMode == 1 && c.masks.empty() && c.intensity == 1.0)
        {
            EXPECT_NEAR (results[1].color.r, -0.1f, 1e-6) << "the second point's red is 0.2";
        }
    }
}

} // namespace maskWeightingGLTest
