// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Stylize/SparklesModifiers.h"

#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Stylize/ShownVariables.h"

#include <algorithm>

namespace vimor
{
// Draws light sprites over the bright spots of a layer in one pass per call of modify. The
// modifier masks its input, lets the geometry shader turn grid points into sprites, colours them
// with the fragment shader, adds them up in a frame buffer and returns a final texture that joins
// them with the input. The parts are members of the modifier and are linked to one another by
// pointers that modify sets again before drawing. Those links are emptied on destruction, before
// the objects they point to go away. preload has to come before modify, since it initialises the
// frame buffer renderer.
void SparklesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SparklesGeometryShader::size, "Canvas2dSize", "size", { { "default", "{width=16.0, height=16.0, linked=True, unit=\"pixels\"}" } });
    c.variable (&SparklesGeometryShader::texture, "WeakPointer(Texture)", "texture");
    c.variable (&SparklesGeometryShader::attractionIterations, "PositiveInteger", "attractionIterations", { { "default", "10" } });
    c.variable (&SparklesGeometryShader::attractionStep, "Percentage", "attractionStep", { { "default", "0.1" } });
    c.variable (&SparklesGeometryShader::intensityThreshold, "Percentage", "intensityThreshold", { { "default", "0" } });
    c.variable (&SparklesGeometryShader::sizeFunction, "OwnedPointer(VertexMask)", "sizeFunction");
    c.variable (&SparklesGeometryShader::sizeFunctions, "Selection(VertexMask)", "sizeFunctions", { { "internal", "True" } });
}

SparklesGeometryShader::SparklesGeometryShader() : GeometryShader (staticMetaClass)
{
    // Repeats the declared default of 16 pixels in the member itself; either value may be null and
    // is then skipped.
    for (auto* value : { size.getWidthValue(), size.getHeightValue() })
        if (value != nullptr)
            value->setValue (16.0);
    qel::parentDeclaredMembers (*this);
}

SparklesGeometryShader::~SparklesGeometryShader()
{
    // Done in the body, while all members still exist: sizeFunctions refers to a mask that
    // sizeFunction owns.
    texture.set (nullptr, false);
    sizeFunctions.set ({}, false);
}

// Called by modify before drawing, so a mask that was replaced or removed since the last call is
// picked up there. Until then sizeFunctions keeps its earlier content.
void SparklesGeometryShader::syncSizeFunction()
{
    // The shader's interface member cannot be left unbound: an empty list stands for no mask.
    std::vector<qel::Object*> masks;
    if (auto* mask = sizeFunction.get())
        masks.push_back (mask);
    sizeFunctions.set (masks, true);
}

//==============================================================================
void SparklesFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SparklesFragmentColorShader::textures, "Selection(Texture)", "textures");
    c.variable (&SparklesFragmentColorShader::lightness, "Percentage", "lightness");
}

SparklesFragmentColorShader::SparklesFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SparklesFinalTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SparklesFinalTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&SparklesFinalTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&SparklesFinalTexture::sparklesTexture, "WeakPointer(Texture)", "sparklesTexture");
    c.variable (&SparklesFinalTexture::sourceLevel, "Percentage", "sourceLevel");
}

SparklesFinalTexture::SparklesFinalTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SparklesFinalTexture::~SparklesFinalTexture()
{
    inputTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
    sparklesTexture.set (nullptr, false);
}

