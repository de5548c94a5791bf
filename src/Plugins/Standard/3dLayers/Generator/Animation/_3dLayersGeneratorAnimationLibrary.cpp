// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Animation/_3dLayersGeneratorAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the classes of this library by name, each with its base or, for the converter, its
// source and target types. NodeGeneratorAnimation comes before the animation that names it as
// base, and that animation before the converter that creates it.
_3dLayersGeneratorAnimationLibrary::_3dLayersGeneratorAnimationLibrary()
{
    // One row per class, in registration order.
    qel::declareClass<NodeGeneratorAnimation> (*this, "NodeGeneratorAnimation", "Element", { .isAbstract = true });
    qel::declareClass<PC2VertexModifier> (*this, "PC2VertexModifier", "VertexModifier");
    // The shader source is attached in this row, whereas PC2VertexModifier declares its own in
    // declareAttributes.
    qel::declareClass<PC2ParticleEmitterGeometry> (*this, "PC2ParticleEmitterGeometry", "VertexModifiedGeometry", with3dLayersShaderSource ("Generator/Animation/PC2ParticleEmitterGeometry.kglsl"));
    qel::declareClass<ReferencedPC2FileNodeGeneratorAnimation> (*this, "ReferencedPC2FileNodeGeneratorAnimation", "NodeGeneratorAnimation");
    qel::declareClass<PC2FileToReferencedNodeGenerator> (*this, "PC2FileToReferencedNodeGenerator",
                                                         "Converter({source=PC2File, target=OwnedPointer(ReferencedPC2FileNodeGeneratorAnimation)})");
}

juce::String _3dLayersGeneratorAnimationLibrary::getName() const
{
    return "Animation";
}

qel::Library* create3dLayersGeneratorAnimationLibrary()
{
    // Only a failed allocation of the object gives null; an exception thrown while the constructor
    // registers classes still reaches the caller.
    return new (std::nothrow) _3dLayersGeneratorAnimationLibrary();
}

} // namespace vimor
