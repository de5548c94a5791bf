// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/_2dLayersModifierLibrary.h"

#include "Plugins/Standard/2dLayers/Isf/IsfLayerElements.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/BlurV8LayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Color/_2dLayersModifierColorLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/Distort/_2dLayersModifierDistortLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/ReferenceLayerModifier.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/_2dLayersModifierStylizeLibrary.h"
#include "Plugins/Standard/2dLayers/Modifier/Utility/_2dLayersModifierUtilityLibrary.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the base classes for layer modifiers, the generators that build parameterised variants
// of three of them, and then the child libraries that derive from both. Declarations run from base
// to derived, because parents are referred to by name. A generator shares the name of its plain
// abstract class, which lets a child library name a parent such as
// ColorLayerModifier(DiscardAlphaColorModifier). The factory at the end hands the finished library
// to its caller.
_2dLayersModifierLibrary::_2dLayersModifierLibrary()
{
    // Shared by the abstract layer modifier bases below. ModifiedTexture is abstract too, but sets
    // the flag inside its shader options, since it needs both.
    const qel::ClassOptions abstract { .isAbstract = true };

    qel::declareClass<MaskMixedTexture> (*this, "MaskMixedTexture", "Texture", with2dLayersShaderSource ("Modifier/MaskMixedTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" } } }));
    qel::declareClass<ModifyColorTexture> (*this, "ModifyColorTexture", "Texture", with2dLayersShaderSource ("Modifier/ModifyColorTexture.kglsl"));
    qel::declareClass<ColorLayerModifier> (*this, "ColorLayerModifier", "LayerModifier", abstract);
    // The generator follows the plain class of the same name: the class stands for the bare name,
    // the generator for the name with an argument in parentheses.
    qel::Library::declareClassGenerator (*this, "ColorLayerModifier", new ColorLayerModifierClassGenerator());
    qel::declareClass<PositionLayerModifier> (*this, "PositionLayerModifier", "LayerModifier", abstract);
    qel::declareClass<ShaderPositionLayerModifier> (*this, "ShaderPositionLayerModifier", "PositionLayerModifier", abstract);
    qel::Library::declareClassGenerator (*this, "ShaderPositionLayerModifier", new ShaderPositionLayerModifierClassGenerator());
    qel::declareClass<ModifiedTexture> (*this, "ModifiedTexture", "Texture", with2dLayersShaderSource ("Modifier/ModifiedTexture.kglsl", { .isAbstract = true }));
    qel::declareClass<PreRasterizableLayerModifier> (*this, "PreRasterizableLayerModifier", "LayerModifier", abstract);
    // Its parent is the class declared on the line before, so these two cannot be swapped.
    qel::declareClass<ModifiedTextureLayerModifier> (*this, "ModifiedTextureLayerModifier", "PreRasterizableLayerModifier", abstract);
    qel::Library::declareClassGenerator (*this, "ModifiedTextureLayerModifier", new ModifiedTextureLayerModifierClassGenerator());
    // The friendly name keeps its inner quotes because the attribute value is a quoted string,
    // whereas False is a bare word.
    qel::declareClass<ReferenceLayerModifier> (*this, "ReferenceLayerModifier", "LayerModifier", { .attributes = { { "friendlyName", "\"Module\"" }, { "canShareReferences", "False" } } });
    qel::declareClass<SimpleModifiedTexture> (*this, "SimpleModifiedTexture", "ModifiedTexture", with2dLayersShaderSource ("Modifier/SimpleModifiedTexture.kglsl"));
    qel::declareClass<IsfLayerModifier> (*this, "IsfLayerModifier", "PreRasterizableLayerModifier", { .attributes = { { "friendlyName", "\"ISF Modifier\"" } } });
    // Each entry pairs a child's name with a function that creates it, so the table itself
    // constructs nothing. A new child library needs an entry here, placed according to the order
    // in which it should be created.
    static constexpr ChildLibrary children[] = { { "Color", &create<_2dLayersModifierColorLibrary> }, { "Distort", &create<_2dLayersModifierDistortLibrary> }, { "Stylize", &create<_2dLayersModifierStylizeLibrary> }, { "Blur", &create<_2dLayersModifierBlurLibrary> }, { "Utility", &create<_2dLayersModifierUtilityLibrary> } };
    // Runs after the bases and generators are declared, because the children's constructors name
    // them as parents; the utility library, for one, uses ColorLayerModifier and
    // ModifiedTextureLayerModifier with arguments.
    addChildLibraries (children);
    // The converter's target names IsfLayerModifier, so that class has to be declared first.
    qel::declareClass<FileToIsfLayerModifier> (*this, "FileToIsfLayerModifier", "Converter({source=IsfFile, target=OwnedPointer(IsfLayerModifier)})");
}

juce::String _2dLayersModifierLibrary::getName() const
{
    return "Modifier";
}

qel::Library* create2dLayersModifierLibrary()
{
    // The nothrow form turns a failed allocation of the library object into null. An exception
    // thrown inside the constructor would still reach the caller.
    return new (std::nothrow) _2dLayersModifierLibrary();
}

} // namespace vimor
