// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Segment.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/Matrix3d.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
namespace
{
// Lets a segment in space or on a canvas be written into a Matrix3d, one end per row. Both classes
// share the helpers here: isMatrix3d judges the target by its registered class, and writeRows
// fills it. A target that does not qualify goes to the Object rule, in the question as well as in
// the conversion.
bool isMatrix3d (const qel::Object& target)
{
    auto* cls = target.getClass();
    auto* matrixClass = qel::classOf<graphics::Matrix3d>();
    return cls != nullptr && matrixClass != nullptr && cls->inheritsFrom (matrixClass);
}

void writeRows (qel::Object& target, const glm::vec3& begin, const glm::vec3& end)
{
    auto& matrix = static_cast<graphics::Matrix3d&> (target);
    // Clears whatever the target held. Only rows x and y are written afterwards, so row z stays 0:
    // a segment from (1, 2, 3) to (4, 5, 6) gives exactly those two rows and a zero row.
    matrix.setMatrix (glm::mat3 (0.0f));
    matrix.x.setValue (begin, true);
    matrix.y.setValue (end, true);
}
} // namespace

void Segment3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Segment\"");
}

void Segment3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Segment3d::begin, "Position3d", "begin");
    c.variable (&Segment3d::end, "Position3d", "end");
}

Segment3d::Segment3d() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

bool Segment3d::canConvertTo (const qel::Object& target) const
{
    return isMatrix3d (target) || Object::canConvertTo (target);
}

void Segment3d::convertTo (qel::Object& target) const
{
    // The class test keeps this in step with canConvertTo; the dynamic_cast guards the unchecked
    // static_cast in writeRows, which needs a real C++ Matrix3d.
    if (! isMatrix3d (target) || dynamic_cast<graphics::Matrix3d*> (&target) == nullptr)
        return Object::convertTo (target);
    writeRows (target, begin.getVector(), end.getVector());
}

void Segment2d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Segment\"");
}

void Segment2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Segment2d::begin, "Canvas2dPosition", "begin");
    c.variable (&Segment2d::end, "Canvas2dPosition", "end");
}

Segment2d::Segment2d() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

bool Segment2d::canConvertTo (const qel::Object& target) const
{
    return isMatrix3d (target) || Object::canConvertTo (target);
}

void Segment2d::convertTo (qel::Object& target) const
{
    if (! isMatrix3d (target) || dynamic_cast<graphics::Matrix3d*> (&target) == nullptr)
        return Object::convertTo (target);
    // Canvas positions have two coordinates, so the third column is filled with 0.
    writeRows (target, glm::vec3 (begin.getVector(), 0.0f), glm::vec3 (end.getVector(), 0.0f));
}

} // namespace vimor
