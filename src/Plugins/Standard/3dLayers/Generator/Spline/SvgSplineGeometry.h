// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/JucePathSplineGeometry.h"

namespace vimor
{
class SvgContent;

/**
    The outlines of an SVG drawing as 3D polylines in the XY plane: a copy of the content's path,
    flattened and anchored, importScaleFactor metres per SVG user unit. Without content the
    geometry is empty. The content is not owned: the element that loads the file sets it and marks
    the path dirty whenever the loaded content changes.

    @code
    geometry.content.set (loadedContent, true);
    geometry.markPathDirty();
    geometry.invalidate();
    @endcode
*/
class SvgSplineGeometry : public JucePathSplineGeometry
{
    /** Declares importScaleFactor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SvgSplineGeometry, JucePathSplineGeometry);
    /** No content, a factor of 1. */
    SvgSplineGeometry();
    /** Clears the content pointer. */
    ~SvgSplineGeometry() override;

    /** A change of importScaleFactor flattens the cached path again; the rest as for every path
        outline. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Metres per SVG user unit. */
    qel::PositiveReal importScaleFactor { 1.0 };
    /** The drawing whose outline is drawn; null draws nothing. */
    qel::WeakPointer<SvgContent> content;

protected:
    /** A copy of the content's path (elements, bounds and winding rule); empty without content. */
    void buildPath (juce::Path& path) override;
    /** importScaleFactor in single precision. */
    float getPathScale() override;
};

} // namespace vimor
