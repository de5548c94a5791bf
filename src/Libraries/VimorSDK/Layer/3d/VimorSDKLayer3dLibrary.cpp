// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/VimorSDKLayer3dLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

namespace vimor
{
VimorSDKLayer3dLibrary::VimorSDKLayer3dLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<Placement3d> (*this, "Placement3d", "Element", abstract);
    qel::declareClass<Matrix3dPlacement> (*this, "Matrix3dPlacement", "Placement3d");
    qel::declareClass<TargetOrientationDistance3dPlacement> (*this, "TargetOrientationDistance3dPlacement", "Placement3d");
    qel::declareClass<Frustum> (*this, "Frustum", "Element", abstract);
    qel::declareClass<FieldOfViewPerspectiveFrustum> (*this, "FieldOfViewPerspectiveFrustum", "Frustum");
    qel::declareClass<Camera> (*this, "Camera", "Element", abstract);
    qel::declareClass<AffineCamera> (*this, "AffineCamera", "Camera");
}

VimorSDKLayer3dLibrary::~VimorSDKLayer3dLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKLayer3dLibrary::getName() const
{
    return "3d";
}

} // namespace vimor
