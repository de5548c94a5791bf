// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's geometry component "Geometry": the vertex record and vertex modifiers, the geometry
    enumerations, the geometry interface and every geometry of the SDK (groups, meshes, parametric
    shapes, decorators) and the signed-distance options, registered in a fixed order and removed in
    exactly the reverse order.
*/
class VimorSDKGraphicsGeometryLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    VimorSDKGraphicsGeometryLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKGraphicsGeometryLibrary() override;
    /** "Geometry". */
    juce::String getName() const override;
};

} // namespace vimor
