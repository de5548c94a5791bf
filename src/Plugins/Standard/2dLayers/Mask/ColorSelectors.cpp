// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/ColorSelectors.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

#include <algorithm>

namespace vimor
{
// Supplies the data behind masks computed from colour: selectors that describe how a colour
// becomes a value, and a mask that applies one to a texture. ColorMask picks the source texture,
// either its colour map's or the layer input, and hands it with the selector to its own
// ColorMaskTexture, which it returns. In a channel selector the chosen channel is only a preset
// that childChanged turns into four weights. Texture and selector are linked by weak pointers that
// are set again on each request, so the mask must outlive any use of the texture it returns.
void TextureChannel::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Texture channel Selector\"");
}

void TextureChannel::addValues (qel::EnumerationClass& cls)
{
    // Numbers are given by position, so the names must stay in the order of the Value enum: "gray"
    // becomes 0 and "custom" 6. A name added in only one of the two places would shift the meaning
    // of those after it.
    int value = 0;
    for (const char* name : { "gray", "luminance", "red", "green", "blue", "alpha", "custom" })
        cls.addValueWithLabels ({ name, value++, {} });
}

// Takes a plain int so that a stored number outside the enum falls into the default case instead
// of needing a check first. A single channel is a weight of 1 among zeros, so red applied to the
// colour (0.5, 0.2, 0.1, 1) gives 0.5.
std::array<double, 4> TextureChannel::getCoefficients (int channel) noexcept
{
    switch (channel)
    {
        case gray: return { 0.2989, 0.587, 0.114, 0.0 };
        case luminance: return { 0.2126, 0.7152, 0.0724, 0.0 };
        case red: return { 1.0, 0.0, 0.0, 0.0 };
        case green: return { 0.0, 1.0, 0.0, 0.0 };
        case blue: return { 0.0, 0.0, 1.0, 0.0 };
        case alpha: return { 0.0, 0.0, 0.0, 1.0 };
        default: return { 0.0, 0.0, 0.0, 0.0 };
    }
}

//==============================================================================
void TextureChannelCoefficients::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureChannelCoefficients::red, "Percentage", "red");
    c.variable (&TextureChannelCoefficients::green, "Percentage", "green");
    c.variable (&TextureChannelCoefficients::blue, "Percentage", "blue");
    c.variable (&TextureChannelCoefficients::alpha, "Percentage", "alpha");
}

TextureChannelCoefficients::TextureChannelCoefficients() : qel::Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

int TextureChannelCoefficients::getNumComponents() const
{
    return 4;
}

qel::Object* TextureChannelCoefficients::getComponent (int index) const
{
    // The method is const but hands out components that may be changed, hence the cast. Indices
    // follow the order in declareVariables and must stay below getNumComponents.
    auto* self = const_cast<TextureChannelCoefficients*> (this);
    switch (index)
    {
        case 0: return &self->red;
        case 1: return &self->green;
        case 2: return &self->blue;
        case 3: return &self->alpha;
        default: return nullptr;
    }
}

namespace
{
bool isVector4d (const qel::Object& target)
{
    // Either class can be null, for instance when the target has none; the answer is then false
    // and the callers fall back to the base object's rule.
    auto* cls = target.getClass();
    auto* vector = qel::classOf<graphics::Vector4d>();
    return cls != nullptr && vector != nullptr && cls->inheritsFrom (vector);
}
} // namespace

bool TextureChannelCoefficients::canConvertTo (const qel::Object& target) const
{
    return isVector4d (target) || qel::Object::canConvertTo (target);
}

void TextureChannelCoefficients::convertTo (qel::Object& target) const
{
    auto* vector = dynamic_cast<graphics::Vector4d*> (&target);
    // Both tests must pass: the declared class has to derive from Vector4d, and the C++ object has
    // to be one before setValue can be called on it. Red channel weights arrive as (1, 0, 0, 0).
    if (! isVector4d (target) || vector == nullptr)
        return qel::Object::convertTo (target);
    vector->setValue (red.getValue(), green.getValue(), blue.getValue(), alpha.getValue());
}

//==============================================================================
void ChannelColorSelector::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ChannelColorSelector::channel, "TextureChannel", "channel", { { "default", "\"luminance\"" } });
    c.variable (&ChannelColorSelector::coefficients, "TextureChannelCoefficients", "coefficients",
                { { "default", "{red=0.2126,green=0.7152, blue=0.0724}" }, { "advanced", "True" } });
    c.variable (&ChannelColorSelector::multiplyByAlpha, "Boolean", "multiplyByAlpha", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&ChannelColorSelector::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ColorLevelFunction void" }, { "propagateChildrenChanges", "True" } });
}

ChannelColorSelector::ChannelColorSelector()
{
    qel::parentDeclaredMembers (*this);
    // The channel starts as luminance, so the weights are set to match it from the start. Alpha is
    // not touched because its luminance weight is the 0 it already holds.
    const auto weights = TextureChannel::getCoefficients (TextureChannel::luminance);
    coefficients.red.setValue (weights[0], false);
    coefficients.green.setValue (weights[1], false);
    coefficients.blue.setValue (weights[2], false);
    reportMissingDefaultClassOnce ("ColorLevelFunction", "ColorLevelFunction", "channel selectors start without level function");
}

ChannelColorSelector::~ChannelColorSelector()
{
    // Done in the destructor body, while the other members still exist, so whatever the release
    // sets off finds them intact.
    function.set (nullptr, false);
}

