// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void Canvas2dTangent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Canvas2dTangent::negative, "Canvas2dPosition", "negative");
    c.variable (&Canvas2dTangent::positive, "Canvas2dPosition", "positive");
    c.variable (&Canvas2dTangent::linked, "Boolean", "linked", { { "default", "True" } });
}

Canvas2dTangent::Canvas2dTangent()
{
    negative.setParent (this);
    positive.setParent (this);
    linked.setParent (this);
}

void Canvas2dTangent::childChanged (qel::Object* child, qel::Object* origin)
{
    // The rule's own writes come back here; they are not changes to link again.
    if (! linking && linked.getValue())
    {
        linking = true;
        if (child == &positive)
            negative.setVector (-positive.getVector());
        else if (child == &negative)
            positive.setVector (-negative.getVector());
        else if (child == &linked)
        {
            const auto half = 0.5f * (positive.getVector() - negative.getVector());
            positive.setVector (half);
            negative.setVector (-half);
        }
        linking = false;
    }
    qel::Object::childChanged (child, origin);
}

int Canvas2dTangent::getNumComponents() const
{
    return 4;
}

qel::Object* Canvas2dTangent::getComponent (int index) const
{
    const Canvas2dPosition& handle = index < 2 ? positive : negative;
    return handle.getComponent (index % 2);
}

} // namespace vimor
