// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/SyncSpeed.h"

namespace vimor
{
void SyncSpeed::addValues (qel::EnumerationClass& cls)
{
    // The identifiers are written in files, "oneOverThiryTwo" included.
    static const char* const names[] = { "oneOverSixtyFour", "oneOverThiryTwo", "oneOverSixteen", "oneOverEight", "oneOverFour", "oneOverTwo", "one",
                                         "two", "four", "eight", "sixteen", "thirtyTwo", "infinite" };
    // Both arrays are indexed by the enumerator's number, so index 3 pairs "oneOverEight" with "1
    // / 8". A new speed needs an entry at the same place in names, labels and the enum, with
    // infinite kept last to end the loop.
    static const char* const labels[] = { "1 / 64", "1 / 32", "1 / 16", "1 / 8", "1 / 4", "1 / 2", "1", "2", "4", "8", "16", "32", "+oo" };
    for (int i = 0; i <= infinite; ++i)
        cls.addValueWithLabels ({ names[i], i, { { "us-en", labels[i] } } });
}

} // namespace vimor
