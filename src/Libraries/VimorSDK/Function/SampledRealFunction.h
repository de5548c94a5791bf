// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/VimorSDK/Function/Function.h"

namespace vimor
{
/**
    A series of floats indexed by sample number, grown one value at a time: frame-rate and cost
    histories. Evaluation interpolates linearly between samples k and k + 1 (k = trunc(x)), holds
    the last value from n − 1 on and has no value below 0.

    @code
    SampledRealFunction history;
    history.appendValue (60.0f, false);
    history.appendValue (58.0f, true);
    double y;
    history.evaluateScalar (0.5, y);   // 59
    @endcode
*/
class SampledRealFunction : public ScalarFunction
{
    QEL_OBJECT (SampledRealFunction, ScalarFunction)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares values. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No values; input PositiveInteger, output Real once its class is known. */
    SampledRealFunction();
    /** Empties the values. */
    ~SampledRealFunction() override;

    /** (0, max(n − 1, 1)); always true. */
    bool getInputBounds (double& min, double& max) override;
    /** The interpolated value; false without values or for x < 0. */
    bool evaluateScalar (double x, double& value) override;
    /** computeValueRangeBetween (0, n − 1). */
    bool computeValueRange (double& min, double& max) override;

    /** The value at x and the slope there (0 from the last sample on). */
    bool evaluateScalarAndDerivative (double x, double& value, double& derivative) const;
    /** Smallest and largest of the samples trunc(a) to trunc(b), each clamped; false without
        values or when a ≥ b. */
    bool computeValueRangeBetween (double a, double b, double& min, double& max) const;
    /** floor(x) clamped to [0, n − 1]. */
    int getSampleIndex (double x) const;
    /** Appends a value; notifies when asked. */
    void appendValue (float value, bool notify);
    /** Empties the values, notifying. */
    void clearValues();
    /** Replaces the values with count samples (none when count is not positive). */
    void setValues (const float* samples, int count, bool notify);
    /** Value i; 0 outside the values. */
    float getValue (int i) const noexcept;
    /** The number of values. */
    int getNumValues() const noexcept { return (int) values.getNumElements(); }

    /** The samples. */
    qel::Float32Buffer values;
};

} // namespace vimor
