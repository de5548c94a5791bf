// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <new>

namespace vimor
{
_2dLayersGeneratorLibrary::_2dLayersGeneratorLibrary()
{
    // The declaration order is fixed; rows of later generator families go in at their places.
    declareImageLayerGeneratorClasses (*this);
}

_2dLayersGeneratorLibrary::~_2dLayersGeneratorLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _2dLayersGeneratorLibrary::getName() const
{
    return "Generator";
}

qel::Library* create2dLayersGeneratorLibrary()
{
    return new (std::nothrow) _2dLayersGeneratorLibrary();
}

} // namespace vimor
