// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

#include <array>

namespace vimor
{
class LayerGenerator;

/** Which channel of a texture a value is read from: "gray", "luminance", "red", "green", "blue",
    "alpha" or "custom" (own coefficients). */
class TextureChannel : public qel::Enumeration
{
    QEL_OBJECT (TextureChannel, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        gray,
        luminance,
        red,
        green,
        blue,
        alpha,
        custom
    };
    /** gray. */
    TextureChannel() noexcept : Enumeration (staticMetaClass, gray) {}
    /** The value. */
    explicit TextureChannel (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** Declares friendlyName "Texture channel Selector". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** The weights (red, green, blue, alpha) a channel sets; all 0 for custom or out of range. */
    static std::array<double, 4> getCoefficients (int channel) noexcept;
};

/** Four channel weights; reaches shaders as a Vector4d (x red, y green, z blue, w alpha). */
class TextureChannelCoefficients : public qel::Object
{
    /** Declares red, green, blue and alpha. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TextureChannelCoefficients, qel::Object);
    /** All 0. */
    TextureChannelCoefficients();

    /** 4. */
    int getNumComponents() const override;
    /** red, green, blue, alpha by index; null past 3. */
    qel::Object* getComponent (int index) const override;
    /** True for a target deriving from Vector4d, else the object rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a Vector4d; else the object rule. */
    void convertTo (qel::Object& target) const override;

    /** The weights. */
    qel::Percentage red, green, blue, alpha;
};

/** A weighted sum of a colour's channels, clamped, through a level function, optionally times alpha. */
class ChannelColorSelector : public ColorSelector
{
    /** Declares channel, coefficients, multiplyByAlpha and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ChannelColorSelector, ColorSelector);
    /** Luminance weights, times alpha, no function. */
    ChannelColorSelector();
    /** Releases the function. */
    ~ChannelColorSelector() override;

    /** A new channel other than custom overwrites the coefficients; then the element's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The coefficients are editable only while the channel is custom. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** Fills the coefficients (CPU only). */
    TextureChannel channel { TextureChannel::luminance };
    /** The weights the shader reads. */
    TextureChannelCoefficients coefficients;
    /** Whether the value is multiplied by alpha. */
    qel::Boolean multiplyByAlpha { true };
    /** The level function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };

private:
    bool fillingCoefficients = false;
};

/** 0 at a key colour, rising to 1 at the tolerance radius through a feather. */
class KeyColorSelector : public ColorSelector
{
    /** Declares keyColor, tolerance and feather. */
    VIMOR_OBJECT_DECLARING_VARIABLES (KeyColorSelector, ColorSelector);
    /** Green key, tolerance and feather 0.1. */
    KeyColorSelector();

    /** The colour giving 0. */
    qel::Color keyColor { 0.0, 0.75, 0.0 };
    /** The radius, 1 spanning the RGB cube's diagonal. */
    qel::Percentage tolerance { 0.1 };
    /** The width of the ramp below the radius. */
    qel::Percentage feather { 0.1 };
};

/** A colour selector applied to the colour of an input texture at each point. */
class ColorMaskTexture : public MaskTexture
{
    /** Declares inputTexture and colorSelector. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorMaskTexture, MaskTexture);
    /** Nothing pointed at. */
    ColorMaskTexture();

    /** The colours read. */
    qel::WeakPointer<Texture> inputTexture;
    /** The selector's shader object. */
    qel::WeakPointer<ColorSelector> colorSelector;
};

/** A mask of the selector's value on the layer's own content, or on a chosen generator's. */
class ColorMask : public Mask
{
    /** Declares colorSelector and colorMap. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ColorMask, Mask);
    /** A channel selector is the declared default; no colour map. */
    ColorMask();
    /** Releases the selector. */
    ~ColorMask() override;

    /** The texture reading the colour map (or the input when it is a parent of the mask or
        unset); null without selector or source. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The multi-sampling of the colour map's rasterizer when it is a composition; else 1. */
    int getMultiSampling() override;
    /** "customColorMap" loads into colorMap; "useCustomColorMap" is dropped. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** The element's version, the owner's content version and the colour map's. */
    std::int64_t computeContentVersion() override;
    /** "Cannot use parent color map" for a colour map containing the mask. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The selector (class ColorSelector). */
    qel::ObjectOwnedPointer colorSelector { nullptr };
    /** The generator whose colours are read; the masked content when empty. */
    qel::WeakPointer<LayerGenerator> colorMap;
    /** The texture. */
    ColorMaskTexture texture;

private:
    LayerGenerator* getUsableColorMap() const;
};

} // namespace vimor
