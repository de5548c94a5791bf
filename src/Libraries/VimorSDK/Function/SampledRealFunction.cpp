// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
void SampledRealFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "SampledRealFunction.kglsl");
}

void SampledRealFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SampledRealFunction::values, "Float32Buffer", "values");
}

SampledRealFunction::SampledRealFunction()
{
    qel::parentDeclaredMembers (*this);
}

SampledRealFunction::~SampledRealFunction()
{
    values.clear (false);
}

bool SampledRealFunction::getInputBounds (double& min, double& max)
{
    min = 0.0;
    // The upper bound is at least 1, so the input interval keeps a nonzero width with no samples
    // or a single one. Five samples give 0 to 4.
    max = std::max (getNumValues() - 1, 1);
    return true;
}

bool SampledRealFunction::evaluateScalar (double x, double& value)
{
    double derivative = 0.0;
    return evaluateScalarAndDerivative (x, value, derivative);
}

bool SampledRealFunction::evaluateScalarAndDerivative (double x, double& value, double& derivative) const
{
    const int n = getNumValues();
    // Written as a negated comparison so that NaN is rejected along with negative x. The outputs
    // are left unwritten on failure.
    if (n == 0 || ! (x >= 0.0))
        return false;
    const float* v = values.getElements();
    derivative = 0.0;
    // Handling the end here keeps v[k + 1] in range below, where k is at most n - 2. A single
    // sample takes this branch for any accepted x.
    if (x >= n - 1)
    {
        value = v[n - 1];
        return true;
    }
    const auto k = (int) x;
    // For samples 2, 6, 4 and x = 1.25, k is 1, the value is 6 + (4 - 6) * 0.25 = 5.5 and the
    // slope is -2.
    value = (float) (v[k] + (v[k + 1] - v[k]) * (float) (x - k));
    derivative = (double) (v[k + 1] - v[k]);
    return true;
}

bool SampledRealFunction::computeValueRange (double& min, double& max)
{
    return computeValueRangeBetween (0.0, getNumValues() - 1, min, max);
}

bool SampledRealFunction::computeValueRangeBetween (double a, double b, double& min, double& max) const
{
    const int n = getNumValues();
    if (n == 0 || a >= b)
        return false;
    const float* v = values.getElements();
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    // Both ends are truncated to sample numbers and included: 1.7 to 3.2 reads samples 1, 2 and 3.
    // Clamping makes numbers outside the series reread an end sample.
    for (auto i = (int) a; i <= (int) b; ++i)
    {
        const double y = v[juce::jlimit (0, n - 1, i)];
        low = std::min (low, y);
        high = std::max (high, y);
    }
    min = low;
    max = high;
    return true;
}

int SampledRealFunction::getSampleIndex (double x) const
{
    // The inner max keeps the upper limit from going below zero, so an empty series gives 0
    // although no sample exists there.
    return juce::jlimit (0, std::max (getNumValues() - 1, 0), (int) std::floor (x));
}

void SampledRealFunction::appendValue (float value, bool notify)
{
    // The count before resizing is the index of the new slot. changed() runs after the unlock,
    // when the value is already in place.
    const auto n = values.getNumElements();
    values.resize (n + 1, false);
    auto* data = static_cast<float*> (values.lockForWriting());
    data[n] = value;
    values.unlockForWriting (data);
    if (notify)
        values.changed();
}

void SampledRealFunction::clearValues()
{
    values.clear (true);
}

void SampledRealFunction::setValues (const float* samples, int count, bool notify)
{
    // A negative count must become 0 before the unsigned cast, which would otherwise turn it into
    // a huge size. With a count of 0, samples is not read.
    count = std::max (0, count);
    values.resize ((std::uint64_t) count, false);
    if (count > 0)
    {
        auto* data = static_cast<float*> (values.lockForWriting());
        std::copy (samples, samples + count, data);
        values.unlockForWriting (data);
    }
    if (notify)
        values.changed();
}

float SampledRealFunction::getValue (int i) const noexcept
{
    if (i < 0 || i >= getNumValues())
        return 0.0f;
    return values.getElements()[i];
}

} // namespace vimor
