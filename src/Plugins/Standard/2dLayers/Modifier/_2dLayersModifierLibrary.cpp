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

#include <new>

namespace vimor
{
_2dLayersModifierLibrary::_2dLayersModifierLibrary()
{
    const auto declare = [this] (auto* cls) { removals.push_back ([this, cls] { removeClass (cls); }); };
    const auto generator = [this] (const char* name, qel::ClassGenerator* made) {
        qel::Library::declareClassGenerator (*this, name, made);
        removals.push_back ([this, name] { removeClassGenerator (name); });
    };
    const auto child = [this] (qel::Library* library, const char* name) {
        addChildLibrary (library);
        removals.push_back ([this, name] { removeChildLibrary (name); });
    };
    const qel::ClassOptions abstract { .isAbstract = true };

    declare (qel::declareClass<MaskMixedTexture> (*this, "MaskMixedTexture", "Texture"));
    declare (qel::declareClass<ModifyColorTexture> (*this, "ModifyColorTexture", "Texture"));
    declare (qel::declareClass<ColorLayerModifier> (*this, "ColorLayerModifier", "LayerModifier", abstract));
    generator ("ColorLayerModifier", new ColorLayerModifierClassGenerator());
    child (new _2dLayersModifierColorLibrary(), "Color");
    declare (qel::declareClass<PositionLayerModifier> (*this, "PositionLayerModifier", "LayerModifier", abstract));
    declare (qel::declareClass<ShaderPositionLayerModifier> (*this, "ShaderPositionLayerModifier", "PositionLayerModifier", abstract));
    generator ("ShaderPositionLayerModifier", new ShaderPositionLayerModifierClassGenerator());
    child (new _2dLayersModifierDistortLibrary(), "Distort");
    declare (qel::declareClass<ModifiedTexture> (*this, "ModifiedTexture", "Texture", abstract));
    declare (qel::declareClass<PreRasterizableLayerModifier> (*this, "PreRasterizableLayerModifier", "LayerModifier", abstract));
    declare (qel::declareClass<ModifiedTextureLayerModifier> (*this, "ModifiedTextureLayerModifier", "PreRasterizableLayerModifier", abstract));
    generator ("ModifiedTextureLayerModifier", new ModifiedTextureLayerModifierClassGenerator());
    child (new _2dLayersModifierStylizeLibrary(), "Stylize");
    child (new _2dLayersModifierBlurLibrary(), "Blur");
    child (new _2dLayersModifierUtilityLibrary(), "Utility");
    declare (qel::declareClass<ReferenceLayerModifier> (*this, "ReferenceLayerModifier", "LayerModifier"));
    declare (qel::declareClass<SimpleModifiedTexture> (*this, "SimpleModifiedTexture", "ModifiedTexture"));
    declare (qel::declareClass<IsfLayerModifier> (*this, "IsfLayerModifier", "PreRasterizableLayerModifier"));
    declare (qel::declareClass<FileToIsfLayerModifier> (*this, "FileToIsfLayerModifier", "Converter({source=IsfFile, target=OwnedPointer(IsfLayerModifier)})"));
}

_2dLayersModifierLibrary::~_2dLayersModifierLibrary()
{
    for (auto it = removals.rbegin(); it != removals.rend(); ++it)
        (*it)();
}

juce::String _2dLayersModifierLibrary::getName() const
{
    return "Modifier";
}

qel::Library* create2dLayersModifierLibrary()
{
    return new (std::nothrow) _2dLayersModifierLibrary();
}

} // namespace vimor
