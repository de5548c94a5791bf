// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/TilesModifiers.h"

#include "Libraries/Framework/Object/ClassRegistry.h"

namespace vimor
{
// Paves a layer with copies of a pattern: a shader node holds the tiling settings and a modifier
// owns the generator that makes the pattern. At each modify call the modifier asks the generator
// for its texture, links the node to it and leaves the rest to the base class; without a
// generator, texture or node the result is null. The node's link is weak, so the destructor cuts
// it before the generator goes. The canvas lookups tie the pattern's scale to the pattern
// generator instead of the layer.
void TilesModifiedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TilesModifiedTexture::patternTexture, "WeakPointer(Texture)", "patternTexture");
    c.variable (&TilesModifiedTexture::patternWrapModes, "FrameWrapModes", "patternWrapModes",
                { { "default", "{top = \"transparent\", bottom = \"transparent\", left = \"transparent\", right = \"transparent\"}" }, { "advanced", "True" } });
    c.variable (&TilesModifiedTexture::patternScale, "Placement2dScaleOwnedPointer", "patternScale",
                { { "default", "=> 'ScaleFactorPlacement2dScale void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    // The declared default repeats the member's initialiser in the header, as those of the opacity
    // and colorize percentages do; change both, or a new object starts with a value other than its
    // declared default.
    c.variable (&TilesModifiedTexture::uniformTiles, "Boolean", "uniformTiles", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&TilesModifiedTexture::scaleMin, "Size2d(Real)", "scaleMin", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    c.variable (&TilesModifiedTexture::scaleMax, "Size2d(Real)", "scaleMax", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    c.variable (&TilesModifiedTexture::neighborhoodOverlap, "Boolean", "neighborhoodOverlap", { { "default", "False" }, { "advanced", "True" } });
    c.variable (&TilesModifiedTexture::angleMin, "Angle", "angleMin", { { "default", "0" } });
    c.variable (&TilesModifiedTexture::angleMax, "Angle", "angleMax", { { "default", "0" } });
    c.variable (&TilesModifiedTexture::opacityMin, "Percentage", "opacityMin", { { "default", "1.0" } });
    c.variable (&TilesModifiedTexture::opacityMax, "Percentage", "opacityMax", { { "default", "1.0" } });
    c.variable (&TilesModifiedTexture::colorizeMin, "Percentage", "colorizeMin", { { "default", "1.0" } });
    c.variable (&TilesModifiedTexture::colorizeMax, "Percentage", "colorizeMax", { { "default", "1.0" } });
}

TilesModifiedTexture::TilesModifiedTexture() : ModifiedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    for (auto* size : { &scaleMin, &scaleMax })
    {
        size->setClass (qel::findClassByName ("Size2d(Real)"));
        size->setSize (1.0, 1.0);
    }
}

double TilesModifiedTexture::getLookupCost()
{
    auto* input = inputTexture.get();
    // An input of cost 4 gives 2 × 4 + 3 = 11, or 11 × 4 + 3 = 47 with neighborhoodOverlap.
    return (input != nullptr ? (neighborhoodOverlap.getValue() ? 11.0 : 2.0) * input->getLookupCost() : 0.0) + 3.0;
}

//==============================================================================
void TilesLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TilesLayerModifier::pattern, "OwnedPointer(LayerGenerator)", "pattern",
                { { "default", "=> 'RadialGradientLayerGenerator {resolution = {size={width=32,height=32}, inherited=False}, beginColor = {red = 1., green = "
                               "1., blue = 1.}, endColor = {red = 0., green = 0., blue = 0.}}" },
                  { "displayInElementTree", "True" } });
    // The index has to land on patternWrapModes, so that patternTexture, which modify sets, is not
    // shown. Declaring another variable ahead of patternWrapModes shifts the index.
    declareHostedShaderVariables (c, 3);
}

TilesLayerModifier::TilesLayerModifier()
{
    qel::parentDeclaredMembers (*this);
}

TilesLayerModifier::~TilesLayerModifier()
{
    // A null shader fails the cast as well, so a modifier that has none skips this step.
    if (auto* shader = dynamic_cast<TilesModifiedTexture*> (getExistingShader()))
        shader->patternTexture.set (nullptr, false);
    pattern.set (nullptr, false);
}

Texture* TilesLayerModifier::modify (const LayerModifierInput& input)
{
    auto* generator = pattern.get();
    auto* texture = generator != nullptr ? generator->getTexture() : nullptr;
    auto* shader = dynamic_cast<TilesModifiedTexture*> (getShader());
    if (texture == nullptr || shader == nullptr)
        return nullptr;
    // Linked anew at each call, because the generator or its texture may have changed since the
    // last one.
    shader->patternTexture.set (texture, true);
    return ModifiedTextureLayerModifier::modify (input);
}

Canvas* TilesLayerModifier::getCanvasOfDescendant (qel::Object* child)
{
    // The pattern's scale lives in the hosted shader (or is reached through it).
    auto* shader = getExistingShader();
    // The null test on child comes first: without it a null child would equal a missing shader and
    // be given the pattern's canvas. The static cast relies on the hosted shader being a
    // TilesModifiedTexture.
    if (child != nullptr && (child == shader || (shader != nullptr && child == &static_cast<TilesModifiedTexture*> (shader)->patternScale)))
        return pattern.get();
    Canvas* descendant = nullptr;
    // The answer comes back through the second argument; it stays null if the search writes
    // nothing there.
    findCanvas (this, &descendant);
    return descendant;
}

Canvas* TilesLayerModifier::getCanvasOf (qel::Object*)
{
    return findCanvas (this);
}

} // namespace vimor
