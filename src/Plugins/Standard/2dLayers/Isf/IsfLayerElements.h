// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Isf/IsfLoaderElement.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"

namespace vimor
{
/**
    "ISF Generator": a layer whose picture is an ISF file's passes rendered at the layer's
    resolution; every input, TIME and imported image of the file is a property.

    Validity: the file loader's messages, then a warning for a file that declares an input image:
    path + " is a modifier. Consider using a 'ISF Shader 2d Modifier' instead".
*/
class IsfLayerGenerator : public IsfLoaderElement<ConfigurableResolutionLayerGenerator>
{
    /** Declares fragmentShader, vertexShader, file, credit, dynamicVariables and renderer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfLayerGenerator, ConfigurableResolutionLayerGenerator);
    /** No file. */
    IsfLayerGenerator();

    /** The content's properties, the input image's included. */
    void updateDynamicVariables (qel::DynamicVariableDeclarator& declarator) override;
    /** See the class comment. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** This frame's output at the layer's resolution, or null. */
    Texture* getRawTexture() override;
};

/**
    "ISF Modifier": applies an ISF file to the picture that reaches it, bound as "inputImage";
    the result is mixed with the input by the modifier's strength.

    Validity: the file loader's messages, then, outside a locally built element space, a warning
    for a file without input image: path + " is a generator. Consider using a 'ISF Shader 2d
    Generator' instead".
*/
class IsfLayerModifier : public IsfLoaderElement<PreRasterizableLayerModifier>
{
    /** Declares fragmentShader, vertexShader, file, credit, dynamicVariables and renderer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfLayerModifier, PreRasterizableLayerModifier);
    /** No file; the output node's inputs unset. */
    IsfLayerModifier();

    /** The content's properties without the one labelled "Input Image". */
    void updateDynamicVariables (qel::DynamicVariableDeclarator& declarator) override;
    /** See the class comment. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The passes rendered over the input, mixed with it by the strength; null without content,
        input or output. */
    Texture* modify (const LayerModifierInput& input) override;

    /** Mixes the input with the rendered picture. */
    SimpleModifiedTexture output;
};

/** Makes an ISF generator of an ISF file that is not a modifier. */
class FileToIsfLayerGenerator : public qel::ObjectConverter
{
    QEL_OBJECT (FileToIsfLayerGenerator, qel::ObjectConverter)

public:
    /** A "generator" file, or an "unknown" one that parses without input image. */
    bool canConvert (const qel::Object& source) const override;
    /** A new IsfLayerGenerator pointing at the file in the target owned pointer. */
    bool convert (qel::ExecutionContext& context, const qel::Object& source, qel::Object& target) const override;
};

/** Makes an ISF modifier of an ISF file that declares an input image. */
class FileToIsfLayerModifier : public qel::ObjectConverter
{
    QEL_OBJECT (FileToIsfLayerModifier, qel::ObjectConverter)

public:
    /** A "modifier" file, or an "unknown" one that parses with an input image. */
    bool canConvert (const qel::Object& source) const override;
    /** A new IsfLayerModifier pointing at the file in the target owned pointer. */
    bool convert (qel::ExecutionContext& context, const qel::Object& source, qel::Object& target) const override;
};

} // namespace vimor
