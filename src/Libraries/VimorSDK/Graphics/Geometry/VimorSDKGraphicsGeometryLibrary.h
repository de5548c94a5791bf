// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The SDK's geometry component "Geometry": the geometry property enumeration, the geometry
    interface, the dummy geometry, primitives and buffer-array geometries, registered in that order
    and removed in exactly the reverse order.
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
