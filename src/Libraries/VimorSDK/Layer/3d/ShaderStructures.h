// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The shader structures other classes' shaders include, and the directional map generators.
#pragma once

#include "Libraries/Framework/Object/Object.h"
#include "Libraries/Graphics/Shader/ConvertibleToShader.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"

namespace vimor
{
/** Carries the shader struct ParticleAttributes and its fetch function fetchParticleAttributes. */
class ParticleAttributes : public qel::Object
{
    QEL_OBJECT (ParticleAttributes, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    ParticleAttributes() : Object (staticMetaClass) {}
};

/** The shader interface of elements that pick random positions (sampleVertex). */
class PositionSampler : public AnnotatedElement
{
    QEL_OBJECT (PositionSampler, AnnotatedElement)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Called by a simulation just before it binds the sampler to its update pass. Nothing here. */
    virtual void updateSampler() {}

protected:
    /** Only concrete samplers are made. */
    PositionSampler() = default;
};

/**
    An element producing a directional (environment) map that shaders evaluate by direction. In
    shaders it stands for its directional map object; the concrete kinds come from plugins.
*/
class DirectionalMapGenerator : public AnnotatedElement, public graphics::ConvertibleToShader
{
    QEL_OBJECT (DirectionalMapGenerator, AnnotatedElement)

public:
    /** Declares defaultKglslImpl. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares orientation. */
    static void declareVariables (qel::DeclarationContext& c);
    /** All angles zero. */
    DirectionalMapGenerator();

    /** The directional map object shaders evaluate, or null. */
    virtual qel::Object* getDirectionalMap() = 0;

    /** getDirectionalMap. */
    qel::Object* getShaderObject() override { return getDirectionalMap(); }
    /** The class "UniformDirectionalMap" when registered. */
    qel::Class* getDefaultShaderClass() const override;
    /** The visitor's visitDirectionalMapGenerator. */
    void accept (ElementVisitor& visitor) override;

    /** How the map is turned. */
    EulerAngles orientation;
};

/** A directional map generator whose map is an instance of its class attribute shader, made on
    first use and kept. The concrete kinds are made by the template of the same name. */
class ShaderDirectionalMapGenerator : public DirectionalMapGenerator
{
    QEL_OBJECT (ShaderDirectionalMapGenerator, DirectionalMapGenerator)

public:
    /** No map yet. */
    ShaderDirectionalMapGenerator() = default;
    /** Releases the map. */
    ~ShaderDirectionalMapGenerator() override;
    /** The map, made on first call with the generator as parent. */
    qel::Object* getDirectionalMap() override;

private:
    qel::Object* map = nullptr;
};

} // namespace vimor
