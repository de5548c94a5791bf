// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/MultiPointGradient.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"

namespace vimor
{
// Keeps a list of coloured points and an optional border, and copies them into the shader node
// that draws the gradient. The points and the border hold the editable values, while the node's
// buffers and border uniforms are a flat copy that refillPoints and refillBorder rewrite. preload
// makes the first copy, and childChanged repeats it for the part that changed while the generator
// is preloaded. Refilling the points also raises a counter that goes into the content version, so
// the picture counts as new even though the buffers are not part of the list itself.
void MultiPointGradientInterpolator::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("blend", blend);
    cls.addValue ("discriminate", discriminate);
}

//==============================================================================
void MultiPointGradientPoint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultiPointGradientPoint::position, "Canvas2dPosition", "position");
    c.variable (&MultiPointGradientPoint::color, "ColorWithAlpha", "color", { { "default", "{red=1.0,green=1.0,blue=1.0,alpha=1.0}" } });
}

MultiPointGradientPoint::MultiPointGradientPoint() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

int MultiPointGradientPoint::getNumComponents() const
{
    return 2 + color.getNumComponents();
}

// Maps one flat index onto two objects: index 1 is still the position's, while index 3 becomes
// component 1 of the colour. The split at 2 has to match the 2 in getNumComponents.
qel::Object* MultiPointGradientPoint::getComponent (int index) const
{
    return index < 2 ? position.getComponent (index) : color.getComponent (index - 2);
}

//==============================================================================
void MultiPointGradientBorder::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultiPointGradientBorder::color, "ColorWithAlpha", "color", { { "default", "{red=0.0,green=0.0,blue=0.0,alpha=1.0}" } });
    c.variable (&MultiPointGradientBorder::strength, "PositiveReal", "strength", { { "default", "1.0" } });
}

MultiPointGradientBorder::MultiPointGradientBorder() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void MultiPointGradientTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultiPointGradientTexture::sharpness, "PositiveReal", "sharpness", { { "default", "2.0" }, { "internal", "True" } });
    // Both buffers are derived from the generator's points. refillPoints overwrites them whole, so
    // a value put here by other means lasts only until the next refill.
    c.readOnlyVariable (&MultiPointGradientTexture::positions, "Vector2Buffer", "positions", { { "internal", "True" } });
    c.readOnlyVariable (&MultiPointGradientTexture::colors, "Vector4Buffer", "colors", { { "internal", "True" } });
    c.variable (&MultiPointGradientTexture::enableBorderColor, "Boolean", "enableBorderColor");
    c.variable (&MultiPointGradientTexture::borderColor, "ColorWithAlpha", "borderColor");
    c.variable (&MultiPointGradientTexture::borderStrength, "PositiveReal", "borderStrength");
    c.variable (&MultiPointGradientTexture::interpolator, "MultiPointGradientInterpolator", "interpolator");
}

MultiPointGradientTexture::MultiPointGradientTexture() : LeafTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // These hold until refillBorder finds a border object to copy from.
    borderColor.setRGBA (0.0, 0.0, 0.0, 0.0);
    borderStrength.setValue (0.0);
}

//==============================================================================
void MultiPointGradientLayerGenerator::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"N-Points Gradient\"");
}

void MultiPointGradientLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    // The default of 5.0 is the generator's; the node's own declaration says 2.0, so changing one
    // does not change the other.
    declareViewVariable (c, "PositiveReal", "sharpness", { { "default", "5.0" }, { "maximum", "20.0" } });
    declareViewVariable (c, "MultiPointGradientInterpolator", "interpolator", { { "default", "\"blend\"" } });
    // The default is a black point at x 0.25 and a white one at x 0.75, both at y 0.5: just enough
    // to pass the two-source test in checkValidity.
    c.variable (&MultiPointGradientLayerGenerator::points, "OwnedVector(MultiPointGradientPoint)", "points",
                { { "default", "{\n        => {color = {red=0, green=0, blue=0, alpha=1}, position = {x = 0.25, y = 0.5}},\n"
                               "        => {color = {red=1, green=1, blue=1, alpha=1}, position = {x = 0.75, y = 0.5}}\n        }\n" },
                  { "propagateChildrenChanges", "True" },
                  { "oftenAnimated", "True" } });
    c.variable (&MultiPointGradientLayerGenerator::border, "Option(MultiPointGradientBorder)", "border");
}

void MultiPointGradientLayerGenerator::onCreated (MultiPointGradientLayerGenerator& generator)
{
    generator.points.setFlag (qel::Object::flagPropagateChildrenChanges);
}

