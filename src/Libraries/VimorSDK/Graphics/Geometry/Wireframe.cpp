// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"

namespace vimor
{
// Registers the three line choices, each under its code name with a US English label, for the
// parametric grids to choose from.
void Wireframe::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "all", all, { { "us-en", "All" } } });
    cls.addValueWithLabels ({ "onlyOnU", onlyOnU, { { "us-en", "Only on U" } } });
    cls.addValueWithLabels ({ "onlyOnV", onlyOnV, { { "us-en", "Only on V" } } });
}

} // namespace vimor
