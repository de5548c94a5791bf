// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
/**
    A node generator that borrows the geometry of another one, in the same document or in another
    document file: its raw geometry is what the referenced generator outputs through its own
    modifiers. Without a target, or met again through a cycle of references, it has none. Its
    status shows the referencer's problems.
*/
class ReferenceNodeGenerator : public ReferenceElement<NodeGenerator, NodeGenerator>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceNodeGenerator, NodeGenerator);
    /** An empty reference. */
    ReferenceNodeGenerator();

    /** The referenced generator's output for renderer; null without one or in a cycle. */
    Geometry* getGeometry (GraphicsRenderer& renderer) override;
    using NodeGenerator::getGeometry;
};

} // namespace vimor
