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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<GeometryPositionSampler> (*this, "GeometryPositionSampler", "PositionSampler"));
    declare (qel::declareClass<PointPositionSampler> (*this, "PointPositionSampler", "PositionSampler"));
    declare (qel::declareClass<LinePositionSampler> (*this, "LinePositionSampler", "PositionSampler"));
    declare (qel::declareClass<PlanePositionSampler> (*this, "PlanePositionSampler", "PositionSampler"));
    declare (qel::declareClass<BoxPositionSampler> (*this, "BoxPositionSampler", "PositionSampler"));
    declare (qel::declareClass<SpherePositionSampler> (*this, "SpherePositionSampler", "PositionSampler"));
    declare (qel::declareClass<CylinderPositionSampler> (*this, "CylinderPositionSampler", "PositionSampler"));
    declare (qel::declareClass<DirectionSampler> (*this, "DirectionSampler", "AnnotatedElement", abstract));
    declare (qel::declareClass<RandomDirectionSampler> (*this, "RandomDirectionSampler", "DirectionSampler"));
    declare (qel::declareEnumeration<TargetDirectionSamplerMode> (*this, "TargetDirectionSamplerMode"));
    declare (qel::declareClass<TargetDirectionSampler> (*this, "TargetDirectionSampler", "DirectionSampler"));
    declare (qel::declareClass<NormalDirectionSampler> (*this, "NormalDirectionSampler", "DirectionSampler"));
    declare (qel::declareClass<ParallelDirectionSampler> (*this, "ParallelDirectionSampler", "DirectionSampler"));
}

_3dLayersSamplerLibrary::~_3dLayersSamplerLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
