// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
/**
    How much light a video projector sends: its luminous power, a multiplier on it, and the
    contrast between its white and its black.

    @code
    projector.luminance.intensity.setValue (8000.0);   // lumens
    @endcode
*/
class VideoProjectorLuminance : public qel::Object
{
    QEL_OBJECT (VideoProjectorLuminance, qel::Object)

public:
    /** Declares intensity, intensityMultiplier and contrast. */
    static void declareVariables (qel::DeclarationContext& c);
    /** 5000 lm, multiplier 1, contrast 500:1. */
    VideoProjectorLuminance();

    /** Skips the older "gamma". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The contrast p / q in single precision; 0 when q is 0. */
    float getContrast() const noexcept;

    /** The luminous power in lumens. */
    qel::LuminousPower intensity { 5000.0 };
    /** A factor on the luminous power. */
    qel::PositiveReal intensityMultiplier { 1.0 };
    /** White over black. */
    qel::Rational contrast { 500, 1 };
};

} // namespace vimor
