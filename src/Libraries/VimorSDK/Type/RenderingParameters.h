// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What decides how an element's frame buffers are made, and the down-sampling factors among it.
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/Graphics/Type/SamplingParameters.h"

namespace qel
{
class SuccessStatus;
}

namespace vimor
{
class Canvas;

/** By which power of two a render target is reduced on one axis: "one" (1) to "oneOverSixtyFour"
    (1/64). */
class DownSamplingFactor : public qel::Enumeration
{
    QEL_OBJECT (DownSamplingFactor, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        one,
        oneOverTwo,
        oneOverFour,
        oneOverEight,
        oneOverSixteen,
        oneOverThiryTwo,
        oneOverSixtyFour
    };
    /** Adds the values with their "us-en" labels ("1", "1 / 2" ...). */
    static void addValues (qel::EnumerationClass& cls);
    /** one. */
    DownSamplingFactor() noexcept : Enumeration (staticMetaClass, one) {}
    /** The value. */
    explicit DownSamplingFactor (Value value) noexcept : Enumeration (staticMetaClass, value) {}

    /** The scale of a factor, 1 down to 0.015625; 1 for a value outside 0 to 6. Callers multiply
        a target size by it. */
    static double getScale (int factor) noexcept;
};

/** The horizontal and vertical down-sampling factors; while link is true both are kept equal
    (switching link on takes the stronger reduction). */
class DownSamplingFactors : public qel::Object
{
    QEL_OBJECT (DownSamplingFactors, qel::Object)

public:
    /** Declares width, height and link (default True). */
    static void declareVariables (qel::DeclarationContext& c);

    /** One by one, linked. */
    DownSamplingFactors();

    /** Keeps the factors equal while linked. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The horizontal factor. */
    DownSamplingFactor width;
    /** The vertical factor. */
    DownSamplingFactor height;
    /** Whether both factors are kept equal. */
    qel::Boolean link;
};

/**
    Multisampling, pixel type, mipmapping, down-sampling, sampling and gamma of an element's render
    targets. While automatic (the default), they follow the rendering parameters of the canvas the
    element draws into, so that a whole composition renders with its own settings; the parameters
    of a top-level composition, or of a variable declared with "canBeAutomatic" False, cannot be
    automatic.

    @code
    parameters.updateFromCanvas();   // in the owner's per-frame update
    qel::SuccessStatus status;
    parameters.checkGamma (status);
    @endcode
*/
class RenderingParameters : public qel::Object
{
    QEL_OBJECT (RenderingParameters, qel::Object)

public:
    /** Declares the variables, in order. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Automatic, 1 sample, 8-bit clamped pixels, no mipmaps, default down-sampling and sampling,
        gamma 1.0. */
    RenderingParameters();

    /** Whether automatic may take effect: the parameters are a declared variable of their owner,
        not declared with "canBeAutomatic" False, and not those of a top-level composition (one
        held by a document, or whose parameters' owner is an object space). The classes "Compo"
        and "Document" are looked up by name; before they exist no composition is top-level. */
    bool canBeAutomatic() const;
    /** When automatic and allowed: copies the canvas's rendering parameters (all but automatic)
        inside one volatile transaction; nothing when the canvas has none. */
    void copyFromCanvas (const Canvas* canvas);
    /** When automatic and allowed: copyFromCanvas with the canvas of the parameters (findCanvas). */
    void updateFromCanvas();
    /** True when the pixel type is not the 8-bit clamped one or the gamma is exactly 2.2;
        otherwise sets the warning "Using a gamma different of sRGB requires a better pixel
        resolution than " + the pixel type's friendly name on status and answers false. */
    bool checkGamma (qel::SuccessStatus& status) const;

    /** automatic: editable only when canBeAutomatic; the others: not while automatic takes effect. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** automatic: visible only when canBeAutomatic. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Follow the canvas's parameters. */
    qel::Boolean automatic;
    /** Multisampling quality of the render targets. */
    graphics::MultiSamplingQuality multiSampling;
    /** Gamma of the render targets. */
    graphics::GammaValue gammaValue;
    /** Pixel type of the render targets. */
    graphics::PixelType pixelType;
    /** Build mipmaps of the render targets. */
    qel::Boolean enableMipMapping;
    /** Reduction of the render targets. */
    DownSamplingFactors downSampling;
    /** Texture sampling of the render targets. */
    graphics::SamplingParameters samplingParameters;

private:
    bool takesEffect() const { return automatic.getValue() && canBeAutomatic(); }
};

} // namespace vimor
