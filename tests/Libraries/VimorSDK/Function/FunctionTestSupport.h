// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The function library on its own (under "VimorSDK", without the rest of the tool library) with
// the element classes it builds on.
#pragma once

#include "../Element/ElementTestSupport.h"

#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"

namespace functionTestSupport
{
/** Adds the function library under "VimorSDK" unless a function library is loaded. */
inline void ensureFunctionLibrary()
{
    if (qel::findClassByName ("Function") != nullptr)
        return;
    auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK");
    auto* functions = new vimor::VimorSDKToolFunctionLibrary();
    sdk->addChildLibrary (functions);
    functions->initialize(); // only the top-level library initialises what it is given
}

/** Removes the stand-alone function library, before the tool library brings its own. */
inline void removeStandaloneFunctionLibrary()
{
    if (auto* sdk = qel::getTopLevelLibrary().findChildLibrary ("VimorSDK"))
        sdk->removeChildLibrary ("Function");
}

/** The element classes with the function library. */
inline void ensureFunctionClasses()
{
    elementTestSupport::ensureElementClasses();
    ensureFunctionLibrary();
}
} // namespace functionTestSupport
