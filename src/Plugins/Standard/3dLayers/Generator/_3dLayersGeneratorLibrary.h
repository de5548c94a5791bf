// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's generator component "Generator": the CSG group geometry, its joiner options and
    the group generator, the reference generator, the file-loaded geometry generator, the 3D-file
    generator, then the child libraries "Animation", "Points", "Spline" and "Mesh" in that order (a child whose
    component does not exist yet is an empty library of its name). Destruction removes the
    children last first, then the classes last first.
*/
class _3dLayersGeneratorLibrary : public qel::Library
{
public:
    /** Registers the classes, then adds the children. */
    _3dLayersGeneratorLibrary();
    /** "Generator". */
    juce::String getName() const override;
};

/** A new generator component library. */
qel::Library* create3dLayersGeneratorLibrary();

} // namespace vimor
