// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ConcreteGraphicsEnvironment.h"

namespace kedid
{
ConcreteGraphicsEnvironment::~ConcreteGraphicsEnvironment() = default;
} // namespace kedid
