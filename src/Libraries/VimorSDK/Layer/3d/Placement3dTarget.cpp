// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Placement3dTarget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <limits>

namespace vimor
{
// Works out the rotation that aims a placement at one object, with the up direction optionally
// taken from a second one. The axis choice and the two weak pointers are the inputs;
// computeRotation reads them on each call and stores nothing, so the caller decides where the
// result goes. A caller can ask isActive first to skip the work, but must still handle the zero
// matrix, which stands for "no direction found".
void Placement3dTargetAxis::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "xPos", xPos, { { "us-en", "+X" } } });
    cls.addValueWithLabels ({ "xNeg", xNeg, { { "us-en", "-X" } } });
    cls.addValueWithLabels ({ "zPos", zPos, { { "us-en", "+Z" } } });
    cls.addValueWithLabels ({ "zNeg", zNeg, { { "us-en", "-Z" } } });
}

void Placement3dTarget::declareVariables (qel::DeclarationContext& c)
{
    const juce::String enabled = "{Node,NullRenderable,Light}";
    c.variable (&Placement3dTarget::axis, "Placement3dTargetAxis", "axis", { { "default", "\"zPos\"" } });
    c.variable (&Placement3dTarget::targetObject, "WeakPointer(Renderable)", "targetObject",
                { { "textWhenEmpty", "\"< None >\"" }, { "enabledClasses", enabled }, { "requiresPlacement", "True" } });
    c.variable (&Placement3dTarget::upVector, "WeakPointer(Renderable)", "upVector",
                { { "textWhenEmpty", "\"< None >\"" }, { "enabledClasses", enabled }, { "requiresPlacement", "True" } });
}

Placement3dTarget::Placement3dTarget()
{
    qel::parentDeclaredMembers (*this);
}

bool Placement3dTarget::isActive()
{
    return targetObject.get() != nullptr || upVector.get() != nullptr;
}

namespace placement3dTargetHelpers
{
glm::mat4 worldMatrixOf (qel::Object& object)
{
    if (auto* world = dynamic_cast<graphics::Matrix4d*> (object.findVariable ("worldMatrix")))
        return world->getMatrix();
    // An object without a Matrix4d under that name counts as having the identity, so as a target
    // it sits at the world origin.
    return glm::mat4 (1.0f);
}
} // namespace placement3dTargetHelpers

glm::mat4 Placement3dTarget::computeRotation (const glm::mat4& m)
{
    constexpr float big = std::numeric_limits<float>::max();
    // The largest float in each component marks a direction as missing. A unit vector cannot equal
    // it, so dir and up need no separate flags.
    const glm::vec3 unset (big);

    glm::vec3 dir = unset;
    if (auto* target = targetObject.get())
    {
        // The inverse brings the target's origin into the frame of m, which makes dir relative to
        // the placement's position. With m a translation by (1, 0, 0) and the target at (1, 0, 5),
        // q is (0, 0, 5) and dir is (0, 0, 1).
        const auto q = transformPoint (glm::inverse (m) * placement3dTargetHelpers::worldMatrixOf (*target), glm::vec3 (0.0f));
        // A target exactly at the position leaves dir unset instead of dividing by zero; the up
        // object, if set, then decides alone.
        if (const float l = glm::length (q); l != 0.0f)
            dir = q / l;
    }
    glm::vec3 up = unset;
    if (auto* upObject = upVector.get())
        up = glm::normalize (transformDirection (placement3dTargetHelpers::worldMatrixOf (*upObject), glm::vec3 (0.0f, 1.0f, 0.0f)));

    if (dir == unset && up == unset)
        return glm::mat4 (0.0f);
    const glm::vec3 u = up != unset ? up : glm::vec3 (0.0f, 1.0f, 0.0f);
    const auto basis = [&u] (const glm::vec3& a, glm::vec3& b, glm::vec3& c) {
        const auto cross = glm::cross (u, a);
        // When a is parallel to u the cross product is zero and cannot be normalised, so X stands
        // in. For zPos and a target straight above, a is (0, 1, 0), b becomes (1, 0, 0) and c is
        // (0, 0, -1).
        b = cross == glm::vec3 (0.0f) ? glm::vec3 (1.0f, 0.0f, 0.0f) : glm::normalize (cross);
        c = glm::cross (a, b);
    };

    glm::vec3 x, y, z, b, c;
    if (dir != unset)
    {
        switch ((int) axis.getValue())
        {
            case Placement3dTargetAxis::xPos:
            case Placement3dTargetAxis::xNeg:
            {
                const auto a = (int) axis.getValue() == Placement3dTargetAxis::xPos ? dir : -dir;
                basis (a, b, c);
                x = dir;
                y = b;
                z = c;
                break;
            }
            case Placement3dTargetAxis::zNeg:
                // The basis is built on -dir so that local -Z faces the target. For dir (0, 0, 1)
                // and up +Y the columns are (-1, 0, 0), (0, 1, 0) and (0, 0, -1), a half turn
                // about Y.
                basis (-dir, b, c);
                x = b;
                y = c;
                z = -dir;
                break;
            // Takes zPos and any value outside the enumeration. For dir (0, 0, 1) and up +Y the
            // result is the identity.
            default:
                basis (dir, b, c);
                x = b;
                y = c;
                z = dir;
                break;
        }
    }
    else
    {
        basis (up, b, c);
        x = c;
        y = up;
        z = glm::vec3 (1.0f, 0.0f, 0.0f);
    }
    glm::mat4 r (1.0f);
    r[0] = glm::vec4 (x, 0.0f);
    r[1] = glm::vec4 (y, 0.0f);
    r[2] = glm::vec4 (z, 0.0f);
    return r;
}

} // namespace vimor
