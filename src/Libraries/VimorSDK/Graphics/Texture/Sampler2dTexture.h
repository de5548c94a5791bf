// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"

namespace vimor
{
/**
    A leaf that reads a 2D texture: rows flipped when the image is stored bottom row first, the
    colour raised to gamma / rendering gamma unless ignoreGamma, then decoded by the alpha
    interpreter.

    @code
    output.setPixelBuffer (frameBuffer->getColorTexture (0));
    output.gamma.setValue (renderingGamma);
    @endcode
*/
class Sampler2dTexture : public LeafTexture
{
    QEL_OBJECT (Sampler2dTexture, LeafTexture)

public:
    /** Declares the shader structure and baseLookupCost 1.5. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler, bottomToTop, alphaInterpreter, gamma, ignoreGamma and levelFree. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No texture, no interpreter, bottomToTop, gamma 2.2. */
    Sampler2dTexture();
    ~Sampler2dTexture() override;

    /** Reads buffer: when it is not null, bottomToTop, the alpha interpreter and the resolution
        follow its pixel format and size; the sampler refers to it in every case. Notifies. */
    void setPixelBuffer (graphics::Pixel2dBuffer* buffer);

    /** Forwards to the helpers source when one is set. */
    void helper (qel::Object* object) override;
    /** Forwards to the helpers source when one is set. */
    void helper (HelpersHost& source) override;
    /** Forwards to the helpers source when one is set. */
    void clearHelpers() override;
    /** The helpers source's records when one is set, else the node's own. */
    const HelpersVector& getHelpers() const override;
    /** Copies the variables and the helpers source. */
    void copyTo (qel::Object& target) const override;

    /** The host whose helpers this node stands for (the renderer that drew its texture), or
        null; not owned. */
    HelpersHost* helpersSource = nullptr;

    /** The texture read. */
    graphics::Sampler2d sampler;
    /** Whether row 0 of the texture is the bottom row. */
    qel::Boolean bottomToTop { true };
    /** How the alpha channel is read; empty until a texture is given. */
    qel::OwnedPointer<AlphaInterpreter> alphaInterpreter { nullptr };
    /** The gamma the image was encoded with. */
    graphics::GammaValue gamma;
    /** Skips the gamma step (data textures). */
    qel::Boolean ignoreGamma;
    /** Reads at the base level whatever the footprint; inlined as true wherever the sampler reads
        the same texels at every level of detail. */
    qel::Boolean levelFree;

protected:
    /** A node of the given class (for nodes that answer as a Sampler2dTexture). */
    explicit Sampler2dTexture (qel::Class* cls);
};

/** A leaf that reads a rectangle texture, addressed in pixels; no gamma step. */
class SamplerRectangleTexture : public LeafTexture
{
    QEL_OBJECT (SamplerRectangleTexture, LeafTexture)

public:
    /** Declares the shader structure and baseLookupCost 1.5. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler, bottomToTop and alphaInterpreter. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No texture, no interpreter, bottomToTop. */
    SamplerRectangleTexture();
    ~SamplerRectangleTexture() override;

    /** As Sampler2dTexture::setPixelBuffer. */
    void setPixelBuffer (graphics::PixelRectangleBuffer* buffer);

    /** Forwards to the helpers source when one is set. */
    void helper (qel::Object* object) override;
    /** Forwards to the helpers source when one is set. */
    void helper (HelpersHost& source) override;
    /** Forwards to the helpers source when one is set. */
    void clearHelpers() override;
    /** The helpers source's records when one is set, else the node's own. */
    const HelpersVector& getHelpers() const override;
    /** Copies the variables and the helpers source. */
    void copyTo (qel::Object& target) const override;

    /** The host whose helpers this node stands for (the renderer that drew its texture), or
        null; not owned. */
    HelpersHost* helpersSource = nullptr;

    /** The texture read. */
    graphics::SamplerRectangle sampler;
    /** Whether row 0 of the texture is the bottom row. */
    qel::Boolean bottomToTop { true };
    /** How the alpha channel is read; empty until a texture is given. */
    qel::OwnedPointer<AlphaInterpreter> alphaInterpreter { nullptr };
};

} // namespace vimor
