// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"

namespace vimor
{
/**
    A real function over the indices of a buffer of single-precision samples: the engine and the
    frame information publish their duration histories in it.

    This is the engine's minimal form of the class: a value buffer with the operations the engine
    uses. The function library's full class replaces this pair of files and its registration.

    @code
    curve.setValues (history.data(), (int) history.size(), true);
    @endcode
*/
class SampledRealFunction : public qel::Object
{
    QEL_OBJECT (SampledRealFunction, qel::Object)

public:
    /** Declares values. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No samples. */
    SampledRealFunction();

    /** Replaces the samples with count values (none when count is not positive). */
    void setValues (const float* samples, int count, bool notify);
    /** Removes every sample. */
    void clear (bool notify);
    /** Appends one sample. */
    void append (float value, bool notify);
    /** The number of samples. */
    int getNumValues() const noexcept { return (int) values.getNumElements(); }
    /** Sample i (0 outside the samples). */
    float getValue (int i) const noexcept;

    /** The samples. */
    qel::Float32Buffer values;
};

} // namespace vimor
