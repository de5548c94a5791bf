// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/_3dLayersParticleFieldLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Particle/Field/AttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/CliffordAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/DummyField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/FrictionField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GravityField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LayerBasedField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LorenzAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/NormalMapLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/PeterDeJongAttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/TurbulenceField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/VortexField.h"

#include <new>

namespace vimor
{
_3dLayersParticleFieldLibrary::_3dLayersParticleFieldLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ShaderField> (*this, "ShaderField", "Field"));
    declare (qel::declareClass<DummyField> (*this, "DummyField", "Field"));
    declare (qel::declareClass<GroupField> (*this, "GroupField", "Field"));
    declare (qel::declareClass<ReferenceField> (*this, "ReferenceField", "Field"));
    declare (qel::declareClass<GravityField> (*this, "GravityField", "Field"));
    declare (qel::declareClass<FrictionField> (*this, "FrictionField", "Field"));
    declare (qel::declareClass<AttractorField> (*this, "AttractorField", "Field"));
    declare (qel::declareClass<VortexField> (*this, "VortexField", "Field"));
    declare (qel::declareClass<TurbulenceField> (*this, "TurbulenceField", "Field"));
    declare (qel::declareClass<LayerBasedField> (*this, "LayerBasedField", "Field", { .isAbstract = true }));
    declare (qel::declareClass<IntensityLayerField> (*this, "IntensityLayerField", "LayerBasedField"));
    declare (qel::declareClass<NormalMapLayerField> (*this, "NormalMapLayerField", "LayerBasedField"));
    declare (qel::declareClass<LorenzAttractorField> (*this, "LorenzAttractorField", "Field"));
    declare (qel::declareClass<PeterDeJongAttractorField> (*this, "PeterDeJongAttractorField", "Field"));
    declare (qel::declareClass<CliffordAttractorField> (*this, "CliffordAttractorField", "Field"));
}

_3dLayersParticleFieldLibrary::~_3dLayersParticleFieldLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
}

juce::String _3dLayersParticleFieldLibrary::getName() const
{
    return "Field";
}

qel::Library* create3dLayersParticleFieldLibrary()
{
    return new (std::nothrow) _3dLayersParticleFieldLibrary();
}

} // namespace vimor
