// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
class ObjectImporter;
}

namespace vimor
{
class Size2d;

/** Declares the octave noise's variables of a noise texture T (the generator's and the mask's):
    function, seed, scale, offset, transport, fractalize, octaves, frequencyMultiplier and
    absolute, in this order, with their defaults. */
template <class T>
void declareNoiseVariables (qel::DeclarationContext& c)
{
    c.variable (&T::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    c.variable (&T::seed, "Seed", "seed");
    c.variable (&T::scale, "Size2d(PositivePixels)", "scale", { { "default", "{width=100.0, height=100.0, linked=True}" }, { "minimum", "1.0" } });
    c.variable (&T::offset, "Canvas2dPosition", "offset", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&T::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    c.variable (&T::fractalize, "Percentage", "fractalize", { { "default", "1." }, { "advanced", "True" } });
    c.variable (&T::octaves, "StrictlyPositiveInteger", "octaves", { { "inlinedAt", "1.0" } });
    c.variable (&T::frequencyMultiplier, "Percentage", "frequencyMultiplier", { { "default", "0.5" }, { "advanced", "True" } });
    c.variable (&T::absolute, "Boolean", "absolute");
}

/** A version-0 State's scale before it is read: 5 % of the resolution of the canvas owner lies in
    (the old default); nothing without a canvas. */
void setVersion0NoiseScale (Size2d& scale, qel::Object& owner);

/** Reads a version-0 State's scale, a fraction of half the canvas of class
    Size2d(oldComponentClass), into scale, in pixels of the canvas owner lies in. False when the
    State does not import. */
bool loadVersion0NoiseScale (qel::ObjectImporter& importer, Size2d& scale, qel::Object& owner, const char* oldComponentClass);

} // namespace vimor
