// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <vector>

namespace qel
{
class Class;
class Library;
} // namespace qel

namespace vimor
{
/** Declares, in this order, CubeMapUnwrapper (abstract), SingleFaceCubeMapUnwrapper,
    CrossHorizontalCubeMapUnwrapper, HorizontalSplitCubeMapUnwrapper, DomeMasterCubeMapUnwrapper
    and EquirectangularCubeMapUnwrapper in library, appending each class to declared. */
void declareCubeMapUnwrapperClasses (qel::Library& library, std::vector<qel::Class*>& declared);

/** Declares, in this order, SphericalCamera, AnaglyphStereoscopicMerger,
    LeftAndRightStereoscopicMerger and StereoscopicCamera in library, appending each class to
    declared. The unwrappers must be declared first. */
void declareMappingCameraClasses (qel::Library& library, std::vector<qel::Class*>& declared);

} // namespace vimor
