// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/VideoProjectorLuminance.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the three light settings under their saved names and turns the contrast fraction into
// one float. The defaults stand here as text and again as member initialisers in the class, so
// change both together.
void VideoProjectorLuminance::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoProjectorLuminance::intensity, "LuminousPower", "intensity", { { "default", "5000" } });
    c.variable (&VideoProjectorLuminance::intensityMultiplier, "PositiveReal", "intensityMultiplier", { { "default", "1.0" }, { "advanced", "True" } });
    c.variable (&VideoProjectorLuminance::contrast, "Rational", "contrast", { { "default", "{p=500,q=1}" }, { "advanced", "True" } });
}

VideoProjectorLuminance::VideoProjectorLuminance()
{
    qel::parentDeclaredMembers (*this);
}

bool VideoProjectorLuminance::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without reading anything drops the saved value and keeps the name from the
    // base class.
    if (name == "gamma")
        return true;
    return qel::Object::loadVariable (importer, name);
}

float VideoProjectorLuminance::getContrast() const noexcept
{
    // The numerator is cast before dividing, so 3/2 gives 1.5 and not the integer 1.
    const int q = contrast.getDenominator();
    return q == 0 ? 0.0f : (float) contrast.getNumerator() / (float) q;
}

} // namespace vimor
