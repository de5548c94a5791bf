// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
class IntervalClassGenerator;
class ObjectAndSpeedClassGenerator;
class Size2dClassGenerator;
class Size3dClassGenerator;

/**
    The SDK's library "Type": every value type of the SDK (image resolutions, canvas units and
    values, sizes and intervals, positions, rotations, shapes, fonts, rendering parameters, the
    task base) and the generators "Size2d", "Size3d", "Interval" and "ObjectAndSpeed". Its classes
    are declared in a fixed order and removed in exactly the reverse order, each generator just
    before the class of its name. While the library exists, qel::classOf<T>() of each of its
    classes answers the class; before and after, null.

    @code
    sdkRoot.addChildLibrary (new vimor::VimorSDKTypeLibrary());   // the first child of the SDK root
    auto* cls = qel::findClassByName ("Size2d(PositivePixels)");
    @endcode
*/
class VimorSDKTypeLibrary : public qel::Library
{
public:
    /** Creates and declares the classes and generators, in order. */
    VimorSDKTypeLibrary();
    /** Removes them in reverse order. */
    ~VimorSDKTypeLibrary() override;

    /** "Type". */
    juce::String getName() const override;

    /** The generator "Size2d", or null when the library is not loaded. */
    static Size2dClassGenerator* getSize2dGenerator() noexcept;
    /** The generator "Size3d", or null when the library is not loaded. */
    static Size3dClassGenerator* getSize3dGenerator() noexcept;
    /** The generator "Interval", or null when the library is not loaded. */
    static IntervalClassGenerator* getIntervalGenerator() noexcept;
    /** The generator "ObjectAndSpeed", or null when the library is not loaded. */
    static ObjectAndSpeedClassGenerator* getObjectAndSpeedGenerator() noexcept;
};

} // namespace vimor
