// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Animation/_3dLayersGeneratorAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Animation/ReferencedPC2FileNodeGeneratorAnimation.h"

#include <new>

namespace vimor
{
_3dLayersGeneratorAnimationLibrary::_3dLayersGeneratorAnimationLibrary()
{
    // One row per class, in registration order.
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<NodeGeneratorAnimation> (*this, "NodeGeneratorAnimation", "Element", { .isAbstract = true }));
    declare (qel::declareClass<PC2VertexModifier> (*this, "PC2VertexModifier", "VertexModifier"));
    declare (qel::declareClass<PC2ParticleEmitterGeometry> (*this, "PC2ParticleEmitterGeometry", "VertexModifiedGeometry"));
    declare (qel::declareClass<ReferencedPC2FileNodeGeneratorAnimation> (*this, "ReferencedPC2FileNodeGeneratorAnimation", "NodeGeneratorAnimation"));
    declare (qel::declareClass<PC2FileToReferencedNodeGenerator> (*this, "PC2FileToReferencedNodeGenerator",
                                                                  "Converter({source=PC2File, target=OwnedPointer(ReferencedPC2FileNodeGeneratorAnimation)})"));
}

_3dLayersGeneratorAnimationLibrary::~_3dLayersGeneratorAnimationLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersGeneratorAnimationLibrary::getName() const
{
    return "Animation";
}

qel::Library* create3dLayersGeneratorAnimationLibrary()
{
    return new (std::nothrow) _3dLayersGeneratorAnimationLibrary();
}

} // namespace vimor