void ChannelColorSelector::childChanged (qel::Object* child, qel::Object* origin)
{
    // Custom is left out so that the current weights survive: going from red to custom keeps 1, 0,
    // 0, 0 as the starting point for editing. The flag stops a channel change that arrives during
    // the fill from starting a second one.
    if (child == &channel && channel.getValue() != TextureChannel::custom && ! fillingCoefficients)
    {
        fillingCoefficients = true;
        const auto weights = TextureChannel::getCoefficients ((int) channel.getValue());
        // Must list the weights in the order getCoefficients returns them, since the loop pairs
        // them by index.
        qel::Percentage* targets[] = { &coefficients.red, &coefficients.green, &coefficients.blue, &coefficients.alpha };
        for (size_t i = 0; i < 4; ++i)
            targets[i]->setValue (std::clamp (weights[i], 0.0, 1.0), true);
        fillingCoefficients = false;
    }
    ColorSelector::childChanged (child, origin);
}

bool ChannelColorSelector::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool base = ColorSelector::isVariableEditable (variable, declarator);
    if (variable != &coefficients)
        return base;
    // The answer below depends on the channel, so the dependency is declared even when the base
    // has already refused. The declarator takes a non-const pointer, hence the cast.
    declarator.declareDependency (const_cast<TextureChannel*> (&channel));
    return base && channel.getValue() == TextureChannel::custom;
}

bool ChannelColorSelector::recordsChangesAsWhole() const
{
    // One change of channel also rewrites the four weights, so the edited member alone does not
    // describe the whole change.
    return true;
}

//==============================================================================
void KeyColorSelector::declareVariables (qel::DeclarationContext& c)
{
    // The defaults written here repeat the member initialisers in the header; change both
    // together, or a new object and its declared default will disagree.
    c.variable (&KeyColorSelector::keyColor, "Color", "keyColor", { { "default", "{red=0.0, green=0.75, blue = 0.0}" } });
    c.variable (&KeyColorSelector::tolerance, "Percentage", "tolerance", { { "default", "0.1" } });
    c.variable (&KeyColorSelector::feather, "Percentage", "feather", { { "default", "0.1" } });
}

KeyColorSelector::KeyColorSelector()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ColorMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorMaskTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ColorMaskTexture::colorSelector, "WeakPointer(ColorSelector)", "colorSelector");
}

ColorMaskTexture::ColorMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ColorMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ColorMask::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
    c.variable (&ColorMask::colorMap, "WeakPointer(LayerGenerator)", "colorMap", { { "textWhenEmpty", "\"< Current >\"" } });
}

ColorMask::ColorMask()
{
    qel::parentDeclaredMembers (*this);
    // The texture is not a declared variable, so it is given its parent separately.
    texture.setParent (this);
}

ColorMask::~ColorMask()
{
    colorSelector.set (nullptr, false);
}

LayerGenerator* ColorMask::getUsableColorMap() const
{
    // The weak pointer resolves its target lazily, hence not const.
    auto* generator = const_cast<qel::WeakPointer<LayerGenerator>&> (colorMap).get();
    // Climbs from the mask through its parents and rejects a colour map found on the way, because
    // drawing that generator would need this mask first. For a mask inside composition A, choosing
    // A gives null, while a generator outside the chain is returned. An unset map ends the loop at
    // once.
    for (const qel::Object* o = this; o != nullptr && generator != nullptr; o = o->getParent())
        if (o == generator)
            return nullptr;
    return generator;
}

Texture* ColorMask::getMaskTexture (const LayerModifierInput& input)
{
    auto* selector = dynamic_cast<ColorSelector*> (colorSelector.get());
    if (selector == nullptr)
        return nullptr;
    auto* map = getUsableColorMap();
    // The input is used only when there is no usable map. A usable map whose texture is null gives
    // no mask at all instead of falling back to the input.
    auto* source = map != nullptr ? map->getTexture() : input.texture;
    if (source == nullptr)
        return nullptr;
    // The same member is pointed anew on each call, so a later call with another input also
    // changes what an earlier returned pointer reads. The mask keeps ownership.
    texture.inputTexture.set (source, true);
    texture.colorSelector.set (selector, true);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

int ColorMask::getMultiSampling()
{
    if (auto* compo = dynamic_cast<Compo*> (getUsableColorMap()))
        return std::max (1, compo->getRasterizer().quality.multiSampling.getValue());
    return 1;
}

bool ColorMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "customColorMap")
        return Mask::loadVariable (importer, "colorMap");
    // Returning true without reading anything reports the name as handled. The flag is not needed,
    // as an empty colorMap already means that the masked content is read.
    if (name == "useCustomColorMap")
        return true;
    return Mask::loadVariable (importer, name);
}

std::int64_t ColorMask::computeContentVersion()
{
    // Versions are added up, so a step in one part shows in the total: 7 here and 3 from the map
    // give 10, then 11 once the map reaches 4. A map that contains this mask is left out of the
    // sum.
    auto version = Mask::computeContentVersion() + computeOwnerContentVersion();
    // An animated colour map must redraw a mask buffer drawn from it.
    if (auto* map = getUsableColorMap())
        version += map->getContentVersion();
    return version;
}

bool ColorMask::checkValidity (qel::SuccessStatus& result)
{
    // Tells the two null cases apart: an unset map is valid, while one that is set but refused by
    // getUsableColorMap is an error.
    if (colorMap.get() != nullptr && getUsableColorMap() == nullptr)
    {
        result.setError ("Cannot use parent color map");
        return false;
    }
    return Mask::checkValidity (result);
}

} // namespace vimor
