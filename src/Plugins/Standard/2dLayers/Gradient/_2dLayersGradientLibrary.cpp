// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Gradient/_2dLayersGradientLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Gradient/Gradient2d.h"
#include "Plugins/Standard/2dLayers/Gradient/Noise2dGradient.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the gradient kinds with the framework while the library is constructed, pairing each
// class with the shader file that computes it. The abstract Gradient2d comes first because each
// other row names it as its base. The rows repeat the attributes set by the classes'
// declareAttributes methods, so both places have to change together.
_2dLayersGradientLibrary::_2dLayersGradientLibrary()
{
    qel::declareClass<Gradient2d> (*this, "Gradient2d", "Element", with2dLayersShaderSource ("Gradient/Gradient2d.kglsl", { .isAbstract = true, .attributes = { { "nameForFriendlyNames", "\"2dGradient\"" } } }));
    qel::declareClass<Linear2dGradient> (*this, "Linear2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Linear2dGradient.kglsl", { .attributes = { { "canHavePresets", "False" } } }));
    qel::declareClass<Circular2dGradient> (*this, "Circular2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Circular2dGradient.kglsl", { .attributes = { { "canHavePresets", "False" } } }));
    qel::declareClass<Radial2dGradient> (*this, "Radial2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Radial2dGradient.kglsl", { .attributes = { { "canHavePresets", "False" } } }));
    qel::declareClass<Star2dGradient> (*this, "Star2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Star2dGradient.kglsl", { .attributes = { { "canHavePresets", "False" } } }));
    qel::declareClass<Box2dGradient> (*this, "Box2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Box2dGradient.kglsl", { .attributes = { { "canHavePresets", "False" } } }));
    // The noise gradient is the only concrete kind here that does not switch presets off; it is
    // also the one with settings to store.
    qel::declareClass<Noise2dGradient> (*this, "Noise2dGradient", "Gradient2d", with2dLayersShaderSource ("Gradient/Noise2dGradient.kglsl"));
}

juce::String _2dLayersGradientLibrary::getName() const
{
    return "Gradient";
}

qel::Library* create2dLayersGradientLibrary()
{
    // Just a failed allocation of the library object gives null; otherwise the classes are already
    // declared when the pointer is returned.
    return new (std::nothrow) _2dLayersGradientLibrary();
}

} // namespace vimor
