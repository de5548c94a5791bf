// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/StandardEnumerations.h"

namespace qel
{
// Registers the element names of three enumerations, pairing each text with its constant in
// ascending order from 0, so position and number agree.
void Justification::addValues (EnumerationClass& cls)
{
    cls.addValue ("centred", centred);
    cls.addValue ("centredLeft", centredLeft);
    cls.addValue ("centredRight", centredRight);
    cls.addValue ("topLeft", topLeft);
    cls.addValue ("centredTop", centredTop);
    cls.addValue ("topRight", topRight);
    cls.addValue ("bottomLeft", bottomLeft);
    cls.addValue ("centredBottom", centredBottom);
    cls.addValue ("bottomRight", bottomRight);
}

void FrameSidesLink::addValues (EnumerationClass& cls)
{
    cls.addValue ("none", none);
    cls.addValue ("leftRight", leftRight);
    cls.addValue ("topBottom", topBottom);
    // Equals leftRight | topBottom (1 | 2 = 3), but all is 4, so these values cannot be tested as
    // bit flags.
    cls.addValue ("leftRightAndTopBottom", leftRightAndTopBottom);
    cls.addValue ("all", all);
}

void Orientation::addValues (EnumerationClass& cls)
{
    cls.addValue ("vertical", vertical);
    cls.addValue ("horizontal", horizontal);
}

} // namespace qel
