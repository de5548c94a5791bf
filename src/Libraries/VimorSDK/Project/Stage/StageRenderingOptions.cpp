// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

namespace vimor
{
// Registers the names of the rendering modes and defines how the stage options are declared,
// initialised, edited and loaded. The declared defaults apply to the variables, while the mode
// gets its starting value in the constructor. That mode then decides which of the conditional
// options can be edited. Loading accepts two older variable names without storing them, so saved
// options that contain them still load.
void StageRenderingMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("preview", preview);
    cls.addValue ("simulation", simulation);
    cls.addValue ("illumination", illumination);
}

//==============================================================================
void StageRenderingOptions::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageRenderingOptions::renderingMode, "StageRenderingMode", "renderingMode");
    c.variable (&StageRenderingOptions::videoProjectorLights, "Boolean", "videoProjectorLights", { { "default", "True" } });
    c.variable (&StageRenderingOptions::ledLights, "Boolean", "ledLights", { { "default", "True" } });
    c.variable (&StageRenderingOptions::native3dContent, "Boolean", "native3dContent", { { "default", "True" } });
    c.variable (&StageRenderingOptions::maxIllumination, "Illuminance", "maxIllumination", { { "default", "500.0" } });
    c.variable (&StageRenderingOptions::maxBrightness, "Brightness", "maxBrightness", { { "default", "5000.0" } });
    c.variable (&StageRenderingOptions::defaultGammaValue, "GammaValue", "defaultGammaValue", { { "default", "2.2" } });
}

StageRenderingOptions::StageRenderingOptions() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // A StageRenderingMode starts as preview, so the options have to select simulation explicitly.
    renderingMode.setValue (StageRenderingMode::simulation);
}

bool StageRenderingOptions::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool editable = Object::isVariableEditable (variable, declarator);
    if (variable != &native3dContent && variable != &maxIllumination && variable != &maxBrightness)
        return editable;
    // Declared before the mode is read, so the answer is known to depend on it. The cast is needed
    // because this method is const.
    declarator.declareDependency (const_cast<StageRenderingMode*> (&renderingMode));
    const bool preview = renderingMode.get() == StageRenderingMode::preview;
    // In simulation, native3dContent is locked while maxIllumination and maxBrightness keep the
    // base answer; in preview it is the other way round. The mode can only restrict what the base
    // allows.
    return editable && (variable == &native3dContent ? preview : ! preview);
}

bool StageRenderingOptions::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true reports the variable as handled, and its stored value is ignored.
    if (name == "additionalContent" || name == "simulationMode")
        return true;
    return Object::loadVariable (importer, name);
}

} // namespace vimor
