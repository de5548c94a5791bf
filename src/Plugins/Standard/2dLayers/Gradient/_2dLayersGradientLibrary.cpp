// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Gradient/_2dLayersGradientLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <new>

namespace vimor
{
_2dLayersGradientLibrary::_2dLayersGradientLibrary()
{
}

_2dLayersGradientLibrary::~_2dLayersGradientLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _2dLayersGradientLibrary::getName() const
{
    return "Gradient";
}

qel::Library* create2dLayersGradientLibrary()
{
    return new (std::nothrow) _2dLayersGradientLibrary();
}

} // namespace vimor
