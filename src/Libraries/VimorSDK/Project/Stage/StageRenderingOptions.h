// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/GammaValue.h"

namespace vimor
{
/** How a stage is drawn: "preview" (displays show their content, no light), "simulation"
    (surfaces lit by LED screens and video projectors) or "illumination" (by projectors only). */
class StageRenderingMode : public qel::Enumeration
{
    QEL_OBJECT (StageRenderingMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        preview,
        simulation,
        illumination
    };

    /** preview. */
    StageRenderingMode() noexcept : Enumeration (staticMetaClass, preview) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    The options of a stage view: the rendering mode, which lights take part and the content and
    brightness settings. native3dContent is editable in preview only, the two maxima everywhere
    else.

    @code
    vimor::StageRenderingOptions options;
    options.renderingMode.setValue (vimor::StageRenderingMode::preview);
    vimor::renderStage (root, renderer, options, &cache, false);
    @endcode
*/
class StageRenderingOptions : public qel::Object
{
    QEL_OBJECT (StageRenderingOptions, qel::Object)

public:
    /** Declares the seven variables. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Simulation with both light kinds and native 3D content, 500 lx, 5000 nits, gamma 2.2. */
    StageRenderingOptions();

    /** The mode. */
    StageRenderingMode::Value getMode() const noexcept { return renderingMode.get(); }

    /** The three conditional variables depend on renderingMode. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Skips the legacy "additionalContent" and "simulationMode". */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** How the stage is drawn. */
    StageRenderingMode renderingMode;
    /** Whether video projectors light the stage in simulation and illumination. */
    qel::Boolean videoProjectorLights { true };
    /** Whether LED screens light the stage in simulation. */
    qel::Boolean ledLights { true };
    /** Whether preview also draws the project's own 3D content. */
    qel::Boolean native3dContent { true };
    /** The illuminance of a projector at full power, in lux. */
    qel::Illuminance maxIllumination { 500.0 };
    /** The brightness of an LED screen at full power, in nits. */
    qel::Brightness maxBrightness { 5000.0 };
    /** The gamma of content without gamma of its own. */
    graphics::GammaValue defaultGammaValue;
};

} // namespace vimor
