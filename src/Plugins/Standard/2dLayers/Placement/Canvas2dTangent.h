// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

namespace vimor
{
/**
    The two handles of a point along one direction, as offsets from the point in canvas units:
    negative towards the previous point, positive towards the next. While linked, writing one
    handle sets the other to its opposite, and switching linked on makes them opposite around
    their half difference.

    @code
    tangent.positive.setVector ({ 0.1f, 0.0f });   // negative becomes (-0.1, 0) while linked
    @endcode
*/
class Canvas2dTangent : public qel::Object
{
    QEL_OBJECT (Canvas2dTangent, qel::Object)

public:
    /** Declares negative, positive and linked. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Both handles (0, 0), linked. */
    Canvas2dTangent();

    /** The linking rule, then the object's own handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** positive.x, positive.y, negative.x, negative.y. */
    int getNumComponents() const override;
    /** The component of that index, in the order above. */
    qel::Object* getComponent (int index) const override;

    /** The handle towards the previous point. */
    Canvas2dPosition negative;
    /** The handle towards the next point. */
    Canvas2dPosition positive;
    /** Whether the handles stay opposite. */
    qel::Boolean linked { true };

private:
    bool linking = false;
};

} // namespace vimor
