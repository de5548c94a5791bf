// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/NoiseTextures.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseVariables.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
namespace
{
// Defines the textures behind the noise, white noise, marble and wood generators, with their
// variables and defaults, and converts the noise scale of old states. The generators add little
// and show the variables of the node they host. The textures built on a noise function own it and
// release it in their destructors. Reading a version-0 state takes two steps:
// NoiseLayerGenerator::load puts the old default scale into the node, then loadVariable replaces
// it if the state has a scale of its own.
void reportMissingNoise (const char* what)
{
    reportMissingDefaultClassOnce ("PerlinNoiseFunction", "PerlinNoiseFunction", what);
}

/** The resolution of the canvas the object lies in; (0, 0) without one. */
glm::vec2 canvasResolution (qel::Object& object)
{
    auto* canvas = findCanvas (&object);
    return canvas != nullptr ? canvas->getResolution() : glm::vec2 (0.0f);
}
} // namespace

// The old default of 0.1 of half the canvas is 0.05 of the whole, so a 1920 by 1080 canvas gives
// 96 by 54 pixels. Without a canvas, or with a zero side, the scale keeps its value.
void setVersion0NoiseScale (Size2d& scale, qel::Object& owner)
{
    const auto resolution = canvasResolution (owner);
    if (resolution.x != 0.0f && resolution.y != 0.0f)
        scale.setSize (0.05 * resolution.x, 0.05 * resolution.y);
}

bool loadVersion0NoiseScale (qel::ObjectImporter& importer, Size2d& scale, qel::Object& owner, const char* oldComponentClass)
{
    // Before version 1 the scale was a fraction of half the canvas.
    Size2d old (qel::findClassByName (oldComponentClass), 0.1, 0.1);
    old.linked.setValue (true, false);
    // Reading into a temporary means that a failed import leaves scale untouched.
    if (! importer.importObject (old))
        return false;
    scale.linked.setValue (old.linked.getValue(), true);
    const auto resolution = canvasResolution (owner);
    // The factor 0.5 turns a fraction of half the canvas into pixels: a stored width of 0.2 on a
    // canvas 1920 wide gives 0.2 × 0.5 × 1920 = 192.
    scale.setSize (old.getWidth() * 0.5 * resolution.x, old.getHeight() * 0.5 * resolution.y);
    return true;
}

void NoiseTexture::declareVariables (qel::DeclarationContext& c)
{
    declareNoiseVariables<NoiseTexture> (c);
}

NoiseTexture::NoiseTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The C++ type Size2d does not fix the unit of its components, so the class is set here by
    // name. The name has to match a registered class exactly.
    scale.setClass (qel::findClassByName ("Size2d(PositivePixels)"));
    reportMissingNoise ("noise generators start without noise function");
}

NoiseTexture::~NoiseTexture()
{
    // A destructor's body runs before its members are destroyed, so the function goes while the
    // rest of the texture still exists.
    function.set (nullptr, false);
}

double NoiseTexture::getLookupCost()
{
    // One octave costs 1.2 and eight cost 4.7, each further octave adding 0.5.
    return 0.7 + 0.5 * (double) octaves.getValue();
}

//==============================================================================
void NoiseLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

// Null when the hosted shader is not a NoiseTexture; load then sets no default scale and
// loadVariable leaves the work to the base.
NoiseTexture* NoiseLayerGenerator::getNode()
{
    return dynamic_cast<NoiseTexture*> (getHostedShader());
}

bool NoiseLayerGenerator::load (qel::ObjectImporter& importer)
{
    const auto* state = importer.getCurrentState();
    // loadVariable sees one name at a time, so the state's version is kept in this member while
    // the base loads, and cleared afterwards. An importer without a current state counts as not
    // version 0.
    loadingVersion0 = state != nullptr && state->getVersion() == 0;
    if (loadingVersion0)
        if (auto* node = getNode())
            setVersion0NoiseScale (node->scale, *this);
    const bool result = SingleComponentLayerGenerator::load (importer);
    loadingVersion0 = false;
    return result;
}

bool NoiseLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    auto* node = getNode();
    // Only a version-0 scale takes the special path. Read by the base, an old fraction such as 0.1
    // would be taken for a tenth of a pixel.
    if (name != "scale" || ! loadingVersion0 || node == nullptr)
        return SingleComponentLayerGenerator::loadVariable (importer, name);
    return loadVersion0NoiseScale (importer, node->scale, *this, "Real");
}

void NoiseLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    if (auto* node = getNode())
        declarator.declareDependency (&node->function);
    SingleComponentLayerGenerator::declareVariableDependencies (declarator);
}

juce::String NoiseLayerGenerator::getDefaultLabel() const
{
    // getNode is not const, hence the cast; nothing is modified here. A missing node, function or
    // class leads to the base's label.
    if (auto* node = const_cast<NoiseLayerGenerator*> (this)->getNode(); node != nullptr && node->function.get() != nullptr)
        if (auto* cls = node->function.get()->getClass())
            return cls->getFriendlyName() + " Noise";
    return SingleComponentLayerGenerator::getDefaultLabel();
}

//==============================================================================
void WhiteNoiseTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&WhiteNoiseTexture::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" }, { "excludeFromPresets", "True" } });
    // The defaults give grey noise: the centre is a mid grey, and lightness is the one component
    // declared with a spread.
    c.variable (&WhiteNoiseTexture::centralColor, "ColorWithAlpha", "centralColor", { { "default", "{red=0.5, green=0.5, blue=0.5, alpha=1.}" } });
    c.variable (&WhiteNoiseTexture::hueRandom, "Percentage", "hueRandom");
    c.variable (&WhiteNoiseTexture::saturationRandom, "Percentage", "saturationRandom");
    c.variable (&WhiteNoiseTexture::lightnessRandom, "Percentage", "lightnessRandom", { { "default", "1.0" } });
    c.variable (&WhiteNoiseTexture::alphaRandom, "Percentage", "alphaRandom");
}

WhiteNoiseTexture::WhiteNoiseTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void WhiteNoiseLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void MarbleTexture::declareVariables (qel::DeclarationContext& c)
{
    // gradient is not a member of this class, so only its default is set here, running from an
    // off-white to blue with both ends opaque.
    c.variableAttribute ("gradient", "default",
                         "=> 'BitoneColorFunction {beginColor={red=0.9, green=0.89, blue=0.84, alpha=1.}, endColor={red=0.0, green=0.0, blue=1.0, alpha=1.}}");
    c.variable (&MarbleTexture::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    // The noise changes five times as fast along x as along y, while z picks a fixed slice of it.
    c.variable (&MarbleTexture::noiseScale, "Size3d(Real)", "noiseScale", { { "default", "{x=0.5, y=0.1, z=0.1}" } });
    c.variable (&MarbleTexture::amplify, "PositiveReal", "amplify", { { "default", "0.5" } });
}

MarbleTexture::MarbleTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    noiseScale.setClass (qel::findClassByName ("Size3d(Real)"));
    reportMissingNoise ("marble generators start without noise function");
}

MarbleTexture::~MarbleTexture()
{
    function.set (nullptr, false);
}

void MarbleLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("deprecated", "True");
}

void MarbleLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void WoodTexture::declareVariables (qel::DeclarationContext& c)
{
    // Unlike marble's, the end colour has alpha 0, so the gradient fades out towards its darker
    // brown.
    c.variableAttribute ("gradient", "default",
                         "=> 'BitoneColorFunction {beginColor={red=0.6, green=0.3, blue=0.1, alpha=1.}, endColor={red=0.4, green=0.2, blue=0.07, alpha=0.}}");
    c.variable (&WoodTexture::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    // With these factors a step of 2 in x moves through the noise as far as a step of 10 in y,
    // which stretches the pattern vertically.
    c.variable (&WoodTexture::noiseScale, "Size2d(Real)", "noiseScale", { { "default", "{width=0.5, height=0.1}" } });
    c.variable (&WoodTexture::noisiness, "PositiveReal", "noisiness", { { "default", "10.0" } });
    // Ten rings per unit put neighbouring rings 0.1 apart before the noise bends them.
    c.variable (&WoodTexture::ringFrequency, "PositiveReal", "ringFrequency", { { "default", "10.0" } });
}

WoodTexture::WoodTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    noiseScale.setClass (qel::findClassByName ("Size2d(Real)"));
    reportMissingNoise ("wood generators start without noise function");
}

WoodTexture::~WoodTexture()
{
    function.set (nullptr, false);
}

void WoodLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("deprecated", "True");
}

// noiseScale holds plain factors here and not pixels, so this class, like the marble one, declares
// no load override for old scales.
void WoodLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

} // namespace vimor
