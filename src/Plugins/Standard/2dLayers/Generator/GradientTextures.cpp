// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <cmath>

namespace vimor
{
// Declares the gradient textures and the generators that host them. A generator exposes its
// shader's properties, either all through declareHostedShaderVariables or one by one with
// declareViewVariable where the attributes differ. GradientLayerGenerator also follows the kind of
// gradient held in type: it takes its label from it and hands it to the shader as a helper before
// the texture is built. Variables are looked up by their text names, so renaming "type" or
// "segment" means changing those lookups too.
void GradientTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GradientTexture::position, "Ellipse", "position");
    c.variable (&GradientTexture::type, "OwnedPointer(Gradient2d)", "type",
                { { "default", "=> 'Circular2dGradient void" }, { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    // The minimum keeps the smoothness above zero.
    c.variable (&GradientTexture::smoothness, "PositiveReal", "smoothness", { { "default", "3.0" }, { "minimum", "0.01" } });
}

GradientTexture::GradientTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

GradientTexture::~GradientTexture()
{
    // Releases the gradient kind while position and smoothness still exist.
    type.set (nullptr, false);
}

//==============================================================================
void GradientLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareViewVariable (c, "OwnedPointer(Gradient2d)", "type", { { "propagateChildrenChanges", "True" }, { "displayAsParameterGroup", "False" } });
    declareViewVariable (c, "Ellipse", "position", { { "oftenAnimated", "True" } });
    // The view has its own default of 2.0 beside the texture's 3.0; changing one does not change
    // the other.
    declareViewVariable (c, "PositiveReal", "smoothness", { { "default", "2.0" }, { "minimum", "0.01" } });
    declareViewVariable (c, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient");
}

// The flag is set on the owning pointer, not on the kind it holds. Without a hosted
// GradientTexture the cast gives null and nothing is set.
void GradientLayerGenerator::onCreated (GradientLayerGenerator& generator)
{
    if (auto* node = dynamic_cast<GradientTexture*> (generator.getHostedShader()))
        node->type.setFlag (qel::Object::flagPropagateChildrenChanges);
}

void GradientLayerGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The label and the helper both depend on the shader's type, so that variable is declared as a
    // dependency before those of the base class.
    if (auto* shader = getHostedShader())
        declarator.declareDependency (shader->findVariable ("type"));
    SingleComponentLayerGenerator::declareVariableDependencies (declarator);
}

juce::String GradientLayerGenerator::getDefaultLabel() const
{
    // getHostedShader is not const, hence the cast; the shader is only read here. Without a
    // GradientTexture, a kind or its class, the base class gives the label.
    auto* self = const_cast<GradientLayerGenerator*> (this);
    if (auto* shader = dynamic_cast<GradientTexture*> (self->getHostedShader()); shader != nullptr && shader->type.get() != nullptr)
        if (auto* kind = shader->type.get()->getClass())
            return kind->getFriendlyName() + " Gradient";
    return SingleComponentLayerGenerator::getDefaultLabel();
}

Texture* GradientLayerGenerator::getRawTexture()
{
    if (auto* shader = dynamic_cast<GradientTexture*> (getHostedShader()))
    {
        // Helpers are cleared on each call, so a kind that has been replaced does not remain and
        // the current one is not added twice. This must come before the base class call, which
        // returns the texture; with no kind the list stays empty.
        shader->clearHelpers();
        if (auto* kind = shader->type.get())
            shader->helper (kind);
    }
    return SingleComponentLayerGenerator::getRawTexture();
}

//==============================================================================
void LinearGradientTexture::declareVariables (qel::DeclarationContext& c)
{
    // The default runs along the middle of the canvas, from y = 0 to y = 1 at x = 0.5.
    c.variable (&LinearGradientTexture::segment, "Segment2d", "segment",
                { { "default", "{begin={x=0.5, y=0.}, end={x=0.5, y=1.}}" }, { "oftenAnimated", "True" } });
}

LinearGradientTexture::LinearGradientTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void LinearGradientLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

// Accepts two names that are not variables of this generator and loads them into parts of segment:
// "beginPosition" with {x=0.2, y=0.1} sets segment's begin and leaves its end alone. Other names,
// or a generator without a segment variable, go to the base class.
bool LinearGradientLayerGenerator::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "beginPosition" || name == "endPosition")
    {
        if (auto* segment = findVariable ("segment"))
        {
            // Only a position's structure is read; any other value is left out.
            const auto* state = importer.getCurrentState();
            // True reports the name as handled, so a value of another form leaves segment as it is
            // and does not reach the base class.
            if (state == nullptr || state->getType() != qel::State::Type::variablesType)
                return true;
            return segment->loadVariable (importer, name == "beginPosition" ? "begin" : "end");
        }
    }
    return SingleComponentLayerGenerator::loadVariable (importer, name);
}

