// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

#include "Libraries/VimorSDK/Element/ElementVisitor.h"

namespace vimor
{
Geometry* NodeGenerator::getGeometry()
{
    return nullptr;
}

void NodeGenerator::accept (ElementVisitor& visitor)
{
    visitor.visitNodeGenerator (*this);
}

bool NodeUser::isShadowCaster()
{
    return false;
}

void NodeUser::renderNode (GraphicsRenderer&, const LayerInterpreter&, Geometry&, double)
{
}

bool NodeUser::acceptsGeometry (Geometry&)
{
    return true;
}

void NodeUser::accept (ElementVisitor& visitor)
{
    visitor.visitNodeUser (*this);
}

} // namespace vimor
