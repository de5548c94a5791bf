// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/DepthMask.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

#include <algorithm>

namespace vimor
{
// Masks content by its distance from the camera. For each request, getMaskTexture picks a depth
// map from the chosen generator, the input or the enclosing composition, stores it in the owned
// texture and returns that texture. The version and validity checks both rely on
// depthMapContainsMask to recognise a chosen generator that holds the mask itself. checkValidity
// also reads the map stored by the last getMaskTexture call, so its answer depends on that call.
void DepthMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthMaskTexture::depthMap, "WeakPointer(DepthMap)", "depthMap");
    // DepthMask shares this variable and the two after it by position, so adding, removing or
    // reordering declarations here changes what the mask exposes.
    c.variable (&DepthMaskTexture::distanceInterval, "Interval(PositiveMeters)", "distanceInterval", { { "default", "{begin=0.0,end=10.0,center=5.0,size=10.0}" } });
    c.variable (&DepthMaskTexture::includeBackground, "Boolean", "includeBackground", { { "default", "True" } });
    c.variable (&DepthMaskTexture::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Percentage}) {shape = => 'BrightnessContrastGammaFunctionShape void, "
                               "parameters = {period=1.0, maximum=1.0, wrapMode=\"clamp\"}}" },
                  { "propagateChildrenChanges", "True" } });
}

DepthMaskTexture::DepthMaskTexture() : MaskTexture (staticMetaClass)
{
    // The interval holds its components once its class is known.
    distanceInterval.setClass (qel::findClassByName ("Interval(PositiveMeters)"));
    distanceInterval.setBeginEnd (0.0, 10.0);
    qel::parentDeclaredMembers (*this);
    reportMissingDefaultClassOnce ("ParametricScalarFunction", "ParametricScalarFunction({input=Percentage,output=Percentage})",
                                   "depth masks start without function");
}

DepthMaskTexture::~DepthMaskTexture()
{
    function.set (nullptr, false);
}

//==============================================================================
void DepthMask::declareVariables (qel::DeclarationContext& c)
{
    // Here depthMap points to a generator, while the texture's field of the same name points to
    // the depth map itself; getMaskTexture turns one into the other.
    c.variable (&DepthMask::depthMap, "WeakPointer(LayerGenerator)", "depthMap", { { "textWhenEmpty", "\"< Current >\"" } });
    // The texture's next three, shared.
    declareVariablesOfClassFrom (c, "DepthMaskTexture", "distanceInterval", 3);
}

DepthMask::DepthMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
}

// Climbs from the mask through its parents until it meets the generator or runs out of parents. An
// empty depthMap gives false without a single step.
bool DepthMask::depthMapContainsMask() const
{
    // The weak pointer resolves its target lazily, hence not const.
    auto* generator = const_cast<qel::WeakPointer<LayerGenerator>&> (depthMap).get();
    for (const qel::Object* o = this; o != nullptr && generator != nullptr; o = o->getParent())
        if (o == generator)
            return true;
    return false;
}

Texture* DepthMask::getMaskTexture (const LayerModifierInput& input)
{
    DepthMap* map = nullptr;
    // The generator's presence decides, not its map: a chosen generator that returns no map gives
    // null here, with no fallback to the input or the composition.
    if (auto* generator = depthMap.get())
        map = generator->getDepthMap();
    else if (input.depthMap != nullptr)
        map = input.depthMap;
    else if (auto* compo = Compo::findEnclosingCompo (*this))
        map = compo->getDepthMap();
    // Set even when map is null, so that a map from an earlier call does not linger in the
    // texture.
    texture.depthMap.set (map, true);
    texture.inverse.setValue (inverse.getValue());
    return map != nullptr ? &texture : nullptr;
}

int DepthMask::getMultiSampling()
{
    // The cast gives null for an empty depthMap too, so the enclosing composition's setting is not
    // consulted in that case. For a chosen composition, a setting of 0 gives 1 and 4 gives 4.
    if (auto* compo = dynamic_cast<Compo*> (depthMap.get()))
        return std::max (1, compo->getRasterizer().quality.multiSampling.getValue());
    return 1;
}

bool DepthMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "customDepthMap")
        return Mask::loadVariable (importer, "depthMap");
    // Returning true without reading the importer reports the name as handled.
    if (name == "useCustomDepthMap")
        return true;
    return Mask::loadVariable (importer, name);
}

std::int64_t DepthMask::computeContentVersion()
{
    auto version = Mask::computeContentVersion();
    // Versions are summed: a base of 5 and a generator at 12 give 17, then 18 once the generator
    // reaches 13. A generator containing the mask adds nothing, which keeps this call from
    // climbing back into an ancestor.
    if (depthMap.get() == nullptr)
        version += computeOwnerContentVersion();
    else if (! depthMapContainsMask())
        version += depthMap.get()->getContentVersion();
    return version;
}

bool DepthMask::checkValidity (qel::SuccessStatus& result)
{
    // Tested first, and it returns false although it sets only a warning, so the base check is
    // skipped.
    if (depthMapContainsMask())
    {
        result.setWarning ("Using parent depth map => one frame delay");
        return false;
    }
    if (depthMap.get() == nullptr && texture.depthMap.get() == nullptr)
    {
        result.setError ("No depth information in < Current > layer, select 'Depth Map' parameter");
        return false;
    }
    return Mask::checkValidity (result);
}

} // namespace vimor
