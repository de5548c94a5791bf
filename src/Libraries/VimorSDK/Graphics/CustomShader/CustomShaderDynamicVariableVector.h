// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Variable/DynamicVariableVector.h"

namespace graphics
{
class CustomShaderInterface;
} // namespace graphics

namespace vimor
{
/** What an element running a user shader offers its shader variables. */
class ElementWithCustomShaderDynamicVariablesInterface
{
public:
    /** Destructor. */
    virtual ~ElementWithCustomShaderDynamicVariablesInterface() = default;
    /** The element's shader interface, whose interface names the user's source may use. */
    virtual graphics::CustomShaderInterface* getCustomShaderInterface() = 0;
    /** Declares the element's shader variables into declarator. */
    virtual void updateDynamicVariables (qel::DynamicVariableDeclarator& declarator) = 0;
    /** The user's source; empty here. */
    virtual juce::String getShaderSource();
};

/**
    The variables of a user shader: one dynamic variable per uniform of the source, of the class
    its initializer names (value types only) or its type gives, with glslName holding the
    uniform's name. Errors go to the calling thread's execution context and skip the uniform.

    @code
    uniform float speed = 2.0;     // a Real "Speed", value 2, glslName "speed"
    uniform Percentage intensity;  // not a type: refused
    uniform float gain = Percentage;   // a Percentage "Gain"
    @endcode
*/
class CustomShaderDynamicVariableVector : public qel::DynamicVariableVector
{
    QEL_OBJECT (CustomShaderDynamicVariableVector, qel::DynamicVariableVector)

public:
    /** An empty vector. */
    CustomShaderDynamicVariableVector() = default;

    /** Asks the owner (or the nearest ancestor) implementing the element interface to declare. */
    void declareDynamicVariables (qel::DynamicVariableDeclarator& declarator) override;
    /** Declares the uniforms of the owner's shader source; nothing when the source does not parse. */
    void updateFromShaderSource (qel::DynamicVariableDeclarator& declarator);
    /** The number of variables plus the change counts of their values. */
    std::int64_t getChangeStamp() const;
    /** The value of the first variable shown as "Intensity" when it is a Percentage; else null. */
    qel::Object* getIntensity() const;
    /** The value of the first variable holding a cue transport; else null. */
    qel::Object* findCueTransport() const;

    /** Whether a class may be named in an initializer: the framework's atomic and standard value
        types and the graphics and SDK value types (never services, tasks or devices). */
    static bool isValueClass (const qel::Class* cls);
};

/** Replaces the shader source of a class in a running engine. Posted inside the process only. */
class UpdateShaderSourceCodeMessage : public qel::Message
{
    QEL_OBJECT (UpdateShaderSourceCodeMessage, qel::Message)

public:
    /** Declares shaderClass and sourceCode. */
    static void declareVariables (qel::DeclarationContext& c);
    /** An empty message. */
    UpdateShaderSourceCodeMessage();

    /** Makes every off-screen render again, then gives the rendering service's graphics context
        the new source of shaderClass; nothing outside a rendering service. */
    void process (qel::ExecutionContext& context) override;

    /** The class whose source is replaced. */
    qel::ClassObject shaderClass;
    /** The new source. */
    qel::StringObject sourceCode;
};

} // namespace vimor
