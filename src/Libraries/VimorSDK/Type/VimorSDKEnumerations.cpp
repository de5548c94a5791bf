// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"

namespace vimor
{
// Registers the values of three enumerations, pairing a text name with each enumerator. The text
// need not match the C++ name: andOperator is registered as "AND", and artNet carries the separate
// label "Art-Net".
void FitMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("fitInside", fitInside);
    cls.addValue ("fitOutside", fitOutside);
    cls.addValue ("pixelPerfect", pixelPerfect);
    cls.addValue ("stretch", stretch);
}

void LogicalOperator::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("AND", andOperator);
    cls.addValue ("OR", orOperator);
}

void UniverseUnit::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "artNet", artNet, { { "us-en", "Art-Net" } } });
    cls.addValueWithLabels ({ "sAcn", sAcn, { { "us-en", "sACN" } } });
    cls.addValue ("none", none);
}

} // namespace vimor
