// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Color/_2dLayersModifierColorLibrary.h"

#include "Plugins/Standard/2dLayers/Modifier/Color/ColorModifiers.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/LutColorModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/RemapColorModifiers.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
namespace
{
/** The meta-class of a colour fragment modifier T: after the inherited variables come those of the
    hosted shader class, answered by the hosted object (made on first access). */
template <class T>
class HostingFragmentModifierClass : public qel::TypedClass<T>
{
public:
    // Declares the colour shaders and the layer and fragment modifiers that host them. A shader is
    // declared with its ".kglsl" source; a modifier then names it in its base text, as in
    // "ColorFragmentModifier(VibranceColorModifier)". For fragment modifiers this meta-class reads
    // the shader back from the "shader" attribute, lists the shader's variables after the
    // inherited ones and fetches their values from the hosted object. Layer modifiers append the
    // same variables through their own static declareVariables. Classes are tied together by these
    // texts, so renaming one means changing each text that mentions it.
    explicit HostingFragmentModifierClass (const juce::String& baseClassText) : qel::TypedClass<T> (baseClassText, {}) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        // The inherited variables must be declared first, because getVariable takes all indices
        // below getFirstOwnVariable as theirs.
        qel::TypedClass<T>::declareVariables (context);
        // Without a shader attribute the class keeps just the inherited variables.
        if (auto* shader = this->getClassAttribute ("shader", nullptr))
            this->declareVariablesOf (shader->getName(), 0, -1);
    }

    // Splits the index where declareVariables joined the two lists. With 3 inherited variables,
    // index 1 goes to the base and index 5 becomes the hosted shader's variable 2.
    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int inherited = this->getFirstOwnVariable();
        if (index < inherited)
            return this->getVariableFromBase (object, index);
        auto* modifier = qel::dynamicCast<ColorFragmentModifier> (object);
        // Asking for a shader variable makes the hosted shader when there is none, so even a read
        // can create it. An object that is no colour fragment modifier gives null.
        auto* hosted = modifier != nullptr ? modifier->getHostedShader (true) : nullptr;
        // Relies on the shader's variables being listed from its index 0 and in its own order; a
        // variable declared between the two lists would shift every lookup after it.
        return hosted != nullptr ? hosted->getVariable (index - inherited) : nullptr;
    }
};

// Does by hand what qel::declareClass does for plain classes, because a hosting meta-class has to
// be installed instead of an ordinary one.
template <class T>
void declareFragmentModifier (qel::Library& library, const juce::String& name, const juce::String& shader)
{
    auto* cls = new HostingFragmentModifierClass<T> ("ColorFragmentModifier(" + shader + ")");
    // Objects of T must answer through the hosting class, so T's static pointer is set to it
    // before the class is declared under its name.
    T::staticMetaClass = cls;
    qel::Library::declareClass (library, name, cls);
}

// No special meta-class is needed here: T's static declareVariables adds the hosted shader's
// variables itself.
template <class T>
void declareLayerModifier (qel::Library& library, const juce::String& name, const juce::String& shader)
{
    declareViewingClass<T> (library, name, "ColorLayerModifier(" + shader + ")");
}
} // namespace

