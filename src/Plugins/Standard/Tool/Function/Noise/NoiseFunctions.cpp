// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"

namespace vimor
{
// Supplies the quality names, variables and editing rule shared by the cellular noises; no noise
// value is computed here.
void VoronoiNoiseQuality::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "noise3DFast", noise3DFast, { { "us-en", "3D Noise Fast" } } });
    cls.addValueWithLabels ({ "noise3DHQ", noise3DHQ, { { "us-en", "3D Noise HQ" } } });
    cls.addValueWithLabels ({ "noise4D", noise4D, { { "us-en", "4D Noise" } } });
}

void VoronoiNoiseFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VoronoiNoiseFunction::quality, "VoronoiNoiseQuality", "quality", { { "default", "\"noise3DHQ\"" } });
    c.variable (&VoronoiNoiseFunction::jitter, "Percentage", "jitter", { { "default", "1.0" } });
    c.variable (&VoronoiNoiseFunction::animationDirection, "Direction3d", "animationDirection", { { "default", "{theta=0.0, phi=0.0}" } });
}

VoronoiNoiseFunction::VoronoiNoiseFunction()
{
    // Matches the default declared for jitter; quality gets its own from the VoronoiNoiseQuality
    // constructor, so a changed default must be changed in both places.
    jitter.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

bool VoronoiNoiseFunction::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The base class is asked for every variable, so it can declare its own dependencies before
    // the special case.
    const bool base = NoiseFunction::isVariableEditable (variable, declarator);
    if (variable != &animationDirection)
        return base;
    // Declared before the answer is formed, so the dependency on quality is recorded even when the
    // result is false.
    declarator.declareDependency (const_cast<VoronoiNoiseQuality*> (&quality));
    return base && quality.get() != VoronoiNoiseQuality::noise4D;
}

} // namespace vimor
