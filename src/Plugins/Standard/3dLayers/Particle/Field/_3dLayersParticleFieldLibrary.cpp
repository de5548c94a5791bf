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
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Fills the library with the particle field classes as it is constructed. Each declaration ties a
// C++ type to its class name and its parent's name, and nearly all add a shader source and
// attributes. Parents are given by name, and LayerBasedField is declared before the two classes
// that name it as theirs. A new field kind needs its header included above and a declaration here.
_3dLayersParticleFieldLibrary::_3dLayersParticleFieldLibrary()
{
    // The shader path repeats the class name under Particle/Field, here and in the other
    // declarations that give one, so renaming a shader file means changing its path here as well.
    qel::declareClass<ShaderField> (*this, "ShaderField", "Field", with3dLayersShaderSource ("Particle/Field/ShaderField.kglsl"));
    qel::declareClass<DummyField> (*this, "DummyField", "Field", with3dLayersShaderSource ("Particle/Field/DummyField.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<GroupField> (*this, "GroupField", "Field", with3dLayersShaderSource ("Particle/Field/GroupField.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    // Besides being hidden from interactive creation like the dummy and the group, a reference
    // also declares that it cannot share references.
    qel::declareClass<ReferenceField> (*this, "ReferenceField", "Field", with3dLayersShaderSource ("Particle/Field/ReferenceField.kglsl", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "False" } } }));
    qel::declareClass<GravityField> (*this, "GravityField", "Field", with3dLayersShaderSource ("Particle/Field/GravityField.kglsl"));
    qel::declareClass<FrictionField> (*this, "FrictionField", "Field", with3dLayersShaderSource ("Particle/Field/FrictionField.kglsl"));
    qel::declareClass<AttractorField> (*this, "AttractorField", "Field", with3dLayersShaderSource ("Particle/Field/AttractorField.kglsl"));
    qel::declareClass<VortexField> (*this, "VortexField", "Field", with3dLayersShaderSource ("Particle/Field/VortexField.kglsl"));
    qel::declareClass<TurbulenceField> (*this, "TurbulenceField", "Field", with3dLayersShaderSource ("Particle/Field/TurbulenceField.kglsl"));
    // Abstract: it holds the projection and strengths common to the layer fields, and only the
    // concrete kinds below are meant to be created.
    qel::declareClass<LayerBasedField> (*this, "LayerBasedField", "Field", with3dLayersShaderSource ("Particle/Field/LayerBasedField.kglsl", { .isAbstract = true }));
    // The one declaration without a shader source of its own; the normal map kind below names its
    // own file.
    qel::declareClass<IntensityLayerField> (*this, "IntensityLayerField", "LayerBasedField");
    qel::declareClass<NormalMapLayerField> (*this, "NormalMapLayerField", "LayerBasedField", with3dLayersShaderSource ("Particle/Field/NormalMapLayerField.kglsl"));
    qel::declareClass<LorenzAttractorField> (*this, "LorenzAttractorField", "Field", with3dLayersShaderSource ("Particle/Field/LorenzAttractorField.kglsl"));
    // The class stays declared, so its name can still be found, and the deprecation is carried as
    // attributes. The inner quotes belong to the message's value, which is a string literal,
    // unlike the bare True.
    qel::declareClass<PeterDeJongAttractorField> (*this, "PeterDeJongAttractorField", "Field", with3dLayersShaderSource ("Particle/Field/PeterDeJongAttractorField.kglsl", { .attributes = { { "deprecated", "True" }, { "deprecationMessage", "\"Use Lorenz field instead\"" } } }));
    qel::declareClass<CliffordAttractorField> (*this, "CliffordAttractorField", "Field", with3dLayersShaderSource ("Particle/Field/CliffordAttractorField.kglsl", { .attributes = { { "deprecated", "True" }, { "deprecationMessage", "\"Use Lorenz field instead\"" } } }));
}

juce::String _3dLayersParticleFieldLibrary::getName() const
{
    // The same word as the parent class name in the declarations above, but a separate string:
    // changing one does not change the other.
    return "Field";
}

qel::Library* create3dLayersParticleFieldLibrary()
{
    // If the memory for the library cannot be allocated, the result is null instead of an
    // exception, so the caller has to test it. Otherwise the caller receives a new library at each
    // call.
    return new (std::nothrow) _3dLayersParticleFieldLibrary();
}

} // namespace vimor
