// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Group, reference and normals inversion on Mesa: the vertex modifier the stack receives runs over
// the test points. A group's members work under the group's weight as well as their own, an
// inactive member is skipped, a reference applies its target under its own weight, and normals
// turn around from a weight of one half.
#include "../ModifierTestSupport.h"

#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"

namespace utilityModifierGLTest
{
using namespace modifierTestSupport;

/** A linear node modifier moving points by offset (0.5, -1, 2), the identity matrix. */
vimortest::Held makeMover (double intensity)
{
    // The class is created by name, so the library that declares it must be registered before the
    // first call.
    vimortest::Held held (qel::findClassByName ("TestLinearNodeModifier")->createObject (nullptr));
    held.as<vimor::NodeModifier>()->intensity.setValue (intensity, false);
    return held;
}

/** The point moved by the offset at weight w. */
glm::vec3 moved (const Point& p, double w)
{
    // The offset scales linearly with w, which lets the measured displacement reveal the weight
    // that was applied: w = 0.25 adds (0.125, -0.25, 0.5).
    return p.position + (float) w * glm::vec3 (0.5f, -1.0f, 2.0f);
}

// Each case builds a fresh group, captures it over the test points and compares every position
// with the mover's offset at the expected weight.
TEST_F (ModifierGLTest, AGroupAppliesItsActiveMembersUnderItsOwnIntensity)
{
    // The expected weight is written out by hand and equals groupIntensity times memberIntensity
    // in each row, for example 0.5 * 0.5 = 0.25. firstInactive must not change it.
    const struct
    {
        const char* what;
        double groupIntensity, memberIntensity;
        bool firstInactive;
        double weight;
    } cases[] = {
        { "full", 1.0, 1.0, false, 1.0 },
        { "the group at one half halves a full member", 0.5, 1.0, false, 0.5 },
        { "both at one half", 0.5, 0.5, false, 0.25 },
        { "an inactive first member is skipped", 1.0, 1.0, true, 1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        vimortest::Held held (qel::findClassByName ("GroupNodeModifier")->createObject (nullptr));
        auto& group = *held.as<vimor::GroupNodeModifier>();
        group.intensity.setValue (c.groupIntensity, false);
        // The extra member goes in ahead of the mover and at full intensity, so any contribution
        // from it would show plainly: the points would move by (1, -2, 4) instead of (0.5, -1, 2).
        if (c.firstInactive)
        {
            auto* skipped = qel::dynamicCast<vimor::NodeModifier> (qel::findClassByName ("TestLinearNodeModifier")->createObject (nullptr));
            skipped->intensity.setValue (1.0, false);
            group.modifiers.append (skipped, true);
            skipped->setActivation (qel::ActivationState::inactive);
            // Were it applied, points would move twice.
        }
        auto mover = makeMover (c.memberIntensity);
        group.modifiers.append (mover.as<vimor::NodeModifier>(), true);
        mover.as<vimor::NodeModifier>()->setActivation (qel::ActivationState::active);

        const auto results = capture (group);
        // A differing count has to end the test here, because the loop uses the index of a result
        // to read testPoints() as well.
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
            expectNear (results[i].position, moved (testPoints()[i], c.weight), 1e-5, "point " + std::to_string (i));
    }
}

// The target stays at full weight while the reference is at one half, so only a reference that
// applies its own intensity gives the expected offset of (0.25, -0.5, 1).
TEST_F (ModifierGLTest, AReferenceAppliesItsTargetUnderItsOwnIntensity)
{
    auto target = makeMover (1.0);
    vimortest::Held held (qel::findClassByName ("ReferenceNodeModifier")->createObject (nullptr));
    auto& reference = *held.as<vimor::ReferenceNodeModifier>();
    reference.intensity.setValue (0.5, false);
    reference.referencer.shared.setValue (true);
    reference.referencer.address.setDirectTarget (target.as<vimor::Element>());

    const auto results = capture (reference);
    ASSERT_EQ (results.size(), testPoints().size());
    for (size_t i = 0; i < results.size(); ++i)
        expectNear (results[i].position, moved (testPoints()[i], 0.5), 1e-5, "point " + std::to_string (i));
    // The link is cut while both objects are still alive. Locals go in reverse order of
    // declaration, so the reference is destroyed before its target.
    reference.referencer.address.setDirectTarget (nullptr);
}

TEST_F (ModifierGLTest, NormalsTurnAroundFromAWeightOfOneHalf)
{
    // The first row has both flags on just below the threshold, so the flags alone must turn
    // nothing. The second sits exactly on 0.5 and turns the normal only. The last two set one flag
    // each, which shows that tangents and bitangents are switched independently.
    const struct
    {
        double intensity;
        bool tangents, bitangents;
        float normalSign, tangentSign, bitangentSign;
    } cases[] = {
        { 0.49, true, true, 1.0f, 1.0f, 1.0f },
        { 0.5, false, false, -1.0f, 1.0f, 1.0f },
        { 1.0, true, false, -1.0f, -1.0f, 1.0f },
        { 0.75, false, true, -1.0f, 1.0f, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.intensity);
        vimortest::Held held (qel::findClassByName ("InvertNormalsNodeModifier")->createObject (nullptr));
        auto& modifier = *held.as<vimor::InvertNormalsNodeModifier>();
        modifier.intensity.setValue (c.intensity, false);
        // The two flags belong to the hosted vertex modifier, while the intensity is set on the
        // node modifier around it. The cast result is checked before the flags are written through
        // it.
        auto* hosted = dynamic_cast<vimor::InvertNormalsVertexModifier*> (modifier.getShader());
        ASSERT_NE (hosted, nullptr);
        hosted->invertTangents.setValue (c.tangents, false);
        hosted->invertBitangents.setValue (c.bitangents, false);

        const auto results = capture (modifier);
        ASSERT_EQ (results.size(), testPoints().size());
        for (size_t i = 0; i < results.size(); ++i)
        {
            const auto& p = testPoints()[i];
            // The tolerance is zero because changing a sign is exact in floating point. A result
            // that was blended by the weight instead of turned would fail: at 0.75 a linear blend
            // from n to -n gives -0.5 n, not -n.
            expectNear (results[i].normal, c.normalSign * p.normal, 0.0, "normal " + std::to_string (i));
            expectNear (results[i].tangent, c.tangentSign * p.tangent, 0.0, "tangent " + std::to_string (i));
            expectNear (results[i].bitangent, c.bitangentSign * p.bitangent, 0.0, "bitangent " + std::to_string (i));
            expectNear (results[i].position, p.position, 0.0, "position " + std::to_string (i));
        }
    }
}

} // namespace utilityModifierGLTest
