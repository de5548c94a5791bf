// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"

namespace vimor
{
/**
    Draws, for each fragment of a stage display, the canvas position at which a 3D mapping sees
    it: (u, v, 1, 1), or transparent black where the display's pixel locator gives no world
    position. The world position is taken into the mapping's space by mappingInverseMatrix.

    @code
    colorizer.mapping.set (frustum, true);
    colorizer.mappingInverseMatrix.setMatrix (glm::inverse (placementMatrix));
    display.renderOnContentMap (renderer, colorizer);
    @endcode
*/
class Mapping3dToUVFragmentColorShader : public StageDisplayColorizer
{
    /** Declares mapping and mappingInverseMatrix. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Mapping3dToUVFragmentColorShader, StageDisplayColorizer);
    /** No mapping, identity matrix. */
    Mapping3dToUVFragmentColorShader();

    /** The mapping that turns positions of its own space into canvas coordinates. */
    qel::WeakPointer<Mapping3d> mapping;
    /** World to the mapping's space. */
    graphics::Matrix4d mappingInverseMatrix;
};

} // namespace vimor
