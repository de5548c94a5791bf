// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"

namespace vimor
{
/**
    A fragment modifier that hosts one colour modifier, made from its class's "shader" class
    attribute, and mixes each fragment's colour towards the colour modifier's result by intensity.
    The class itself is abstract: its instances come from ColorFragmentModifier(X) classes, made by
    ColorFragmentModifierClassGenerator for any colour-modifier class X, and from
    ExposureFragmentModifier.

    @code
    auto* cls = qel::findClassByName ("ColorFragmentModifier(ExposureColorModifier)");
    auto* modifier = qel::dynamicCast<vimor::ColorFragmentModifier> (cls->createObject (nullptr));
    modifier->preload();   // hosts the exposure colour modifier
    @endcode
*/
class ColorFragmentModifier : public FragmentModifier
{
    QEL_OBJECT (ColorFragmentModifier, FragmentModifier)

public:
    /** Declares the shader source and mainValue "intensity". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares colorModifier (read-only, internal) and intensity (default 1). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Intensity 1, nothing hosted. */
    ColorFragmentModifier();
    /** Releases the hosted colour modifier. */
    ~ColorFragmentModifier() override;

    /** Hosts the shader object (when none is hosted yet) and points colorModifier at it. True. */
    bool preload() override;

    /** The hosted colour modifier; when none is hosted and create is set, first creates one of the
        class named by the "shader" class attribute, with this modifier as parent. Null without
        such a class. */
    qel::Object* getHostedShader (bool create);

    /** The hosted colour modifier, as the shader sees it. */
    qel::ObjectWeakPointer colorModifier;
    /** How much of the colour modifier's result replaces the colour. */
    qel::Percentage intensity;

private:
    qel::Object* hostedShader = nullptr;
};

/** The colour fragment modifier of the exposure colour modifier; its exposure, offset and gamma
    are the hosted exposure colour modifier's variables. */
class ExposureFragmentModifier : public ColorFragmentModifier
{
    QEL_OBJECT (ExposureFragmentModifier, ColorFragmentModifier)

public:
    /** An instance. */
    ExposureFragmentModifier() = default;
};

/** Makes the classes ColorFragmentModifier(X): concrete colour fragment modifiers hosting an X. */
class ColorFragmentModifierClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class Object. */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** Declares ExposureFragmentModifier in library: a class whose variables past those of its base are
    the hosted shader class's, reached through the hosted object. */
void declareExposureFragmentModifierClass (qel::Library& library);

} // namespace vimor
