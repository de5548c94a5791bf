// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Gradient/_2dLayersGradientLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"

#include <new>

namespace vimor
{
_2dLayersGradientLibrary::_2dLayersGradientLibrary()
{
    qel::declareClass<Gradient2d> (*this, "Gradient2d", "Element", { .isAbstract = true });
    qel::declareClass<Linear2dGradient> (*this, "Linear2dGradient", "Gradient2d");
    qel::declareClass<Circular2dGradient> (*this, "Circular2dGradient", "Gradient2d");
    qel::declareClass<Radial2dGradient> (*this, "Radial2dGradient", "Gradient2d");
    qel::declareClass<Star2dGradient> (*this, "Star2dGradient", "Gradient2d");
    qel::declareClass<Box2dGradient> (*this, "Box2dGradient", "Gradient2d");
    qel::declareClass<Noise2dGradient> (*this, "Noise2dGradient", "Gradient2d");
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
