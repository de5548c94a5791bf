// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/DepthOfFieldV8LayerModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Aggregator/ColorAggregators.h"

#include <algorithm>

namespace vimor
{
// Blurs each pixel by an amount that a function derives from its depth, or shows the depth zones
// instead. The blur itself is inherited: prepareAggregator() supplies the aggregator with depth
// map and function, and postUpdate() keeps the inherited radius at the largest blur the function
// can give. modify() picks between the inherited blur and the layers texture, and both routes get
// their depth from chooseDepthMap(), so they agree on it.
void DepthOfFieldV8LayersTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthOfFieldV8LayersTexture::inputDepth, "WeakPointer(DepthMap)", "inputDepth");
    c.variable (&DepthOfFieldV8LayersTexture::cocFunction, "WeakPointer(Function({input=PositiveMeters,output=PositivePixels}))", "cocFunction");
}

DepthOfFieldV8LayersTexture::DepthOfFieldV8LayersTexture() : DecoratorTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

DepthOfFieldV8LayersTexture::~DepthOfFieldV8LayersTexture()
{
    texture.set (nullptr, false);
    inputDepth.set (nullptr, false);
    cocFunction.set (nullptr, false);
}

//==============================================================================
void DepthOfFieldV8LayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // These calls change attributes of variables inherited from the blur. The radius is hidden
    // because postUpdate() overwrites it from the function.
    c.variableAttribute ("radius", "default", "40.0");
    c.variableAttribute ("radius", "visible", "False");
    c.variableAttribute ("shape", "default", "\"circle\"");
    c.variableAttribute ("algorithm", "default", "=> 'CircleBlurAlgorithm void");
    c.variableAttribute ("quality", "default", "{budget = {lookups = 100}, downSampling = {enabled = True}}");
    c.variableAttribute ("horizontalWrapMode", "default", "\"clampToEdge\"");
    c.variableAttribute ("verticalWrapMode", "default", "\"clampToEdge\"");
    c.variable (&DepthOfFieldV8LayerModifier::depthMap, "WeakPointer(LayerGenerator)", "depthMap", { { "advanced", "True" }, { "textWhenEmpty", "\"< Current >\"" } });
    c.variable (&DepthOfFieldV8LayerModifier::visualizeLayers, "Boolean", "visualizeLayers", { { "default", "False" } });
    c.variable (&DepthOfFieldV8LayerModifier::cocFunction, "OwnedPointer(Function({input=PositiveMeters,output=PositivePixels}))", "cocFunction",
                { { "default", "=> 'LensCocFunction void" } });
}

DepthOfFieldV8LayerModifier::DepthOfFieldV8LayerModifier()
{
    // Matches the declared default and holds until postUpdate() gets a value range from the
    // function.
    radius.setValue (40.0, false);
    qel::parentDeclaredMembers (*this);
}

DepthOfFieldV8LayerModifier::~DepthOfFieldV8LayerModifier()
{
    depthMap.set (nullptr, false);
    cocFunction.set (nullptr, false);
}

juce::String DepthOfFieldV8LayerModifier::getEffectName() const
{
    return "DoF";
}

DepthMap& DepthOfFieldV8LayerModifier::chooseDepthMap (const LayerModifierInput& input)
{
    // A chosen generator takes full precedence: if it has no depth map, the result is the shared
    // empty map, not the input's depth.
    DepthMap* chosen = depthMap.get() != nullptr ? depthMap.get()->getDepthMap() : input.depthMap;
    return chosen != nullptr ? *chosen : EmptyDepthMap::getShared();
}

void DepthOfFieldV8LayerModifier::prepareAggregator (const LayerModifierInput& input, ColorAggregator& aggregator)
{
    // Set only on change: the aggregator's change counter is part of the content version.
    auto* chosen = &chooseDepthMap (input);
    if (aggregator.depthMap.get() != chosen)
        aggregator.depthMap.set (chosen, true);
    // Compares which function is held, not its settings, so editing the same function does not set
    // the link again. A null function is passed on as null.
    if (aggregator.cocFunction.get() != cocFunction.get())
        aggregator.cocFunction.set (cocFunction.get(), true);
    aggregator.fillMissingDepthTest();
}

Texture* DepthOfFieldV8LayerModifier::modify (const LayerModifierInput& input)
{
    // Also null when the held object is not a Function, because the getter casts.
    auto* function = getCocFunction();
    if (function == nullptr)
        return nullptr;
    // This branch returns before the inherited modify(), so no blur is computed while the zones
    // are shown.
    if (visualizeLayers.getValue())
    {
        layersTexture.texture.set (input.texture, true);
        layersTexture.inputDepth.set (&chooseDepthMap (input), true);
        layersTexture.cocFunction.set (function, true);
        return &layersTexture;
    }
    return BlurV8LayerModifier::modify (input);
}

void DepthOfFieldV8LayerModifier::postUpdate (FrameInformation& frame)
{
    if (auto* function = getCocFunction())
    {
        double low = 0.0, high = 0.0;
        // If the function cannot give a range, the radius keeps its last value.
        if (function->computeValueRange (low, high))
        {
            // Only the upper end counts, and a negative one becomes 0. A range of 0 to 20 turns
            // the initial radius of 40 into 20.
            const double r = std::max (high, 0.0);
            if (radius.getValue() != r)
            {
                // Must be created before the write and stay in scope during it, so that this
                // derived value is covered by the volatile transaction. The comparison above
                // avoids opening one when nothing changed.
                qel::VolatileTransactionBuilder notRecorded (radius);
                radius.setValue (r);
            }
        }
    }
    // Runs last, so the inherited update already sees the new radius.
    BlurV8LayerModifier::postUpdate (frame);
}

bool DepthOfFieldV8LayerModifier::checkValidity (qel::SuccessStatus& result)
{
    // Returning at once keeps the error the blur reported from being replaced by the one below.
    if (! BlurV8LayerModifier::checkValidity (result))
        return false;
    if (cocFunction.get() == nullptr)
    {
        result.setError ("No Circle of confusion function specified");
        return false;
    }
    return true;
}

} // namespace vimor
