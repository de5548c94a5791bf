// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
class HelpersHost;
class Texture;

/**
    The element that says which colour a drawn fragment has before blending. Every draw made
    through a renderer names one; its shader struct derives the shader interface
    FragmentColorShader, whose compute returns a straight colour, and its variables become the
    struct's uniforms.
*/
class FragmentColorShader : public Element, public graphics::RenderingGammaProvider
{
    QEL_OBJECT (FragmentColorShader, Element)

public:
    /** Declares the shader interface and nameForFriendlyNames "Colorizer". */
    static void declareAttributes (qel::DeclarationContext& c);

    /** Records the shader in host as an object that draws helpers (host.helper (this)). */
    virtual void recordAsHelper (HelpersHost& host);

    /** The gamma of the first owner that provides one, from the direct owner up; the GammaValue
        default (2.2) when none does. */
    const graphics::GammaValue& getRenderingGamma() const override;

protected:
    /** A colour shader. */
    FragmentColorShader() = default;
};

/** One colour for every fragment: opaque black when created by class. */
class UniformColorizer : public FragmentColorShader
{
    QEL_OBJECT (UniformColorizer, FragmentColorShader)

public:
    /** Declares the shader source and mainValue "color". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares color (default opaque black). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Transparent black until the class's defaults are applied. */
    UniformColorizer();
    /** Destructor. */
    ~UniformColorizer() override;

    /** The colour returned for every fragment. */
    qel::ColorWithAlpha color;
};

/** A texture-graph lookup at the fragment's coordinates, its alpha scaled by opacity. */
class TextureFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (TextureFragmentColorShader, FragmentColorShader)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares texture and opacity. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No texture, opacity 1. */
    TextureFragmentColorShader();
    /** Destructor. */
    ~TextureFragmentColorShader() override;

    /** The node looked up. */
    qel::ObjectWeakPointer texture;
    /** The factor applied to the looked-up alpha. */
    qel::PositiveReal opacity;
};

/** The colour interpolated from the vertices. */
class ColorAttributesFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (ColorAttributesFragmentColorShader, FragmentColorShader)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    ColorAttributesFragmentColorShader() = default;
    /** Destructor. */
    ~ColorAttributesFragmentColorShader() override;
};

/** Carries the shader record every colour shader receives. */
class FragmentAttributes : public qel::Object
{
    QEL_OBJECT (FragmentAttributes, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    FragmentAttributes() : Object (staticMetaClass) {}
};

/** Carries the shader record of a single-output fragment pass. */
class ColorFragmentOutputAttributes : public qel::Object
{
    QEL_OBJECT (ColorFragmentOutputAttributes, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    ColorFragmentOutputAttributes() : Object (staticMetaClass) {}
};

} // namespace vimor