//==============================================================================
void SparklesLayerModifier::declareVariables (qel::DeclarationContext& c)
{
    // All but sprites are values of the embedded parts, declared here as copies so that the
    // modifier can have its own defaults: a size of 1 pixel instead of 16, a threshold of 0.5
    // instead of 0. The constructor sets the same numbers on the parts, so both places must be
    // kept in step. When just members are recorded, declareShownVariable returns at once and
    // sprites, a real field, is the one variable left.
    const char* const shader = "SparklesGeometryShader";
    // The maximum repeats maximumPrecision, which boundPrecision enforces.
    declareShownVariable (c, "PlaneGeometry", "precision", { { "default", "{x=100, y=100}" }, { "maximum", "1000" } });
    declareShownVariable (c, shader, "attractionIterations");
    declareShownVariable (c, shader, "attractionStep");
    declareShownVariable (c, shader, "intensityThreshold", { { "default", "0.5" } });
    declareShownVariable (c, shader, "size", { { "default", "{width=1.0, height=1.0, linked=True, unit=\"pixels\"}" } });
    declareShownVariable (c, shader, "sizeFunction", { { "default", "=> 'RandomVertexMask void" }, { "displayInElementTree", "True" } });
    declareShownVariable (c, "SparklesFragmentColorShader", "lightness", { { "default", "1.0" } });
    declareShownVariable (c, "SparklesFinalTexture", "sourceLevel", { { "default", "1.0" } });
    c.variable (&SparklesLayerModifier::sprites, "OwnedVector(LayerGenerator)", "sprites",
                { { "default", "{=> 'RadialGradientLayerGenerator {beginColor = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0}, endColor = {red = 1.0, "
                               "green = 1.0, blue = 1.0, alpha = 0.0}}}" } });
}

SparklesLayerModifier::SparklesLayerModifier()
{
    qel::parentDeclaredMembers (*this);
    // These parts are not declared as variables of the modifier, so they are parented by hand. The
    // list's type is spelled out because pointers to different classes would not deduce to one
    // element type.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &maskedInput, &plane, &geometryShader, &fragmentShader, &finalTexture })
        member->setParent (this);
    // The modifier shows the grid's precision as its own property.
    plane.precision.setParent (this);
    plane.precision.setPrecision (100, 100, true);
    // The precision now reports to the modifier instead of the plane, so the plane is told
    // directly that its grid is out of date.
    plane.invalidate();
    // From here on the parts' own starting values are replaced by the modifier's declared
    // defaults.
    geometryShader.intensityThreshold.setValue (0.5, false);
    for (auto* value : { geometryShader.size.getWidthValue(), geometryShader.size.getHeightValue() })
        if (value != nullptr)
            value->setValue (1.0);
    fragmentShader.lightness.setValue (1.0, false);
    finalTexture.sourceLevel.setValue (1.0, false);
    reportMissingDefaultClassOnce ("RandomVertexMask", "RandomVertexMask", "sparkles start without size function, every sprite at its full size");
}

// The order matters: sizeFunctions is emptied before sizeFunction drops the mask it refers to, and
// textures before sprites deletes the generators behind the pictures. finalTexture clears its own
// links; being the last member declared it is destroyed first, while the renderer holding the
// sprites' picture still exists.
SparklesLayerModifier::~SparklesLayerModifier()
{
    maskedInput.inputTexture.set (nullptr, false);
    maskedInput.maskTexture.set (nullptr, false);
    geometryShader.texture.set (nullptr, false);
    fragmentShader.textures.set ({}, false);
    geometryShader.sizeFunctions.set ({}, false);
    geometryShader.sizeFunction.set (nullptr, false);
    sprites.clear (false);
}

// Caps the axes separately and keeps the uniform flag: 1500 × 200 becomes 1000 × 200. Values
// within the limit are not set again, so a change reported back through childChanged ends there
// instead of looping.
void SparklesLayerModifier::boundPrecision()
{
    const int x = plane.precision.x.getValue(), y = plane.precision.y.getValue();
    if (x > maximumPrecision || y > maximumPrecision)
        plane.precision.setPrecision (std::min (x, maximumPrecision), std::min (y, maximumPrecision), plane.precision.uniform.getValue());
}

void SparklesLayerModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &plane.precision)
    {
        // Bounded first, so the plane never rebuilds from a count above the limit. The plane is
        // then notified by hand, as it is no longer the precision's parent.
        boundPrecision();
        plane.childChanged (child, origin);
    }
    LayerModifier::childChanged (child, origin);
}

bool SparklesLayerModifier::load (qel::ObjectImporter& importer)
{
    const bool loaded = LayerModifier::load (importer);
    // Done whatever the base's load returned, since the precision may have been read even so. The
    // plane is notified even when nothing had to be capped.
    boundPrecision();
    plane.childChanged (&plane.precision, &plane.precision);
    return loaded;
}

