// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

namespace vimor
{
class LightShader;

/** Which compositions a light lights: "compoAndSubCompos" (its composition and those below it)
    or "compo" (its composition only). */
class LightVisibilityScope : public qel::Enumeration
{
    QEL_OBJECT (LightVisibilityScope, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        compoAndSubCompos,
        compo
    };

    /** compoAndSubCompos. */
    LightVisibilityScope() noexcept : Enumeration (staticMetaClass, compoAndSubCompos) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the two values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    A placed light of a scene or a composition: the renderables' pre-pass collects its shader
    (getLightShader) into the light list of the composition or scene that holds it, and lit draws
    below receive it.
*/
class Light : public Placed3dRenderable
{
    QEL_OBJECT (Light, Placed3dRenderable)

public:
    /** Declares intensity and visibilityScope. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Lighting its composition and those below it. */
    Light();

    /** The shader that lights surfaces, or null when the light has none; null here. */
    virtual LightShader* getLightShader();
    /** The visitor's visitLight. */
    void accept (ElementVisitor& visitor) override;

    /** How strongly the light lights, 1 at full strength. */
    qel::Percentage intensity { 1.0 };
    /** Which compositions the light lights. */
    LightVisibilityScope visibilityScope;
};

} // namespace vimor
