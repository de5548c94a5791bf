// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The 3D plugin's placement component "Placement": the further kinds of 3D placement. Its rows
    are rowNames in order; Matrix3dPlacement is the SDK's own class (compositions use it without
    the plugin), so it is a row here but registered by the SDK's "3d" library, not declared twice.
    Destruction removes the component's classes last first.
*/
class _3dLayersPlacementLibrary : public qel::Library
{
public:
    /** Declares the classes, in row order. */
    _3dLayersPlacementLibrary();
    /** "Placement". */
    juce::String getName() const override;

    /** The component's classes in order, the SDK's Matrix3dPlacement among them. */
    static constexpr const char* rowNames[] = { "Decorator3dPlacement", "PreMatrixDecorator3dPlacement", "Position3dPlacement", "Rail3dPlacement", "PositionOrientationState",
                                                "FreePositionOrientation3dPlacement", "PositionQuaternion3dPlacement", "Matrix3dPlacement", "RelativeToCamera3dPlacement", "Mirror3dPlacement" };
};

/** A new Placement component library; null when it cannot be allocated. */
qel::Library* create3dLayersPlacementLibrary();

} // namespace vimor
