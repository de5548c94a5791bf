// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/SvgSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/FileFormat/SvgContent.h"

namespace vimor
{
// Supplies the path-outline base with the path of an SVG drawing that is held only weakly. The
// base gets the outline from buildPath and its size from getPathScale. A change of
// importScaleFactor only invalidates, so the copied path is kept and scaled anew.
void SvgSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SvgSplineGeometry::importScaleFactor, "PositiveReal", "importScaleFactor",
                { { "default", "1.0" }, { "minimum", "0.0001" }, { "maximum", "1000.0" } });
}

SvgSplineGeometry::SvgSplineGeometry() : JucePathSplineGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    content.setParent (this);
}

SvgSplineGeometry::~SvgSplineGeometry()
{
    content.set (nullptr, false);
}

void SvgSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &importScaleFactor)
        invalidate();
    JucePathSplineGeometry::childChanged (child, origin);
}

void SvgSplineGeometry::buildPath (juce::Path& path)
{
    // With no drawing set, path keeps the state in which the caller passed it.
    if (auto* drawing = content.get())
        path = drawing->getPath();
}

float SvgSplineGeometry::getPathScale()
{
    return (float) importScaleFactor.getValue();
}

} // namespace vimor
