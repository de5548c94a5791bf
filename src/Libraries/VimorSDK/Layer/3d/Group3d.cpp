// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

namespace vimor
{
void Group3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Group\"");
}

void Group3d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Group3d::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    c.variable (&Group3d::cameras, "OwnedVector(Camera)", "cameras");
    c.variable (&Group3d::renderables, "OwnedVector(Renderable)", "renderables");
}

Group3d::Group3d()
{
    mainAnimation.setParent (this);
    cameras.setParent (this);
    renderables.setParent (this);
}

void Group3d::accept (ElementVisitor& visitor)
{
    visitor.visitGroup3d (*this);
}

} // namespace vimor
