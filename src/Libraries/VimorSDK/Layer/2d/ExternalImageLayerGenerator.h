// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"

namespace graphics
{
class PixelFormat;
}

namespace vimor
{
/**
    An external-resolution generator whose source is an image with a pixel format: it says whether
    the image has alpha, how to read that alpha, and the gamma the image carries (automatic: 1.0
    for float images, 2.2 otherwise, unless the user's value is enabled).

    @code
    generator.setImage (size, buffer->getPixelFormat());   // when the image changes
    @endcode
*/
class ExternalImageLayerGenerator : public ExternalResolutionLayerGenerator
{
    QEL_OBJECT (ExternalImageLayerGenerator, ExternalResolutionLayerGenerator)

public:
    /** Declares interpretAlpha, gammaValue and alphaLayer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No alpha; automatic gamma 2.2. */
    ExternalImageLayerGenerator();

    /** The resolution from the image, then its pixel format. */
    void setImage (const qel::PixelSize& size, const graphics::PixelFormat& format);
    /** alphaLayer, the alpha interpreter and the automatic gamma from the format. */
    void applyPixelFormat (const graphics::PixelFormat& format);
    /** The automatic gamma of the last image. */
    const graphics::GammaValue& getAutomaticGamma() const noexcept { return automaticGamma; }

    /** The value held by gammaValue, enabled or not. */
    const graphics::GammaValue* getGammaValue() const override;
    /** Enabling interpretAlpha over a straight interpreter switches it to premultiplied; disabling
        gammaValue takes the automatic gamma. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** interpretAlpha only for an image with alpha. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** How the image's alpha is read, when enabled. */
    qel::ObjectOption interpretAlpha;
    /** The gamma the image carries, when enabled. */
    qel::Option<graphics::GammaValue> gammaValue;
    /** Whether the image has alpha. */
    qel::Boolean alphaLayer;

private:
    graphics::GammaValue automaticGamma { 2.2 };
    bool switchingInterpreter = false;

    qel::ObjectOwnedPointer* getInterpreterPointer() const;
};

} // namespace vimor
