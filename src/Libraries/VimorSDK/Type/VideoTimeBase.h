// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Rational.h"

namespace vimor
{
/**
    A frame rate as a fraction, with the standard video rates named.

    @code
    vimor::VideoTimeBase ntsc (30000, 1001);
    ntsc.getLabel();   // "29.97 fps (NTSC)"
    @endcode
*/
class VideoTimeBase : public qel::Rational
{
    QEL_OBJECT (VideoTimeBase, qel::Rational)

public:
    /** 0/1. */
    VideoTimeBase() : VideoTimeBase (0, 1) {}
    /** The fraction as given, not reduced. */
    VideoTimeBase (int numerator, int denominator) : Rational (staticMetaClass, numerator, denominator) {}
    /** The value of another rational. */
    explicit VideoTimeBase (const qel::Rational& other);

    /** A standard rate's name and description ("29.97 fps (NTSC)", "50 fps"); else "<n> Hz" for a
        whole rate of 1024 or more; else the rate with two decimals and " fps". */
    juce::String getLabel() const;
};

} // namespace vimor
