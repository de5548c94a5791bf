// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/SampledRealFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <algorithm>
#include <cstring>

namespace vimor
{
void SampledRealFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SampledRealFunction::values, "Float32Buffer", "values");
}

SampledRealFunction::SampledRealFunction()
{
    values.setParent (this);
}

// A negative count is treated as 0. In that case samples is never read, so it may be null.
void SampledRealFunction::setValues (const float* samples, int count, bool notify)
{
    count = std::max (0, count);
    values.resize ((std::uint64_t) count, false);
    if (count > 0)
    {
        auto* data = values.lockForReadWrite();
        std::memcpy (data, samples, (size_t) count * sizeof (float));
        values.unlockForReadWrite (data);
    }
    // The notification comes after the unlock, so whoever reacts to it finds the new samples
    // already written.
    if (notify)
        values.changed();
}

void SampledRealFunction::clear (bool notify)
{
    values.clear (notify);
}

void SampledRealFunction::append (float value, bool notify)
{
    // The old count is taken before the resize because it is the index of the new sample: with 3
    // samples the buffer grows to 4 and data[3] is written.
    const auto count = values.getNumElements();
    values.resize (count + 1, false);
    auto* data = static_cast<float*> (values.lockForReadWrite());
    data[count] = value;
    values.unlockForReadWrite (data);
    if (notify)
        values.changed();
}

float SampledRealFunction::getValue (int i) const noexcept
{
    // The sign is tested before the cast to unsigned. With 3 samples, index 2 is the last one
    // read, and -1 and 3 both give 0.
    if (i < 0 || (std::uint64_t) i >= values.getNumElements())
        return 0.0f;
    return values.getElements()[i];
}

} // namespace vimor