std::int64_t SparklesLayerModifier::computeContentVersion()
{
    // The number differs from one frame to the next and stays the same for repeated calls within a
    // frame.
    return getFrameNumber();
}

bool SparklesLayerModifier::preload()
{
    renderer.initialize (getGraphicsContext(), this, {}, false);
    LayerModifier::preload();
    return true;
}

// The reverse of preload: the frame buffer, set up first, is released last.
void SparklesLayerModifier::unload()
{
    LayerModifier::unload();
    renderer.release();
}

Texture* SparklesLayerModifier::modify (const LayerModifierInput& input)
{
    if (input.texture == nullptr || input.canvas == nullptr)
        return nullptr;

    auto* mask = getMaskTexture (input);
    // The sprites are attracted to and tinted by the masked input, not the raw one, so the mask
    // limits where they appear.
    maskedInput.inputTexture.set (input.texture, true);
    maskedInput.maskTexture.set (mask, true);
    maskedInput.opacity.setValue (1.0);
    geometryShader.texture.set (&maskedInput, true);
    geometryShader.syncSizeFunction();

    // Collects the pictures of the active generators, skipping null ones and repeats. Order
    // counts, because the fragment shader draws the first: with the first generator switched off,
    // the second one's picture is used.
    std::vector<qel::Object*> pictures;
    for (auto* element : sprites.getElements())
        if (auto* generator = dynamic_cast<LayerGenerator*> (element); generator != nullptr && isActivationOn (*generator))
            if (auto* picture = generator->getTexture(); picture != nullptr && std::find (pictures.begin(), pictures.end(), picture) == pictures.end())
                pictures.push_back (picture);
    auto* resources = GraphicsStandardResources::getInstance();
    // Multiplying by white leaves the vertex colour as it is, so without a picture the sprites
    // show as plain tinted squares.
    if (pictures.empty() && resources != nullptr)
        pictures.push_back (&resources->getWhiteTexture());
    fragmentShader.textures.set (pictures, true);

    const glm::vec2 resolution = input.canvas->getResolution();
    renderer.setResolution ((int) resolution.x, (int) resolution.y);
    auto& parameters = renderer.getParameters();
    // The renderer is kept between calls, so the target is added once; without the test each call
    // would add another.
    if (parameters.renderTargets.size() == 0)
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits,
                                         true, true, graphics::CubeFace::positiveX);
    if (! renderer.prepareFrameBuffer())
        return nullptr;
    // Starts from transparent black. The sprites are added to what is there, so remains of the
    // last frame would brighten the picture further and further.
    renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
    if (auto* graphics = renderer.getRenderer())
    {
        // Linear dodge sums overlapping sprites: two opaque ones of 0.4 give 0.8, while two of 0.7
        // stop at 1 in the clamped 8-bit target. The mode is popped after the draw so that it does
        // not leak into later drawing.
        graphics->pushBlendingMode (BlendingMode::linearDodge);
        plane.renderWithShader (*graphics, &fragmentShader, &geometryShader, GeometryProperty::points, SurfaceSide::both);
        graphics->popBlendingMode();
    }
    // Outside the test above, so that beginRender is matched even when there is no renderer to
    // draw with.
    renderer.finishRender (-1);

    auto& outputs = renderer.getOutputs();
    Texture* sparkles = outputs.empty() ? nullptr : outputs.front().get();
    // A transparent picture adds nothing, so the final texture can still show the input.
    if (sparkles == nullptr && resources != nullptr)
        sparkles = &resources->getTransparentTexture();
    // The final texture gets the unmasked input and the mask separately, because it needs the
    // input's full picture and lowers its alpha by the mask itself. The result is a member of the
    // modifier: callers get a pointer to the same object each time, and the next call changes its
    // links.
    finalTexture.inputTexture.set (input.texture, true);
    finalTexture.maskTexture.set (mask, true);
    finalTexture.sparklesTexture.set (sparkles, true);
    return &finalTexture;
}

} // namespace vimor
