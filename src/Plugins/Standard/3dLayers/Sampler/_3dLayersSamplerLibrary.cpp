// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Sampler/_3dLayersSamplerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Sampler/DirectionSamplers.h"
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include <new>

namespace vimor
{
_3dLayersSamplerLibrary::_3dLayersSamplerLibrary()
{
    // One row per class, in registration order.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<GeometryPositionSampler> (*this, "GeometryPositionSampler", "PositionSampler");
    qel::declareClass<PointPositionSampler> (*this, "PointPositionSampler", "PositionSampler");
    qel::declareClass<LinePositionSampler> (*this, "LinePositionSampler", "PositionSampler");
    qel::declareClass<PlanePositionSampler> (*this, "PlanePositionSampler", "PositionSampler");
    qel::declareClass<BoxPositionSampler> (*this, "BoxPositionSampler", "PositionSampler");
    qel::declareClass<SpherePositionSampler> (*this, "SpherePositionSampler", "PositionSampler");
    qel::declareClass<CylinderPositionSampler> (*this, "CylinderPositionSampler", "PositionSampler");
    qel::declareClass<DirectionSampler> (*this, "DirectionSampler", "AnnotatedElement", abstract);
    qel::declareClass<RandomDirectionSampler> (*this, "RandomDirectionSampler", "DirectionSampler");
    qel::declareEnumeration<TargetDirectionSamplerMode> (*this, "TargetDirectionSamplerMode");
    qel::declareClass<TargetDirectionSampler> (*this, "TargetDirectionSampler", "DirectionSampler");
    qel::declareClass<NormalDirectionSampler> (*this, "NormalDirectionSampler", "DirectionSampler");
    qel::declareClass<ParallelDirectionSampler> (*this, "ParallelDirectionSampler", "DirectionSampler");
}

juce::String _3dLayersSamplerLibrary::getName() const
{
    return "Sampler";
}

qel::Library* create3dLayersSamplerLibrary()
{
    return new (std::nothrow) _3dLayersSamplerLibrary();
}

} // namespace vimor
