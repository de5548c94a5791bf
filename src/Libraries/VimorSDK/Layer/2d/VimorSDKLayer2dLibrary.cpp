// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/VimorSDKLayer2dLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Layer/2d/BorderParameters.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Libraries/VimorSDK/Layer/2d/ColorModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalImageLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/JuceBasedLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Single3dLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"

namespace vimor
{
// Registers the 2D layer types with the qel object system on construction and unregisters them on
// destruction. Each class row ties a C++ type to its registered name and to the name of its base,
// and a base that belongs to this library has its row above the classes derived from it. Two rows
// add a class generator that shares the name of the class declared just before it. The destructor
// relies on both facts: it walks the class list backwards and uses the shared name to find the
// generator that goes with a class.
VimorSDKLayer2dLibrary::VimorSDKLayer2dLibrary()
{
    // The registration order is fixed. Rows marked "later" are declared at their place once
    // their classes exist.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<BorderParameters> (*this, "BorderParameters", "Object");
    qel::declareClass<FeatherParameters> (*this, "FeatherParameters", "BorderParameters");
    qel::declareClass<Placement2d> (*this, "Placement2d", "Element", abstract);
    qel::declareEnumeration<Placement2dOrientation> (*this, "Placement2dOrientation");
    qel::declareClass<FullMaskTexture> (*this, "FullMaskTexture", "Texture");
    qel::declareClass<NormalizeMaskTexture> (*this, "NormalizeMaskTexture", "Texture");
    qel::declareEnumeration<MaskBlendingMode> (*this, "MaskBlendingMode");
    qel::declareClass<Mask> (*this, "Mask", "AnnotatedElement", abstract);
    qel::declareClass<ColorSelector> (*this, "ColorSelector", "Element", abstract);
    qel::declareClass<LayerGenerator> (*this, "LayerGenerator", "AnnotatedElement", abstract);
    qel::declareClass<ExternalResolutionLayerGenerator> (*this, "ExternalResolutionLayerGenerator", "LayerGenerator", abstract);
    qel::declareClass<ExternalImageLayerGenerator> (*this, "ExternalImageLayerGenerator", "ExternalResolutionLayerGenerator", abstract);
    qel::declareClass<ConfigurableResolutionLayerGenerator> (*this, "ConfigurableResolutionLayerGenerator", "LayerGenerator", abstract);
    qel::declareClass<ShaderBasedLayerGenerator> (*this, "ShaderBasedLayerGenerator", "ConfigurableResolutionLayerGenerator", abstract);
    // The name must equal that of the class in the row above, because the destructor looks
    // generators up by class name and would pass over one registered under a different name.
    qel::Library::declareClassGenerator (*this, "ShaderBasedLayerGenerator", new ShaderBasedLayerGeneratorClassGenerator());
    qel::declareClass<LayerModifier> (*this, "LayerModifier", "AnnotatedElement", abstract);
    qel::declareClass<LayerRenderer> (*this, "LayerRenderer", "AnnotatedElement", abstract);
    qel::declareClass<Placement2dLayerRenderer> (*this, "Placement2dLayerRenderer", "LayerRenderer", abstract);
    qel::declareClass<GroupLayerRenderer> (*this, "GroupLayerRenderer", "Placement2dLayerRenderer");
    qel::declareClass<LayerRendererEffect> (*this, "LayerRendererEffect", "Element", abstract);
    qel::declareClass<SingleLayerRenderer> (*this, "SingleLayerRenderer", "Placement2dLayerRenderer");
    qel::declareClass<Single3dLayerRenderer> (*this, "Single3dLayerRenderer", "LayerRenderer");
    qel::declareClass<Layer> (*this, "Layer", "Renderable");
    // Abstract because rasterize is pure virtual, so only derived rasterizers such as
    // CompoVideoRasterizer can be instantiated.
    qel::declareClass<VideoRasterizer> (*this, "VideoRasterizer", "Element", abstract);
    // Version 1 marks states saved with the 16-bit floating-point, gamma 1.0 defaults. Loading an
    // older state falls back to 8-bit clamped and gamma 2.2 for values it does not hold, so this
    // number and that load rule must change together.
    qel::declareClass<CompoVideoRasterizer> (*this, "CompoVideoRasterizer", "VideoRasterizer", { .version = 1 });
    qel::declareClass<CompoBaker> (*this, "CompoBaker", "ElementBaker", abstract);
    qel::declareClass<Compo> (*this, "Compo", "LayerGenerator");
    qel::declareClass<FragmentModifier> (*this, "FragmentModifier", "AnnotatedElement", abstract);
    qel::declareClass<AlphaTestFragmentModifier> (*this, "AlphaTestFragmentModifier", "FragmentModifier");
    qel::declareClass<DashedFragmentModifier> (*this, "DashedFragmentModifier", "FragmentModifier");
    qel::declareClass<HomogeneousClipFragmentModifier> (*this, "HomogeneousClipFragmentModifier", "FragmentModifier");
    qel::declareClass<ColorModifier> (*this, "ColorModifier", "Object", abstract);
    qel::declareClass<ColorFragmentModifier> (*this, "ColorFragmentModifier", "FragmentModifier", abstract);
    qel::Library::declareClassGenerator (*this, "ColorFragmentModifier", new ColorFragmentModifierClassGenerator());
    qel::declareClass<ExposureColorModifier> (*this, "ExposureColorModifier", "ColorModifier");
    // Registered through a function instead of a row; the position of the call still fixes its
    // place in the order.
    declareExposureFragmentModifierClass (*this);
    qel::declareClass<JuceBasedLayerGenerator> (*this, "JuceBasedLayerGenerator", "ConfigurableResolutionLayerGenerator", abstract);
}

VimorSDKLayer2dLibrary::~VimorSDKLayer2dLibrary()
{
    // Exact reverse of the declarations: a generator is declared right after the class of its name.
    const auto classes = getClasses();
    // Iterates over the local list, not a fresh getClasses call, because removeClass changes the
    // registration during the walk.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // Read before the class is removed, since the generator search below needs it.
        const auto name = (*it)->getName();
        for (auto* generator : getClassGenerators())
            if (generator->getName() == name)
            {
                removeClassGenerator (name);
                // Leave the loop at once: the removal alters the generators being walked, and no
                // name here has more than one.
                break;
            }
        // The class goes after its generator. For ShaderBasedLayerGenerator the generator is
        // removed first, then the class, and its base ConfigurableResolutionLayerGenerator follows
        // on the next pass.
        removeClass (*it);
    }
}

juce::String VimorSDKLayer2dLibrary::getName() const
{
    return "2d";
}

} // namespace vimor
