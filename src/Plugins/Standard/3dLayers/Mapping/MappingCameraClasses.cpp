// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/MappingCameraClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"

namespace vimor
{
void declareCubeMapUnwrapperClasses (qel::Library& library, std::vector<qel::Class*>& declared)
{
    const qel::ClassOptions abstract { .isAbstract = true };
    declared.push_back (qel::declareClass<CubeMapUnwrapper> (library, "CubeMapUnwrapper", "Texture", abstract));
    declared.push_back (qel::declareClass<SingleFaceCubeMapUnwrapper> (library, "SingleFaceCubeMapUnwrapper", "CubeMapUnwrapper"));
    declared.push_back (qel::declareClass<CrossHorizontalCubeMapUnwrapper> (library, "CrossHorizontalCubeMapUnwrapper", "CubeMapUnwrapper"));
    declared.push_back (qel::declareClass<HorizontalSplitCubeMapUnwrapper> (library, "HorizontalSplitCubeMapUnwrapper", "CubeMapUnwrapper"));
    declared.push_back (qel::declareClass<DomeMasterCubeMapUnwrapper> (library, "DomeMasterCubeMapUnwrapper", "CubeMapUnwrapper"));
    declared.push_back (qel::declareClass<EquirectangularCubeMapUnwrapper> (library, "EquirectangularCubeMapUnwrapper", "CubeMapUnwrapper"));
}

void declareMappingCameraClasses (qel::Library& library, std::vector<qel::Class*>& declared)
{
    declared.push_back (qel::declareClass<SphericalCamera> (library, "SphericalCamera", "Camera"));
    declared.push_back (qel::declareClass<AnaglyphStereoscopicMerger> (library, "AnaglyphStereoscopicMerger", "StereoscopicMerger"));
    declared.push_back (qel::declareClass<LeftAndRightStereoscopicMerger> (library, "LeftAndRightStereoscopicMerger", "StereoscopicMerger"));
    declared.push_back (qel::declareClass<StereoscopicCamera> (library, "StereoscopicCamera", "Camera"));
}

} // namespace vimor
