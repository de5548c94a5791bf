// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system every benchmark starts from.
#pragma once

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Value/QelAtomicLibrary.h"

namespace benchSupport
{
/** Initialises the class system with the Atomic library under "Qel" and returns the top library. */
inline qel::TopLevelLibrary& initializeClassSystemWithAtomicLibrary()
{
    auto& top = qel::initializeClassSystem();
    auto* qelLibrary = top.findChildLibrary ("Qel");
    if (qelLibrary->findChildLibrary ("Atomic") == nullptr)
    {
        auto* atomic = qel::createQelAtomicLibrary();
        qelLibrary->addChildLibrary (atomic);
        atomic->initialize();
    }
    return top;
}

} // namespace benchSupport
