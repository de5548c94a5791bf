// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Class;
class Library;
} // namespace qel

namespace vimor
{
/** Declares, in this order, CubeMapUnwrapper (abstract), SingleFaceCubeMapUnwrapper,
    CrossHorizontalCubeMapUnwrapper, HorizontalSplitCubeMapUnwrapper, DomeMasterCubeMapUnwrapper
    and EquirectangularCubeMapUnwrapper in library. */
void declareCubeMapUnwrapperClasses (qel::Library& library);

/** Declares, in this order, SphericalCamera, AnaglyphStereoscopicMerger,
    LeftAndRightStereoscopicMerger and StereoscopicCamera in library. The unwrappers must be
    declared first. */
void declareMappingCameraClasses (qel::Library& library);

} // namespace vimor
