// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ConvolutionModifiers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

namespace vimor
{
namespace
{
// Defines the sharpen, emboss and Sobel texture nodes and the layer modifiers that show those
// nodes' parameters as their own. The sharpen and emboss modifiers add only their declarations
// here. The Sobel modifier also keeps a blending mode as an enumeration value, which modify()
// turns into a technique and links into the node on each call. Its loadVariable() additionally
// accepts that mode stored as an object and converts it to the enumeration value.
const char* const onePixel = "{width=1.0, height=1.0, linked=True, unit=\"pixels\"}";
} // namespace

void SharpenModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SharpenModifiedTexture::size, "Canvas2dSize", "size", { { "default", onePixel } });
    c.variable (&SharpenModifiedTexture::sharpenMore, "Boolean", "sharpenMore", { { "default", "False" } });
}

SharpenModifiedTexture::SharpenModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void EmbossModeList::addValues (qel::EnumerationClass& cls)
{
    cls.addValueWithLabels ({ "emboss", emboss, {} });
    cls.addValueWithLabels ({ "edgeDetection", edgeDetection, {} });
}

void EmbossModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EmbossModifiedTexture::size, "Canvas2dSize", "size", { { "default", onePixel } });
    // The default must match a name registered in EmbossModeList::addValues.
    c.variable (&EmbossModifiedTexture::type, "EmbossModeList", "type", { { "default", "\"emboss\"" } });
}

EmbossModifiedTexture::EmbossModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SobelModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    // Carries no default because it is filled in by SobelLayerModifier::modify().
    c.variable (&SobelModifiedTexture::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
    c.variable (&SobelModifiedTexture::size, "Canvas2dSize", "size", { { "default", onePixel } });
    c.variable (&SobelModifiedTexture::threshold, "Percentage", "threshold", { { "default", "0.4" } });
    c.variable (&SobelModifiedTexture::edgesColor, "ColorWithAlpha", "edgesColor", { { "default", "{red=0., green=0., blue=0., alpha=1.}" } });
    c.variable (&SobelModifiedTexture::colorizeEdgesWithSource, "Boolean", "colorizeEdgesWithSource", { { "default", "False" } });
    c.variable (&SobelModifiedTexture::drawEdgesUnderSource, "Boolean", "drawEdgesUnderSource", { { "default", "False" } });
    c.variable (&SobelModifiedTexture::sourceLevel, "Percentage", "sourceLevel", { { "default", "0" } });
}

SobelModifiedTexture::SobelModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    // The same opaque black as the declared default; change both together.
    edgesColor.setRGBA (0.0, 0.0, 0.0, 1.0);
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SharpenLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // Positions 0 and 1 are inputTexture and maskTexture, inherited from ModifiedTexture and
    // linked at run time. Starting at 2 shows size and sharpenMore.
    declareHostedShaderVariables (c, 2);
}

void EmbossLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 2);
}

//==============================================================================
void SobelLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // The node's own blendingMode, a pointer at position 2, is left out as well. The six shown run
    // from size at 3 to sourceLevel at 8, so the order in SobelModifiedTexture::declareVariables
    // matters here. The modifier then declares its own blendingMode under the same name, as an
    // enumeration.
    declareHostedShaderVariables (c, 3, 6);
    c.variable (&SobelLayerModifier::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

SobelLayerModifier::SobelLayerModifier() : blendingMode (BlendingMode::normal)
{
    qel::parentDeclaredMembers (*this);
}

SobelLayerModifier::~SobelLayerModifier()
{
    // Asks for the existing shader object, so that destroying a modifier that was never used does
    // not create one.
    if (auto* shader = dynamic_cast<SobelModifiedTexture*> (getExistingShader()))
        shader->blendingMode.set (nullptr, false);
}

Texture* SobelLayerModifier::modify (const LayerModifierInput& input)
{
    auto* output = ModifiedTextureLayerModifier::modify (input);
    // The cast gives null both for a null output and for a texture of another class; either is
    // returned as it came, with no technique to set.
    auto* shader = dynamic_cast<SobelModifiedTexture*> (output);
    if (shader == nullptr)
        return output;
    // passThrough has no technique; edges over the source then blend as normal.
    auto mode = (BlendingMode::Value) blendingMode.getValue();
    if (mode == BlendingMode::passThrough)
        mode = BlendingMode::normal;
    auto* resources = GraphicsStandardResources::getInstance();
    // Set after the base call, which supplies the node, and repeated on each call so that a
    // changed mode is picked up.
    shader->blendingMode.set (resources != nullptr ? resources->getBlendingModeTechnique (mode) : nullptr, true);
    return shader;
}

bool SobelLayerModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const auto* state = importer.getCurrentState();
    // Only a blendingMode stored as an owned pointer is converted here. Other names, a null state
    // and other state types take the base's path.
    if (name != "blendingMode" || state == nullptr || state->getType() != qel::State::Type::ownedPointerType)
        return ModifiedTextureLayerModifier::loadVariable (importer, name);

    const auto& pointed = state->getOwnedPointer();
    auto* cls = pointed != nullptr ? pointed->getClass() : nullptr;
    auto* modes = dynamic_cast<qel::EnumerationClass*> (blendingMode.getClass());
    // With no stored object or class to name a mode, the current mode stays and the base is not
    // tried.
    if (cls == nullptr || modes == nullptr)
        return true;
    const auto friendlyName = cls->getFriendlyName();
    // The stored object's class is matched to a mode by friendly name, and the first match wins.
    // The entry's value is set, not its index i. If no name matches, the mode stays as it was and
    // the result is still true.
    for (int i = 0; i < modes->getNumElements(); ++i)
        if (modes->getElementFriendlyName (i) == friendlyName)
        {
            blendingMode.setValue (modes->getElementValue (i));
            break;
        }
    return true;
}

} // namespace vimor
