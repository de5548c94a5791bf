// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/VimorSDK/Graphics/CustomShader/CustomShaderDynamicVariableVector.h"

namespace vimor
{
class GraphicsRenderer;

/** What a change of a user shader's text does on the calling thread: on the rendering service,
    refreshes the hash of custom; on the data service, redeclares the variables of owner (when
    set); elsewhere nothing. */
void applyShaderSourceCodeChange (graphics::CustomShaderInterface& custom, qel::DynamicVariableVector* owner);

/**
    An element of base B whose user shader declares its own properties: every uniform of the
    text becomes a dynamic variable held in dynamicVariables (owned, declared by the concrete
    class as its property "dynamicVariables").

    The intensity, the cue transport and the content version look at the dynamic variables
    first, then take the base's answers.
*/
template <class B>
class ElementWithCustomShaderDynamicVariables : public B, public ElementWithCustomShaderDynamicVariablesInterface
{
public:
    /** The base, then an empty vector (the concrete class declares and parents it). */
    ElementWithCustomShaderDynamicVariables() = default;

    /** The dynamic variable "Intensity" when it holds a Percentage; else the base's rule. */
    qel::Percentage* getIntensityVariable() const override
    {
        if (auto* intensity = dynamic_cast<qel::Percentage*> (dynamicVariables.getIntensity()))
            return intensity;
        return B::getIntensityVariable();
    }
    /** The first dynamic variable holding a cue transport; else the base's search. */
    qel::Object* findCueTransport() override
    {
        if (auto* transport = dynamicVariables.findCueTransport())
            return transport;
        return B::findCueTransport();
    }
    /** The variables' change stamp added to the base's version: editing one changes it. */
    std::int64_t computeContentVersion() override { return dynamicVariables.getChangeStamp() + B::computeContentVersion(); }
    /** Declares the uniforms of the element's shader text. */
    void updateDynamicVariables (qel::DynamicVariableDeclarator& declarator) override { dynamicVariables.updateFromShaderSource (declarator); }
    /** The helpers of every property that draws helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override { this->renderVariableHelpers (renderer, active); }

    /** The uniforms of the user's text, as properties. */
    CustomShaderDynamicVariableVector dynamicVariables;
};

/**
    A texture or shader stage of class T running user text: the text and its hash (the custom
    shader interface) and a weak link to the variables of the element that embeds it, which the
    shader binder reads by glslName. A change of the text rehashes on the rendering service and
    redeclares the variables on the data service (applyShaderSourceCodeChange).
*/
template <class T>
class CustomShader : public T, public graphics::CustomShaderInterface
{
public:
    /** A node of class cls with an empty text and no owner. */
    explicit CustomShader (qel::Class* cls) : T (cls) { shaderSourceCode.setParent (this); }
    /** An element of class T (whose class comes from its own declaration) with an empty text and
        no owner. */
    CustomShader() { shaderSourceCode.setParent (this); }

    /** The target of shaderOwner; null when unset. */
    qel::DynamicVariableVector* getDynamicVariables() override { return dynamic_cast<qel::DynamicVariableVector*> (shaderOwner.get()); }
    /** None. */
    int getNumShaderInputs() const override { return 0; }
    /** None. */
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    /** None. */
    qel::Object* getShaderInputObject (int) const override { return nullptr; }

    /** A change of the text: see applyShaderSourceCodeChange; other children are the base's. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (child == &shaderSourceCode)
            applyShaderSourceCodeChange (*this, getDynamicVariables());
        T::childChanged (child, origin);
    }

    /** The dynamic variables of the embedding element. */
    qel::ObjectWeakPointer shaderOwner;
};

/**
    An element of base B that is itself its user-shader node: the text is the element's own
    child, and the concrete class points shaderOwner at its own dynamicVariables and answers
    itself as its custom shader interface.

    @code
    class ShaderField : public CustomShaderAndElement<Field> { ... };
    field.shaderSourceCode.setValue (text, true);   // redeclares on the data service
    @endcode
*/
template <class B>
class CustomShaderAndElement : public ElementWithCustomShaderDynamicVariables<CustomShader<B>>
{
public:
    /** The element, its text and its (empty) variables. */
    CustomShaderAndElement() = default;
};

/**
    An element of base B that embeds one user-shader node of class X (a CustomShader): the node
    reads the element's dynamic variables, and the node's text is a child of the element, so an
    edit of the text reaches the element (and, first, the node).

    @code
    class ShaderLayerGenerator : public ShaderElement<ConfigurableResolutionLayerGenerator, CustomShaderTexture> { ... };
    generator.shaderTexture.shaderSourceCode.setValue (text, true);   // redeclares on the data service
    @endcode
*/
template <class B, class X>
class ShaderElement : public ElementWithCustomShaderDynamicVariables<B>
{
public:
    /** The base, the vector, then the node linked to the vector; the element owns the node and its text. */
    ShaderElement()
    {
        shaderTexture.shaderOwner.set (&this->dynamicVariables, false);
        shaderTexture.setParent (this);
        shaderTexture.shaderSourceCode.setParent (this);
    }

    /** The node's custom shader interface. */
    graphics::CustomShaderInterface* getCustomShaderInterface() override { return &shaderTexture; }

    /** A change of the text goes to the node first; then the base's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override
    {
        if (child == &shaderTexture.shaderSourceCode)
            shaderTexture.childChanged (child, origin);
        B::childChanged (child, origin);
    }

    /** The embedded node. */
    X shaderTexture;
};

} // namespace vimor
