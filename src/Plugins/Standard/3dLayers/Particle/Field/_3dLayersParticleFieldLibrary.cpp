// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/Field/_3dLayersParticleFieldLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Particle/Field/AttractorField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/FrictionField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GravityField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LayerBasedField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/NormalMapLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/VortexField.h"

#include <new>

namespace vimor
{
_3dLayersParticleFieldLibrary::_3dLayersParticleFieldLibrary()
{
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    // Rows in this order: ShaderField, DummyField, GroupField, ReferenceField,
    declare (qel::declareClass<GravityField> (*this, "GravityField", "Field"));
    declare (qel::declareClass<FrictionField> (*this, "FrictionField", "Field"));
    declare (qel::declareClass<AttractorField> (*this, "AttractorField", "Field"));
    declare (qel::declareClass<VortexField> (*this, "VortexField", "Field"));
    // then TurbulenceField,
    declare (qel::declareClass<LayerBasedField> (*this, "LayerBasedField", "Field", { .isAbstract = true }));
    declare (qel::declareClass<IntensityLayerField> (*this, "IntensityLayerField", "LayerBasedField"));
    declare (qel::declareClass<NormalMapLayerField> (*this, "NormalMapLayerField", "LayerBasedField"));
    // then LorenzAttractorField, PeterDeJongAttractorField, CliffordAttractorField.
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