MultiPointGradientLayerGenerator::MultiPointGradientLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // childChanged relies on this flag: without it, moving or recolouring an existing point would
    // not lead to a refill.
    points.setFlag (qel::Object::flagPropagateChildrenChanges);
}

MultiPointGradientLayerGenerator::~MultiPointGradientLayerGenerator()
{
    points.clear (false);
}

// Null when there is no hosted shader or it is of another class, so callers test the result first.
MultiPointGradientTexture* MultiPointGradientLayerGenerator::getNode()
{
    return dynamic_cast<MultiPointGradientTexture*> (getHostedShader());
}

void MultiPointGradientLayerGenerator::refillPoints()
{
    auto* node = getNode();
    if (node == nullptr)
        return;
    const int n = points.size();
    // Resizing comes before locking because the loop writes n entries through each locked pointer.
    // Both buffers get the same length, so index i means the same point in both.
    node->positions.resize ((std::uint64_t) n, false);
    node->colors.resize ((std::uint64_t) n, false);
    auto* p = static_cast<glm::vec2*> (node->positions.lockForWriting());
    auto* c = static_cast<glm::vec4*> (node->colors.lockForWriting());
    for (int i = 0; i < n; ++i)
    {
        auto* point = points.get (i);
        // A null entry keeps its slot, as position (0, 0) with a fully transparent colour, so the
        // later points do not shift.
        p[i] = point != nullptr ? point->position.getVector() : glm::vec2 (0.0f);
        c[i] = point != nullptr ? glm::vec4 ((float) point->color.getRed(), (float) point->color.getGreen(), (float) point->color.getBlue(), (float) point->color.getAlpha())
                                : glm::vec4 (0.0f);
    }
    node->positions.unlockForWriting (p);
    node->colors.unlockForWriting (c);
    // Announced only after both buffers are written and unlocked, so whoever reacts finds
    // positions and colours that belong together.
    node->positions.changed();
    node->colors.changed();
    ++refills;
}

void MultiPointGradientLayerGenerator::refillBorder()
{
    auto* node = getNode();
    if (node == nullptr)
        return;
    // The flag is copied in either case, but colour and strength only when there is a border
    // object. Without one the node keeps its former values, and the flag alone says that the
    // border is no source.
    node->enableBorderColor.setValue (border.isEnabled(), true);
    if (auto* value = border.get())
    {
        value->color.copyTo (node->borderColor);
        node->borderStrength.setValue (value->strength.getValue());
    }
}

void MultiPointGradientLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    // Changes before preload can be skipped because preload copies everything. The refill runs
    // before the base is told, so the base already sees the new buffers and the raised counter.
    if (isPreloaded())
    {
        if (child == &points)
            refillPoints();
        else if (child == &border)
            refillBorder();
    }
    ShaderBasedLayerGenerator::childChanged (child, origin);
}

void MultiPointGradientLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    ShaderBasedLayerGenerator::declareVariableDependencies (declarator);
    declarator.declareDependency (&points);
}

std::int64_t MultiPointGradientLayerGenerator::computeContentVersion()
{
    // refills only grows, so each refill moves the sum on even when the base's number stands
    // still: base 7 with 3 refills gives 10, and after one more edit 11.
    return ShaderBasedLayerGenerator::computeContentVersion() + refills;
}

bool MultiPointGradientLayerGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (points.size() == 0)
    {
        result.setWarning ("No points: select \"edit on\" and create with ctrl+click");
        return false;
    }
    // An enabled border counts as a source: one point with it makes 2 and passes, one point alone
    // makes 1 and warns. A border alone has already returned above.
    if (points.size() + (border.isEnabled() ? 1 : 0) < 2)
    {
        result.setWarning ("Not enought points: select \"edit on\" and create with ctrl+click");
        return false;
    }
    return ShaderBasedLayerGenerator::checkValidity (result);
}

juce::String MultiPointGradientLayerGenerator::getDefaultLabel() const
{
    const int n = points.size();
    if (n > 0)
        return juce::String (n) + "-Point" + (n > 1 ? "s" : "") + " Gradient";
    return ShaderBasedLayerGenerator::getDefaultLabel();
}

bool MultiPointGradientLayerGenerator::preload()
{
    // The node is filled before the base preloads, so the shader is prepared with its data in
    // place. This also picks up edits that childChanged skipped.
    refillPoints();
    refillBorder();
    return ShaderBasedLayerGenerator::preload();
}

} // namespace vimor
