// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/FractalTextures.h"

namespace vimor
{
// Declares the editable properties of the Mandelbrot and Monjori textures and lets their
// generators show them. Each texture binds its members to a class name, a variable name and a
// default written as text. The generators hold no properties of their own here and forward to
// declareHostedShaderVariables, so a property added to a texture needs no second declaration.
void MandelbrotFractalsTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MandelbrotFractalsTexture::iterations, "StrictlyPositiveInteger", "iterations", { { "default", "45" } });
    c.variable (&MandelbrotFractalsTexture::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&MandelbrotFractalsTexture::position, "Canvas2dPosition", "position", { { "default", "{x=0.95, y=0.5}" } });
    // The defaults of distortOffset (0, 0) and distortScale (1, 1) leave the plain step z² + c.
    c.variable (&MandelbrotFractalsTexture::distortOffset, "Canvas2dPosition", "distortOffset", { { "default", "{x=0.0, y=0.0}" }, { "advanced", "True" } });
    // The canvas is scaled by 1 / size, so the default shows about 3.33 units across (1 / 0.3) and
    // 2.22 units down (1 / 0.45).
    c.variable (&MandelbrotFractalsTexture::size, "Size2d(Real)", "size", { { "default", "{width=0.3, height=0.45}" } });
    c.variable (&MandelbrotFractalsTexture::distortScale, "Size2d(Real)", "distortScale", { { "default", "{width=1., height=1.}" }, { "advanced", "True" } });
}

MandelbrotFractalsTexture::MandelbrotFractalsTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The C++ type Size2d does not say what its components are, so the class is set by name; it
    // must be the same name that declareVariables gives for size and distortScale.
    size.setClass (qel::findClassByName ("Size2d(Real)"));
    distortScale.setClass (qel::findClassByName ("Size2d(Real)"));
}

double MandelbrotFractalsTexture::getLookupCost()
{
    // The cost grows with the iteration limit, not with the steps a point really takes: the
    // default of 45 gives 0.3 + 0.4 × 45 = 18.3.
    return 0.3 + 0.4 * (double) iterations.getValue();
}

void MandelbrotFractalsLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void MonjoriTexture::declareVariables (qel::DeclarationContext& c)
{
    // An infinite length gives the transport no end at which the motion would stop. The transport
    // is playback state, and its attribute keeps it out of presets.
    c.variable (&MonjoriTexture::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&MonjoriTexture::horizontalDistort, "Real", "horizontalDistort", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&MonjoriTexture::verticalDistort, "Real", "verticalDistort", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&MonjoriTexture::vortexize, "Real", "vortexize", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&MonjoriTexture::colorize, "Real", "colorize", { { "default", "0.52" }, { "advanced", "True" } });
}

MonjoriTexture::MonjoriTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void MonjoriLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("deprecated", "True");
}

void MonjoriLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

} // namespace vimor
