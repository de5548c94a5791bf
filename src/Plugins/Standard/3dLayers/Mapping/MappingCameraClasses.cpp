// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/MappingCameraClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"
#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
// Registers the cube map unwrappers and the mapping cameras in a library through two separate
// functions, the unwrappers' one to be called first. Within the first, the abstract base stands
// above the five layouts that name it as their parent, and a new layout belongs below it too.
void declareCubeMapUnwrapperClasses (qel::Library& library)
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<CubeMapUnwrapper> (library, "CubeMapUnwrapper", "Texture", abstract);
    // The one layout that gets its shader source in its row, because it has no declareAttributes;
    // the four below name theirs there, together with their ratios.
    qel::declareClass<SingleFaceCubeMapUnwrapper> (library, "SingleFaceCubeMapUnwrapper", "CubeMapUnwrapper", with3dLayersShaderSource ("Mapping/SingleFaceCubeMapUnwrapper.kglsl"));
    qel::declareClass<CrossHorizontalCubeMapUnwrapper> (library, "CrossHorizontalCubeMapUnwrapper", "CubeMapUnwrapper");
    qel::declareClass<HorizontalSplitCubeMapUnwrapper> (library, "HorizontalSplitCubeMapUnwrapper", "CubeMapUnwrapper");
    qel::declareClass<DomeMasterCubeMapUnwrapper> (library, "DomeMasterCubeMapUnwrapper", "CubeMapUnwrapper");
    qel::declareClass<EquirectangularCubeMapUnwrapper> (library, "EquirectangularCubeMapUnwrapper", "CubeMapUnwrapper");
}

void declareMappingCameraClasses (qel::Library& library)
{
    // The inner quotes are part of the attribute's value, which marks it as a string.
    qel::declareClass<SphericalCamera> (library, "SphericalCamera", "Camera", { .attributes = { { "friendlyName", "\"Spherical Camera\"" } } });
    qel::declareClass<AnaglyphStereoscopicMerger> (library, "AnaglyphStereoscopicMerger", "StereoscopicMerger");
    qel::declareClass<LeftAndRightStereoscopicMerger> (library, "LeftAndRightStereoscopicMerger", "StereoscopicMerger");
    qel::declareClass<StereoscopicCamera> (library, "StereoscopicCamera", "Camera", { .attributes = { { "friendlyName", "\"Stereoscopic Camera\"" } } });
}

} // namespace vimor
