// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShader.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace vimor
{
class IsfFileContent;

/** A user-text shader stage of an ISF pass: the custom shader plus the pass's texture inputs
    (the targets and the input image), bound by uniform name. */
template <class T>
class IsfCustomShader : public CustomShader<T>
{
public:
    /** A stage of class cls without inputs. */
    explicit IsfCustomShader (qel::Class* cls) : CustomShader<T> (cls) {}

    int getNumShaderInputs() const override { return (int) textureInputs.size(); }
    const qel::VariableSignature* getShaderInput (int index) const override { return &textureInputs[(size_t) index]->signature; }
    qel::Object* getShaderInputObject (int index) const override { return textureInputs[(size_t) index]->texture.get(); }

    /** Points the input of that name at texture (null unbinds it), adding the input when new. */
    void bindTexture (const juce::String& name, Texture* texture)
    {
        for (auto& input : textureInputs)
            if (input->signature.getName() == name)
                return input->texture.set (texture, false);
        textureInputs.push_back (std::make_unique<TextureInput> (name));
        textureInputs.back()->texture.set (texture, false);
    }

    struct TextureInput
    {
        explicit TextureInput (const juce::String& name) : signature (qel::findClassByName ("WeakPointer(Texture)"), name, false, {}) {}
        qel::VariableSignature signature;
        qel::WeakPointer<Texture> texture;
    };
    std::vector<std::unique_ptr<TextureInput>> textureInputs;
};

/** The vertex stage of an ISF pass. */
class IsfVertexShader : public IsfCustomShader<graphics::VertexShader>
{
    /** Declares RENDERSIZE, PASSINDEX, DATE and sourceCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfVertexShader, graphics::VertexShader);
    IsfVertexShader();

    graphics::Vector2d RENDERSIZE;
    qel::Integer PASSINDEX;
    graphics::Vector4d DATE;
};

/** The fragment stage of an ISF pass. */
class IsfFragmentShader : public IsfCustomShader<graphics::FragmentShader>
{
    /** Declares RENDERSIZE, PASSINDEX, DATE and sourceCode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfFragmentShader, graphics::FragmentShader);
    IsfFragmentShader();

    graphics::Vector2d RENDERSIZE;
    qel::Integer PASSINDEX;
    graphics::Vector4d DATE;
};

/**
    Renders the passes of an ISF file every frame into frame buffers of its own: each pass is a
    vertex and fragment stage generated from the file, its target readable by name in later
    passes (and, when persistent, as last frame's picture), the last pass rendered giving the
    output texture.

    @code
    renderer.setup (context, content, &element.dynamicVariables);
    auto* texture = renderer.render ({ 1920.0f, 1080.0f }, frameNumber, gamma, nullptr);
    @endcode

    Threads: setup, render and release run on the rendering service's thread.
*/
class IsfRenderer : public qel::Object
{
    /** Declares quality, outputPass and qualityEditable. */
    VIMOR_OBJECT_DECLARING_VARIABLES (IsfRenderer, qel::Object);
    IsfRenderer();
    ~IsfRenderer() override;

    /** quality is editable only while qualityEditable is true. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Builds the passes, their stage texts and frame buffers for the content. */
    void setup (graphics::GraphicsContext* context, IsfFileContent* content, qel::DynamicVariableVector* dynamicVariables);
    /** Renders this frame's passes for a layer of size layerSize; the output texture, or null. */
    Texture* render (glm::vec2 layerSize, std::int64_t frameNumber, const graphics::GammaValue& gamma, Texture* inputTexture);
    /** Releases the frame buffers and forgets the passes and the content. */
    void release();

    /** The generated vertex and fragment texts of the content's passes. */
    static juce::String vertexText (const IsfFileContent& content);
    static juce::String fragmentText (const IsfFileContent& content);
    /** (year, month from 0, day, seconds since midnight) of the local time now. */
    static glm::vec4 currentDate();

    /** Frame-buffer parameters of the output pass. */
    RenderingParameters quality;
    /** The target after which rendering stops; its choices are the passes' targets. */
    qel::StringWithChoices outputPass;
    /** Whether quality applies (the last pass renders to the output). */
    qel::Boolean qualityEditable;

    struct Pass
    {
        FrameBufferRenderer frameBuffer;
        FrameBufferRenderer alternateFrameBuffer;
        IsfVertexShader vertexShader;
        IsfFragmentShader fragmentShader;
    };
    /** One record per pass of the content. */
    std::vector<std::unique_ptr<Pass>> passes;
    /** The frame buffer rendered last, or null. */
    FrameBufferRenderer* getLastRendered() const noexcept { return lastRendered; }
    /** The content being rendered, or null. */
    IsfFileContent* getContent() const;

private:
    /** Black, read in place of a target not rendered yet and of a missing input image. */
    Texture& getFallbackTexture();

    qel::ObjectReference fallback;
    qel::ObjectWeakPointer content;
    qel::ObjectWeakPointer dynamicVariables;
    FrameBufferRenderer* lastRendered = nullptr;
};

} // namespace vimor
