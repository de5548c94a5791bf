// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/VimorSDKLayer2dLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"

namespace vimor
{
VimorSDKLayer2dLibrary::VimorSDKLayer2dLibrary()
{
    // The registration order is fixed.
    // later: BorderParameters … Compo
    qel::declareClass<FragmentModifier> (*this, "FragmentModifier", "AnnotatedElement", { .isAbstract = true });
    qel::declareClass<AlphaTestFragmentModifier> (*this, "AlphaTestFragmentModifier", "FragmentModifier");
    qel::declareClass<DashedFragmentModifier> (*this, "DashedFragmentModifier", "FragmentModifier");
    qel::declareClass<HomogeneousClipFragmentModifier> (*this, "HomogeneousClipFragmentModifier", "FragmentModifier");
    qel::declareClass<ColorModifier> (*this, "ColorModifier", "Object", { .isAbstract = true });
    qel::declareClass<ColorFragmentModifier> (*this, "ColorFragmentModifier", "FragmentModifier", { .isAbstract = true });
    qel::Library::declareClassGenerator (*this, "ColorFragmentModifier", new ColorFragmentModifierClassGenerator());
    qel::declareClass<ExposureColorModifier> (*this, "ExposureColorModifier", "ColorModifier");
    declareExposureFragmentModifierClass (*this);
    // later: JuceBasedLayerGenerator
}

VimorSDKLayer2dLibrary::~VimorSDKLayer2dLibrary()
{
    // Exact reverse of the declarations: a generator is declared right after the class of its name.
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        const auto name = (*it)->getName();
        for (auto* generator : getClassGenerators())
            if (generator->getName() == name)
            {
                removeClassGenerator (name);
                break;
            }
        removeClass (*it);
    }
}

juce::String VimorSDKLayer2dLibrary::getName() const
{
    return "2d";
}

} // namespace vimor
