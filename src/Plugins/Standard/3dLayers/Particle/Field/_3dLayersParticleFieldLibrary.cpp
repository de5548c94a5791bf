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
    qel::declareClass<ShaderField> (*this, "ShaderField", "Field");
    qel::declareClass<DummyField> (*this, "DummyField", "Field");
    qel::declareClass<GroupField> (*this, "GroupField", "Field");
    qel::declareClass<ReferenceField> (*this, "ReferenceField", "Field");
    qel::declareClass<GravityField> (*this, "GravityField", "Field");
    qel::declareClass<FrictionField> (*this, "FrictionField", "Field");
    qel::declareClass<AttractorField> (*this, "AttractorField", "Field");
    qel::declareClass<VortexField> (*this, "VortexField", "Field");
    qel::declareClass<TurbulenceField> (*this, "TurbulenceField", "Field");
    qel::declareClass<LayerBasedField> (*this, "LayerBasedField", "Field", { .isAbstract = true });
    qel::declareClass<IntensityLayerField> (*this, "IntensityLayerField", "LayerBasedField");
    qel::declareClass<NormalMapLayerField> (*this, "NormalMapLayerField", "LayerBasedField");
    qel::declareClass<LorenzAttractorField> (*this, "LorenzAttractorField", "Field");
    qel::declareClass<PeterDeJongAttractorField> (*this, "PeterDeJongAttractorField", "Field");
    qel::declareClass<CliffordAttractorField> (*this, "CliffordAttractorField", "Field");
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
