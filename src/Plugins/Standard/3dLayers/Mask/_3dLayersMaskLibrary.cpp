// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mask/_3dLayersMaskLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Mask/GroupVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/ValueVertexMasks.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the vertex mask classes and the two enumerations they use under the names by which
// objects, defaults and saved text refer to them, and pairs each class with its own .kglsl shader
// source. The constructor does all the registration, so a library returned by
// create3dLayersMaskLibrary is already filled. The sequence is repeated by classNames in the
// header, so an entry added, renamed or moved here needs the same change there.
_3dLayersMaskLibrary::_3dLayersMaskLibrary()
{
    // Attribute values are written as expression text, which is why a string such as "3dmk"
    // carries its own inner quotes while True and False stand bare.
    qel::declareClass<ReferenceVertexMask> (*this, "ReferenceVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/ReferenceVertexMask.kglsl", { .attributes = { { "extension", "\"3dmk\"" }, { "creatableInteractively", "False" }, { "canShareReferences", "True" } } }));
    qel::declareClass<GroupVertexMask> (*this, "GroupVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/GroupVertexMask.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    // This name also appears inside default texts such as "=> 'RandomVertexMask void" in the
    // colour and transform modifiers. The C++ compiler cannot check those texts, so a rename has
    // to be carried into them by hand.
    qel::declareClass<RandomVertexMask> (*this, "RandomVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/RandomVertexMask.kglsl"));
    qel::declareClass<GroupSelectorVertexMask> (*this, "GroupSelectorVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/GroupSelectorVertexMask.kglsl"));
    // The requirement is data on the class, not code in AgeVertexMask, which adds no members or
    // overrides of its own. Without this attribute nothing in the mask would state that it needs
    // ages.
    qel::declareClass<AgeVertexMask> (*this, "AgeVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/AgeVertexMask.kglsl", { .attributes = { { "geometryRequirement", "\"ages\"" } } }));
    qel::declareClass<VelocityVertexMask> (*this, "VelocityVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/VelocityVertexMask.kglsl", { .attributes = { { "geometryRequirement", "\"velocities\"" } } }));
    qel::declareClass<NoiseVertexMask> (*this, "NoiseVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/NoiseVertexMask.kglsl"));
    qel::declareClass<LinearVertexMask> (*this, "LinearVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/LinearVertexMask.kglsl"));
    qel::declareClass<SphereVertexMask> (*this, "SphereVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/SphereVertexMask.kglsl"));
    qel::declareClass<CylinderVertexMask> (*this, "CylinderVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/CylinderVertexMask.kglsl"));
    qel::declareClass<BoxVertexMask> (*this, "BoxVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/BoxVertexMask.kglsl"));
    qel::declareClass<DepthVertexMask> (*this, "DepthVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/DepthVertexMask.kglsl"));
    // Declared just ahead of NormalVertexMask, so the enumeration's name is already known when the
    // class that uses it is registered. TextureCoordinateChoice precedes its mask in the same way.
    qel::declareEnumeration<NormalVertexMaskMode> (*this, "NormalVertexMaskMode");
    qel::declareClass<NormalVertexMask> (*this, "NormalVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/NormalVertexMask.kglsl"));
    qel::declareClass<FresnelVertexMask> (*this, "FresnelVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/FresnelVertexMask.kglsl"));
    qel::declareEnumeration<TextureCoordinateChoice> (*this, "TextureCoordinateChoice");
    qel::declareClass<TextureCoordinateVertexMask> (*this, "TextureCoordinateVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/TextureCoordinateVertexMask.kglsl", { .attributes = { { "geometryRequirement", "\"texCoords\"" }, { "mainValue", "\"coordinate\"" } } }));
    qel::declareClass<ColorVertexMask> (*this, "ColorVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/ColorVertexMask.kglsl"));
    qel::declareClass<FunctionVertexMask> (*this, "FunctionVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/FunctionVertexMask.kglsl"));
    qel::declareClass<LayerVertexMask> (*this, "LayerVertexMask", "VertexMask", with3dLayersShaderSource ("Mask/LayerVertexMask.kglsl"));
}

juce::String _3dLayersMaskLibrary::getName() const
{
    return "Mask";
}

qel::Library* create3dLayersMaskLibrary()
{
    // The nothrow form gives null only when storage for the library object itself cannot be had;
    // an exception thrown while the constructor registers classes would still reach the caller.
    return new (std::nothrow) _3dLayersMaskLibrary();
}

} // namespace vimor
