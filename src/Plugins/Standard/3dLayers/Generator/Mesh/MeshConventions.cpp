// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Type/Interval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vimor
{
// Refuses vertex counts above maxMeshVertices with an error report, and turns an interval's
// fractions into a half-open index range within 0 to n.
bool isWithinMeshVertexBound (double count)
{
    if (count <= (double) maxMeshVertices)
        return true;
    char text[64];
    std::snprintf (text, sizeof (text), "%.0f", count);
    qel::getExecutionContext()->error ("Too many vertices: " + juce::String (text));
    return false;
}

std::pair<std::int64_t, std::int64_t> sliceRange (std::int64_t n, const Interval& slice)
{
    auto bound = [n] (double fraction) {
        const double value = (double) n * fraction;
        // Written as a negation so that NaN also gives 0. The limit to n is applied in double
        // first, keeping the cast in range; 51 * 0.5 truncates to 25.
        if (! (value > 0.0))
            return std::int64_t (0);
        return std::min (n, (std::int64_t) std::min (value, (double) n));
    };
    return { bound (slice.getBegin()), bound (slice.getEnd()) };
}

} // namespace vimor
