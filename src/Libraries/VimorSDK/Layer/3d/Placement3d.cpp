// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <cmath>

namespace vimor
{
// Keeps one cached matrix per placement and uses it as the common form between placement kinds.
// Changes reported to childChanged set the dirty flag, and the next getMatrix call has the
// subclass's computeMatrix refill the cache. Conversions, the axis and mirroring tests and
// getPlacementMatrix all read through getMatrix. The free functions split a matrix into parts and
// test whether position, orientation and size alone can rebuild it.
void Placement3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Placement\"");
    c.attribute ("nameForFriendlyNames", "\"3dPlacement\"");
}

void Placement3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Placement3d::anchor, "Anchor3d", "anchor");
}

Placement3d::Placement3d()
{
    qel::parentDeclaredMembers (*this);
}

void Placement3d::setPosition (const glm::vec3&)
{
}

const glm::mat4& Placement3d::getMatrix()
{
    // The result is a reference to the cache itself, so a later recomputation changes what a
    // caller still holds.
    if (dirty)
    {
        computeMatrix (matrix, getStateVariable());
        dirty = false;
    }
    return matrix;
}

qel::Object* Placement3d::getStateVariable() const
{
    // The lookup by name is made once per class: recomputations read the index.
    if (auto* cls = getClass(); cls != stateLookupClass)
    {
        static const juce::String stateName ("state");
        stateLookupClass = cls;
        stateIndex = findVariableIndexByName (stateName);
        // Three outcomes are kept: an index of 0 or more is read directly, -1 means no such
        // variable, and -2 means it exists by name only and is looked up on every call.
        if (stateIndex < 0 && getVariableByName (stateName) != nullptr)
            stateIndex = dynamicStateIndex;
    }
    if (stateIndex == dynamicStateIndex)
        return getVariableByName ("state");
    return stateIndex >= 0 ? getVariable (stateIndex) : nullptr;
}

bool Placement3d::isAxisAligned()
{
    return vimor::isAxisAligned (getMatrix());
}

bool Placement3d::isMirroring()
{
    // A scale of (-1, 1, 1) gives a negative determinant and mirrors; (-1, -1, 1) gives a positive
    // one, being a half turn.
    return glm::determinant (glm::mat3 (getMatrix())) < 0.0f;
}

bool Placement3d::canConvertTo (const qel::Object& target) const
{
    if (dynamic_cast<const Placement3d*> (&target) != nullptr || dynamic_cast<const graphics::Matrix4d*> (&target) != nullptr)
        return true;
    return Element::canConvertTo (target);
}

void Placement3d::convertTo (qel::Object& target) const
{
    // The cast is needed because getMatrix may refill the cache.
    auto& self = const_cast<Placement3d&> (*this);
    // A placement of the same class does not go through the matrix; it falls to the element's
    // conversion.
    if (auto* placement = dynamic_cast<Placement3d*> (&target); placement != nullptr && placement->getClass() != getClass())
        placement->setMatrix (self.getMatrix());
    else if (auto* m = dynamic_cast<graphics::Matrix4d*> (&target))
        m->setMatrix (self.getMatrix());
    else
        Element::convertTo (target);
}

// The flag is set before the base call, so a matrix read during that call is already recomputed.
void Placement3d::childChanged (qel::Object* child, qel::Object* origin)
{
    // A cache already dirty stays so: the look-ups (a walk up for read-only) are for a clean one.
    if (! dirty && child != nullptr && child->getVariableSignatureInParent() != nullptr && ! child->isReadOnly())
        dirty = true;
    Element::childChanged (child, origin);
}

//==============================================================================
bool decomposeMatrix (const glm::mat4& m, glm::vec3& translation, glm::vec4& rotation, glm::vec3& scale, glm::vec3& skew, glm::vec4& perspective)
{
    // glm divides by m[3][3] and by the lengths of the 3x3 columns: refuse what would give NaN.
    if (m[3][3] == 0.0f || glm::determinant (glm::mat3 (m)) == 0.0f)
        return false;
    // Results go to locals first, so a failure at any later check leaves the caller's outputs
    // untouched.
    glm::vec3 t, s, k;
    glm::quat q;
    glm::vec4 p;
    if (! glm::decompose (m, s, q, t, k, p))
        return false;
    const auto finite = [] (auto v) {
        for (int i = 0; i < v.length(); ++i)
            if (! std::isfinite (v[i]))
                return false;
        return true;
    };
    // Stored as x, y, z, w, with the real part last.
    const glm::vec4 qv (q.x, q.y, q.z, q.w);
    if (! finite (t) || ! finite (s) || ! finite (k) || ! finite (p) || ! finite (qv))
        return false;
    translation = t;
    rotation = qv;
    scale = s;
    skew = k;
    perspective = p;
    return true;
}

bool isPositionOrientationSizeMatrix (const glm::mat4& m)
{
    glm::vec3 t, s, k;
    glm::vec4 q, p;
    if (! decomposeMatrix (m, t, q, s, k, p))
        return false;
    // Skew and perspective have no counterpart in the placement built below, so they are ruled out
    // first.
    if (glm::length (k) > 1e-6f || glm::length (p - glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f)) > 1e-6f)
        return false;
    PositionOrientationSize3dPlacement placement;
    placement.position.setValue (t);
    // The glm constructor takes w first, unlike the vector.
    placement.orientation.setFromQuaternion (glm::quat (q.w, q.x, q.y, q.z));
    placement.size.setSize (s.x, s.y, s.z);
    glm::mat4 n (1.0f);
    // Called directly with a null state, so only the three variables just set and the default
    // anchor count.
    placement.computeMatrix (n, nullptr);
    // Compares the rebuilt matrix column by column: a translation off by 0.002 fails, one off by
    // 0.0005 passes.
    for (int c = 0; c < 4; ++c)
        if (glm::length (m[c] - n[c]) > 0.001f)
            return false;
    return true;
}

PlacementMatrix Placement3d::getPlacementMatrix() const
{
    const auto& m = const_cast<Placement3d*> (this)->getMatrix();
    PlacementMatrix result;
    // Flattens column by column: the x translation, column 3 row 0, lands at index 12.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result[(size_t) (column * 4 + row)] = m[column][row];
    return result;
}

} // namespace vimor
