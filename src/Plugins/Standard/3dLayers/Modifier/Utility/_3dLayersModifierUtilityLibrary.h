// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The modifier root's component "Utility": the identity rendered geometries and the computed
    geometries that bake geometry on the GPU, the compute, reference and group node modifiers, the
    inversion of normals and the pair of classes rebuilding smooth normals. Each class is kept in
    its class's own global (qel::classOf), cleared when the class goes; destruction removes them
    last first.
*/
class _3dLayersModifierUtilityLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersModifierUtilityLibrary();
    /** "Utility". */
    juce::String getName() const override;

    /** The classes in the order of their registration. */
    static constexpr const char* classNames[] = { "IdentityPointsRenderedGeometryShader",
                                                  "IdentityPointsRenderedGeometry",
                                                  "IdentityLinesRenderedGeometryShader",
                                                  "IdentityLinesRenderedGeometry",
                                                  "IdentityTrianglesRenderedGeometryShader",
                                                  "IdentityTrianglesRenderedGeometry",
                                                  "ComputedGeometry",
                                                  "ComputeIfInstancedGeometry",
                                                  "ComputeNodeModifier",
                                                  "ReferenceNodeModifier",
                                                  "GroupNodeModifier",
                                                  "InvertNormalsVertexModifier",
                                                  "InvertNormalsNodeModifier",
                                                  "RecomputeNormalsGeometryShader",
                                                  "ApplyNormalsVertexModifier" };
};

} // namespace vimor
