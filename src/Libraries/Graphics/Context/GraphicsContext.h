// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsCardProperties.h"

namespace graphics
{
/**
    The graphics device, independent of the graphics API: the abstract base of the OpenGL
    context, which gives it its factories of GPU objects, render state and frame operations. It
    owns the description of the card it works on.
*/
class GraphicsContext : public qel::Object
{
    QEL_OBJECT (GraphicsContext, qel::Object)

public:
    /** Declares cardProperties. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The card the context works on. */
    const GraphicsCardProperties& getCardProperties() const noexcept { return cardProperties; }

    /** The card the context works on, filled by the implementation when it initialises. */
    GraphicsCardProperties cardProperties;

protected:
    /** A context of the given class. */
    explicit GraphicsContext (qel::Class* cls);
};

} // namespace graphics
