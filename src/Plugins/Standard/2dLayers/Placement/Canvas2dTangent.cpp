// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Keeps a pair of tangent handles opposite each other while they are linked, and builds a grid
// point from a position and two such pairs. A write to a handle arrives in childChanged, which
// updates the partner before passing the change on to the base class. Both types also expose their
// coordinates as a flat, numbered list of components, where the point's numbering is built on that
// of its tangents.
void Canvas2dTangent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Canvas2dTangent::negative, "Canvas2dPosition", "negative", { { "default", "{x=0., y=0.}" } });
    c.variable (&Canvas2dTangent::positive, "Canvas2dPosition", "positive", { { "default", "{x=0., y=0.}" } });
    c.variable (&Canvas2dTangent::linked, "Boolean", "linked", { { "default", "True" } });
}

Canvas2dTangent::Canvas2dTangent() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Canvas2dTangent::childChanged (qel::Object* child, qel::Object* origin)
{
    // The partner's setVector reports back to this method. The flag stops that nested call from
    // writing the first handle again, while still letting it reach the base class below.
    if (linked.getValue() && ! linking)
    {
        linking = true;
        if (child == &positive)
            negative.setVector (-positive.getVector());
        else if (child == &negative)
            positive.setVector (-negative.getVector());
        else if (child == &linked)
        {
            // Half the difference is the symmetric pair closest to both handles. With positive
            // (0.3, 0.1) and negative (-0.1, 0), h is (0.2, 0.05), so the handles become (0.2,
            // 0.05) and (-0.2, -0.05). Handles that are already opposite keep their values.
            const auto h = (positive.getVector() - negative.getVector()) * 0.5f;
            positive.setVector (h);
            negative.setVector (-h);
        }
        linking = false;
    }
    Object::childChanged (child, origin);
}

bool Canvas2dTangent::recordsChangesAsWhole() const
{
    return true;
}

int Canvas2dTangent::getNumComponents() const
{
    return 4;
}

qel::Object* Canvas2dTangent::getComponent (int index) const
{
    // Positive comes before negative here, the reverse of the declaration order, so component
    // indices must not be derived from declareVariables. An index outside 0 to 3 gives null.
    switch (index)
    {
        case 0:
            return const_cast<HorizontalCanvasValue*> (&positive.x);
        case 1:
            return const_cast<VerticalCanvasValue*> (&positive.y);
        case 2:
            return const_cast<HorizontalCanvasValue*> (&negative.x);
        case 3:
            return const_cast<VerticalCanvasValue*> (&negative.y);
        default:
            return nullptr;
    }
}

//==============================================================================
void PointWithTangents2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointWithTangents2d::horizontal, "Canvas2dTangent", "horizontal");
    c.variable (&PointWithTangents2d::vertical, "Canvas2dTangent", "vertical");
}

PointWithTangents2d::PointWithTangents2d()
{
    // The base constructor stored its own class.
    if (staticMetaClass != nullptr)
        setClass (staticMetaClass);
    qel::parentDeclaredMembers (*this);
}

int PointWithTangents2d::getNumComponents() const
{
    // Two coordinates of the point itself plus four for each of the two tangents.
    return 10;
}

qel::Object* PointWithTangents2d::getComponent (int index) const
{
    // The ranges are 0 to 1 for the point, 2 to 5 for horizontal and 6 to 9 for vertical. Index 7,
    // for example, becomes component 1 of vertical, which is its positive.y. Index 10 becomes 4
    // there and gives null.
    if (index < 2)
        return Canvas2dPosition::getComponent (index);
    if (index < 6)
        return horizontal.getComponent (index - 2);
    return vertical.getComponent (index - 6);
}

} // namespace vimor