// The order matters to the reader and should be kept: a shader declared here comes before the
// modifiers whose base text names it, and a type used by a shader's variable comes before that
// shader.
_2dLayersModifierColorLibrary::_2dLayersModifierColorLibrary()
{
    // The type of FunctionColorModifier's channels. It has a shader source of its own, since the
    // shader side holds the four flags in a struct.
    qel::declareClass<TextureChannelFlags> (*this, "TextureChannelFlags", "Object", with2dLayersShaderSource ("Modifier/Color/TextureChannelFlags.kglsl"));
    qel::declareClass<FunctionColorModifier> (*this, "FunctionColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/FunctionColorModifier.kglsl"));
    declareLayerModifier<ColorFunctionLayerModifier> (*this, "ColorFunctionLayerModifier", "FunctionColorModifier");
    declareFragmentModifier<ColorFunctionFragmentModifier> (*this, "ColorFunctionFragmentModifier", "FunctionColorModifier");
    qel::declareClass<LutColorModifier> (*this, "LutColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/LutColorModifier.kglsl"));
    // Declared directly rather than through declareLayerModifier, as it carries attributes of its
    // own. Its class declares only the file, so the shader's table, scale and offset are not
    // listed among its variables.
    qel::declareClass<ReferencedLutFileLayerModifier> (*this, "ReferencedLutFileLayerModifier", "ColorLayerModifier(LutColorModifier)", { .attributes = { { "friendlyName", "\"Lookup Table\"" }, { "canHavePresets", "False" } } });
    // The source and target types stand in this text, while canConvert accepts any object.
    qel::declareClass<FileToReferencedLutFileLayerModifier> (*this, "FileToReferencedLutFileLayerModifier",
                                                             "Converter({source=ColorLutFile, target=OwnedPointer(ReferencedLutFileLayerModifier)})");
    qel::declareClass<BrightnessContrastGammaColorModifier> (*this, "BrightnessContrastGammaColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/BrightnessContrastGammaColorModifier.kglsl"));
    declareLayerModifier<BrightnessContrastGammaLayerModifier> (*this, "BrightnessContrastGammaLayerModifier", "BrightnessContrastGammaColorModifier");
    qel::declareClass<InvertColorModifier> (*this, "InvertColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/InvertColorModifier.kglsl"));
    declareLayerModifier<InvertLayerModifier> (*this, "InvertLayerModifier", "InvertColorModifier");
    qel::declareClass<ColorizeColorModifier> (*this, "ColorizeColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/ColorizeColorModifier.kglsl"));
    declareLayerModifier<ColorizeLayerModifier> (*this, "ColorizeLayerModifier", "ColorizeColorModifier");
    // Both colorize forms are declared with the same shader, and both accept an older state's
    // "mask" for its selector.
    declareFragmentModifier<ColorizeFragmentModifier> (*this, "ColorizeFragmentModifier", "ColorizeColorModifier");
    // Deprecated, yet it has to stay declared: TritoneColorModifier's level is of this type.
    qel::declareClass<ColorLevelCurve> (*this, "ColorLevelCurve", "Object", with2dLayersShaderSource ("Modifier/Color/ColorLevelCurve.kglsl", { .attributes = { { "deprecated", "True" } } }));
    qel::declareClass<TritoneColorModifier> (*this, "TritoneColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/TritoneColorModifier.kglsl"));
    declareLayerModifier<TritoneLayerModifier> (*this, "TritoneLayerModifier", "TritoneColorModifier");
    qel::declareClass<GrayscaleColorModifier> (*this, "GrayscaleColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/GrayscaleColorModifier.kglsl"));
    declareLayerModifier<GrayscaleLayerModifier> (*this, "GrayscaleLayerModifier", "GrayscaleColorModifier");
    qel::declareClass<RedGreenBlueColorModifier> (*this, "RedGreenBlueColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/RedGreenBlueColorModifier.kglsl"));
    declareLayerModifier<RedGreenBlueLayerModifier> (*this, "RedGreenBlueLayerModifier", "RedGreenBlueColorModifier");
    qel::declareClass<HueSaturationLuminanceColorModifier> (*this, "HueSaturationLuminanceColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/HueSaturationLuminanceColorModifier.kglsl"));
    declareLayerModifier<HueSaturationLuminanceLayerModifier> (*this, "HueSaturationLuminanceLayerModifier", "HueSaturationLuminanceColorModifier");
    declareFragmentModifier<HueSaturationLuminanceFragmentModifier> (*this, "HueSaturationLuminanceFragmentModifier", "HueSaturationLuminanceColorModifier");
    qel::declareClass<VibranceColorModifier> (*this, "VibranceColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/VibranceColorModifier.kglsl"));
    declareLayerModifier<VibranceLayerModifier> (*this, "VibranceLayerModifier", "VibranceColorModifier");
    declareFragmentModifier<VibranceFragmentModifier> (*this, "VibranceFragmentModifier", "VibranceColorModifier");
    // Only the layer modifier is declared at this point; its shader is referred to by name.
    declareLayerModifier<ExposureLayerModifier> (*this, "ExposureLayerModifier", "ExposureColorModifier");
    qel::declareClass<TemperatureColorModifier> (*this, "TemperatureColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/TemperatureColorModifier.kglsl"));
    declareLayerModifier<TemperatureLayerModifier> (*this, "TemperatureLayerModifier", "TemperatureColorModifier");
    declareFragmentModifier<TemperatureFragmentModifier> (*this, "TemperatureFragmentModifier", "TemperatureColorModifier");
    // BalanceColorModifier keeps its shadows, midtones and highlights as colour shifts, and this
    // converter gives the vector form that shaders read.
    qel::declareClass<ColorShiftToVector3d> (*this, "ColorShiftToVector3d", "Converter({source=ColorShift, target=Vector3d})");
    qel::declareClass<BalanceColorModifier> (*this, "BalanceColorModifier", "ColorModifier", with2dLayersShaderSource ("Modifier/Color/BalanceColorModifier.kglsl"));
    // The modifiers are called ColorBalance but the shader Balance, so the last argument must keep
    // the shader's own name.
    declareLayerModifier<ColorBalanceLayerModifier> (*this, "ColorBalanceLayerModifier", "BalanceColorModifier");
    declareFragmentModifier<ColorBalanceFragmentModifier> (*this, "ColorBalanceFragmentModifier", "BalanceColorModifier");
}

juce::String _2dLayersModifierColorLibrary::getName() const
{
    return "Color";
}

} // namespace vimor