//==============================================================================
void CircularGradientTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircularGradientTexture::ellipse, "Ellipse", "ellipse", { { "oftenAnimated", "True" } });
}

CircularGradientTexture::CircularGradientTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

// Gives a box outside which the gradient shows nothing, or false when no such box is known. It
// relies on the value being 1 everywhere outside the ellipse, so the colour at 1.0 must be
// transparent. A gradient that is null or not a ColorFunction fails the cast and gives false.
bool CircularGradientTexture::getShownBox (BoundingBox2d& box)
{
    auto* function = dynamic_cast<ColorFunction*> (gradient.get());
    if (function == nullptr || ! function->isTransparentAt (1.0))
        return false;
    // The image of the unit circle: x = m00 u + m10 v + cx, y = m01 u + m11 v + cy.
    const glm::mat3 m = ellipse.getMatrix();
    // glm indexes by column, then row, so these three form the bottom row. Unless it is 0, 0, 1
    // the mapping is not affine and the formulas above do not hold.
    if (m[0][2] != 0.0f || m[1][2] != 0.0f || m[2][2] != 1.0f)
        return false;
    // Over the unit circle, m00 u + m10 v peaks at the root of m00² + m10², so a rotated ellipse
    // gets its exact extent. With m00 = 0.3 and m10 = 0.4 the half width is 0.5; around a centre
    // at x = 0.5 the box runs from 0 to 1.
    const glm::vec2 half (std::hypot (m[0][0], m[1][0]), std::hypot (m[0][1], m[1][1]));
    const glm::vec2 centre (m[2][0], m[2][1]);
    // A flat ellipse has no inverse: the shader's value is not known to be 1 around it.
    if (! (half.x > 0.0f && half.y > 0.0f) || ! std::isfinite (half.x + half.y + centre.x + centre.y))
        return false;
    // Both half sizes are positive and all values finite by now: the negated comparison also
    // refuses NaN, and one infinite term makes the tested sum infinite or NaN.
    box = BoundingBox2d (centre - half, centre + half);
    return true;
}

void RadialGradientLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void SoftEdgeTexture::declareVariables (qel::DeclarationContext& c)
{
    // The gradient variable is inherited, so only its default is replaced here: black throughout,
    // fading from opaque to transparent.
    c.variableAttribute ("gradient", "default",
                         "=> 'BitoneColorFunction {beginColor={red=0., green=0., blue=0., alpha=1.}, endColor={red=0., green=0., blue=0., alpha=0.}}");
    c.variable (&SoftEdgeTexture::orientation, "Placement2dOrientation", "orientation");
    // The default states the interval twice, as centre and size and as begin and end. Both must
    // agree: 0.5 ± 1.0 / 2 gives 0 and 1.
    c.variable (&SoftEdgeTexture::interval, "Interval(Percentage)", "interval", { { "default", "{center = 0.5, size = 1.0, begin = 0.0, end = 1.0}" } });
    c.variable (&SoftEdgeTexture::power, "PositiveReal", "power", { { "default", "2.0" } });
    c.variable (&SoftEdgeTexture::centralBrightness, "Percentage", "centralBrightness", { { "default", "0.5" } });
    c.variable (&SoftEdgeTexture::gamma, "PositiveReal", "gamma", { { "default", "2.2" } });
}

SoftEdgeTexture::SoftEdgeTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void SoftEdgeLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

} // namespace vimor
