// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's mask component "Mask": the eighteen vertex masks and the two enumerations they
    use, in the order of classNames. Each class is also kept in its class's own global
    (qel::classOf), cleared when the class goes; destruction removes them last first.
*/
class _3dLayersMaskLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    _3dLayersMaskLibrary();
    /** "Mask". */
    juce::String getName() const override;

    /** The classes in the order of their registration. */
    static constexpr const char* classNames[] = { "ReferenceVertexMask", "GroupVertexMask", "RandomVertexMask", "GroupSelectorVertexMask",
                                                  "AgeVertexMask", "VelocityVertexMask", "NoiseVertexMask", "LinearVertexMask",
                                                  "SphereVertexMask", "CylinderVertexMask", "BoxVertexMask", "DepthVertexMask",
                                                  "NormalVertexMaskMode", "NormalVertexMask", "FresnelVertexMask", "TextureCoordinateChoice",
                                                  "TextureCoordinateVertexMask", "ColorVertexMask", "FunctionVertexMask", "LayerVertexMask" };
};

/** A new mask component library; null when it cannot be allocated. */
qel::Library* create3dLayersMaskLibrary();

} // namespace vimor
