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
    /** Removes the children, then the classes, each last first. */
    ~_3dLayersGeneratorLibrary() override;
    /** "Generator". */
    juce::String getName() const override;

    /** The names of the child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Animation", "Points", "Spline", "Mesh" };
};

/** A new generator component library. */
qel::Library* create3dLayersGeneratorLibrary();

/** A library of the given name and nothing else, for a component that does not exist yet. */
qel::Library* createPending3dLayersLibrary (const char* name);

} // namespace vimor
