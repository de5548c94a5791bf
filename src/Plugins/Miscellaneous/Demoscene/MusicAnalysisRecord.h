// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
/** The analysis of 1/60 s of music: key amplitudes of both channels and the bass and noise values
    derived from them. All fields are zero until the analysis writes them. */
struct MusicAnalysisRecord
{
    /** The number of piano keys analysed, A0 first. */
    static constexpr int numKeys = 88;

    /** Amplitude of the first channel at each key. */
    float leftAmplitudes[numKeys] {};
    /** Amplitude of the second channel at each key. */
    float rightAmplitudes[numKeys] {};
    /** Largest of 0 and the left amplitudes of keys 0 to 25. */
    float bassBrutLeft = 0.0f;
    /** Largest of 0 and the right amplitudes of keys 0 to 25. */
    float bassBrutRight = 0.0f;
    /** Noise level of the left channel's new samples. */
    float noiseBrutLeft = 0.0f;
    /** Noise level of the right channel's new samples. */
    float noiseBrutRight = 0.0f;
    /** Smallest bassBrutLeft of the statistics window. */
    float bassWindowMinimum = 0.0f;
    /** The fourth smallest bassBrutLeft of the statistics window (the largest when fewer). */
    float bassWindowLow = 0.0f;
    /** Largest bassBrutLeft of the statistics window. */
    float bassWindowMaximum = 0.0f;
    /** Mean of bassWindowMinimum over the averaging window. */
    float bassL11A11 = 0.0f;
    /** Mean of bassWindowLow over the averaging window. */
    float bassM11A11 = 0.0f;
    /** Mean of bassWindowMaximum over the averaging window. */
    float bassH11A11 = 0.0f;
    /** Running sum of bassBrutLeft up to this record. */
    double bassIntegratedLeft = 0.0;
    /** Running sum of bassBrutRight up to this record. */
    double bassIntegratedRight = 0.0;
    /** Running sum of noiseBrutLeft up to this record. */
    double noiseIntegratedLeft = 0.0;
    /** Running sum of noiseBrutRight up to this record. */
    double noiseIntegratedRight = 0.0;
    /** Number of beats found from the start up to this record. */
    double beatCounter = 0.0;
};

} // namespace vimor
