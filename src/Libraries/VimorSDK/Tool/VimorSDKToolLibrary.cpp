// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/VimorSDKToolLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"
#include "Libraries/VimorSDK/Tool/Animation/VimorSDKAnimationLibrary.h"
#include "Libraries/VimorSDK/Tool/Bank.h"

namespace vimor
{
VimorSDKToolLibrary::VimorSDKToolLibrary()
{
    qel::declareClass<Bank> (*this, "Bank", "Tool", { .isAbstract = true });
    qel::declareClass<NoiseFunction> (*this, "NoiseFunction", "Element", { .isAbstract = true });
    addChildLibrary (new VimorSDKToolFunctionLibrary());
    addChildLibrary (new VimorSDKAnimationLibrary());
}

VimorSDKToolLibrary::~VimorSDKToolLibrary()
{
    removeChildLibrary ("Animation");
    removeChildLibrary ("Function");
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKToolLibrary::getName() const
{
    return "Tool";
}

} // namespace vimor
