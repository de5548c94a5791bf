// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SpriteBlurAlgorithm.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

#include <algorithm>

namespace vimor
{
namespace
{
// Draws one blended sprite per input pixel into two float targets and returns a texture node that
// combines them. blur copies the request into the shader stages, sizes the grid and the frame
// buffer, draws, and then links the renderer's two outputs to outputTexture. The request's
// aggregator runs through all of it: it chooses the blending equation, feeds the fragment stage
// and finalizes the sums. The stages, the grid and the output node are members reused by each
// call, so a new blur relinks what the previous one returned.
void setPixelSize (qel::PixelSize& size, int width, int height)
{
    // The variables are found by name; one that is absent or not an Integer is skipped. An
    // unchanged value is not set again.
    if (auto* w = dynamic_cast<qel::Integer*> (size.getVariableByName ("width")); w != nullptr && w->getValue() != width)
        w->setValue (width);
    if (auto* h = dynamic_cast<qel::Integer*> (size.getVariableByName ("height")); h != nullptr && h->getValue() != height)
        h->setValue (height);
}

/** The aggregator class's blendingEquation attribute; add when it names none. */
graphics::BlendingEquation::Value blendingEquationOf (const ColorAggregator& aggregator)
{
    // Read from the aggregator's class, not from the instance. The text has to match an element
    // name of BlendingEquation exactly; a name that matches none also ends at add.
    const auto name = aggregator.getClass()->getVariableStringAttribute (nullptr, "blendingEquation", "add").unquoted();
    for (const auto& element : graphics::BlendingEquation::getElements())
        if (element.name == name)
            return (graphics::BlendingEquation::Value) element.value;
    return graphics::BlendingEquation::add;
}
} // namespace

//==============================================================================
SpriteBlurGeneratorGeometry::SpriteBlurGeneratorGeometry() : BufferArrayGeometry (staticMetaClass)
{
    // Inputs up to 16384 pixels wide then need no growth during a blur.
    ensurePoints (initialPoints);
}

// Starting at the present count keeps vertex i at x = i: growing from 16384 to 20000 appends x =
// 16384 to 19999. A narrower input leaves the grid as it is, and the draw uses just its first w
// points.
void SpriteBlurGeneratorGeometry::ensurePoints (std::uint32_t count)
{
    const auto present = getNumVertices();
    if (count <= present)
        return;
    reserveVertices (count, true, true, true);
    for (auto i = present; i < count; ++i)
        addVertex ({ (float) i, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f });
}

//==============================================================================
void SpriteBlurGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpriteBlurGeometryShader::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&SpriteBlurGeometryShader::inputResolution, "PixelSize", "inputResolution");
    c.variable (&SpriteBlurGeometryShader::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&SpriteBlurGeometryShader::radius, "PositiveReal", "radius");
    c.variable (&SpriteBlurGeometryShader::targetResolution, "PixelSize", "targetResolution");
}

SpriteBlurGeometryShader::SpriteBlurGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SpriteBlurGeometryShader::~SpriteBlurGeometryShader()
{
    inputTexture.set (nullptr, false);
    maskTexture.set (nullptr, false);
}

//==============================================================================
void SpriteBlurFragmentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpriteBlurFragmentShader::spriteTexture, "WeakPointer(Texture)", "spriteTexture");
    c.variable (&SpriteBlurFragmentShader::aggregator, "WeakPointer(ColorAggregator)", "aggregator");
}

SpriteBlurFragmentShader::SpriteBlurFragmentShader() : FragmentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SpriteBlurFragmentShader::~SpriteBlurFragmentShader()
{
    spriteTexture.set (nullptr, false);
    aggregator.set (nullptr, false);
}

//==============================================================================
void SpriteBlurAlgorithmTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpriteBlurAlgorithmTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&SpriteBlurAlgorithmTexture::data1Texture, "WeakPointer(Texture)", "data1Texture");
    c.variable (&SpriteBlurAlgorithmTexture::data2Texture, "WeakPointer(Texture)", "data2Texture");
    c.variable (&SpriteBlurAlgorithmTexture::aggregator, "WeakPointer(ColorAggregator)", "aggregator");
}

SpriteBlurAlgorithmTexture::SpriteBlurAlgorithmTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

SpriteBlurAlgorithmTexture::~SpriteBlurAlgorithmTexture()
{
    inputTexture.set (nullptr, false);
    data1Texture.set (nullptr, false);
    data2Texture.set (nullptr, false);
    aggregator.set (nullptr, false);
}

//==============================================================================
void SpriteBlurAlgorithm::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpriteBlurAlgorithm::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"linearDodge\"" }, { "onlyNativeBlending", "True" } });
    c.variable (&SpriteBlurAlgorithm::sprite, "OwnedPointer(LayerGenerator)", "sprite",
                { { "default", "=> 'ReferencedImageLayerGenerator {file = {path = \"Standard Pack/Texture/Particle/Dot White b.png\"}}" },
                  { "displayInElementTree", "True" } });
}

SpriteBlurAlgorithm::SpriteBlurAlgorithm()
{
    qel::parentDeclaredMembers (*this);
    // These five are not listed in declareVariables, so they get their parent here. A new stage or
    // node member has to join the list.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &grid, &vertexShader, &geometryShader, &fragmentShader, &outputTexture })
        member->setParent (this);
}

// Links are cleared before what they point to goes away: data1Texture and data2Texture refer to
// the renderer's outputs, and spriteTexture comes from the sprite generator. Hence the renderer is
// released after the links and the sprite is dropped last.
SpriteBlurAlgorithm::~SpriteBlurAlgorithm()
{
    fragmentShader.aggregator.set (nullptr, false);
    fragmentShader.spriteTexture.set (nullptr, false);
    geometryShader.inputTexture.set (nullptr, false);
    geometryShader.maskTexture.set (nullptr, false);
    outputTexture.inputTexture.set (nullptr, false);
    outputTexture.data1Texture.set (nullptr, false);
    outputTexture.data2Texture.set (nullptr, false);
    outputTexture.aggregator.set (nullptr, false);
    getRenderer().release();
    sprite.set (nullptr, false);
}

// Runs from both preload and blur, so a blur without a preload still gets its two targets.
void SpriteBlurAlgorithm::setUpFrameBuffer()
{
    auto& parameters = getRenderer().getParameters();
    // The number of targets is the only sign that the set-up is done. A change to the format below
    // does not reach parameters that already hold two targets.
    if (parameters.renderTargets.size() == 2)
        return;
    // Only a starting size; blur sets the requested resolution before it prepares the frame
    // buffer.
    graphics::FrameBufferParameters wanted (1920, 1080, 1, false);
    // Both targets share one format. Many sprites overlap on a pixel, and 32-bit float keeps sums
    // above 1 that a normalized format would clip.
    for (int i = 0; i < 2; ++i)
        wanted.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false,
                                     true, graphics::CubeFace::positiveX);
    wanted.copyTo (parameters);
}

bool SpriteBlurAlgorithm::preload()
{
    setUpFrameBuffer();
    return FrameBufferBasedBlurAlgorithm::preload();
}

std::uint64_t SpriteBlurAlgorithm::computePerfectBudget (const BlurRequest&)
{
    return 0;
}

glm::vec2 SpriteBlurAlgorithm::getMaximumDownSampling()
{
    return { 1.0f, 1.0f };
}

bool SpriteBlurAlgorithm::supportsDownSampledOutput()
{
    return false;
}

// The radius is stored before the checks, so it changes even when the result is null. The stages,
// the grid and the aggregator are touched only once the checks have passed.
Texture* SpriteBlurAlgorithm::blur (const BlurRequest& request, Texture* input)
{
    radius.setValue (std::max (0.0, request.radius));
    auto* generator = sprite.get();
    if (generator == nullptr)
        return nullptr;
    auto* spriteTexture = generator->getTexture();
    if (spriteTexture == nullptr)
        return nullptr;
    auto* aggregator = request.aggregator;
    if (request.maskTexture == nullptr || aggregator == nullptr || input == nullptr)
        return nullptr;

    // An empty working resolution becomes 1 × 1. One row is w points and each row is an instance:
    // 960 × 540 draws 960 points 540 times, which makes 518400 sprites.
    const int w = std::max (1, request.workingResolution.x), h = std::max (1, request.workingResolution.y);
    // Has to precede prepareRender and the draw, which reads vertices 0 to w - 1.
    grid.ensurePoints ((std::uint32_t) w);

    geometryShader.inputTexture.set (input, true);
    setPixelSize (geometryShader.inputResolution, w, h);
    geometryShader.maskTexture.set (request.maskTexture, true);
    geometryShader.radius.setValue (radius.getValue());
    // Must equal the resolution given to the renderer below, because the geometry stage sizes its
    // quads in these pixels.
    setPixelSize (geometryShader.targetResolution, std::max (1, request.resolution.x), std::max (1, request.resolution.y));
    fragmentShader.spriteTexture.set (spriteTexture, true);
    fragmentShader.aggregator.set (aggregator, true);
    // Modifies the request's own aggregator, and blur does not restore its former texture
    // afterwards.
    aggregator->texture.set (input, true);
    // The shader needs both; an aggregator given none does no depth test.
    aggregator->fillMissingDepthTest();

    auto& renderer = getInitializedRenderer();
    // Has to come before prepareFrameBuffer, which needs the two targets in the parameters.
    setUpFrameBuffer();
    renderer.setResolution (std::max (1, request.resolution.x), std::max (1, request.resolution.y));
    renderer.setGamma (graphics::GammaValue (request.renderingGamma));
    // When preparation fails the drawing is skipped, and the check of the outputs below decides
    // what is returned.
    if (renderer.prepareFrameBuffer())
    {
        // Accumulation starts from zero in all four channels, so a pixel that no sprite covers
        // keeps a weight of 0.
        renderer.beginRender ({ 0.0f, 0.0f, 0.0f, 0.0f }, false);
        auto* graphics = renderer.getRenderer();
        auto* context = graphics != nullptr ? graphics->getGraphicsContext() : nullptr;
        if (context != nullptr)
        {
            juce::String message;
            grid.prepareRender (*graphics, GeometryProperty::points, false, message);
            const auto equation = blendingEquationOf (*aggregator);
            const auto one = graphics::BlendingFactor::one;
            // Factors of one leave source and target unscaled, for colour and alpha alike. Sprites
            // writing 0.25 and 0.5 to a pixel leave 0.75 with add, and 0.5 with a maximum.
            context->setBlending (equation, equation, one, one, one, one);
            // A refused program draws nothing; the cleared targets still go out.
            if (graphics->useShaders (&vertexShader, &geometryShader, &fragmentShader))
                context->drawArraysInstanced (grid.getBufferArray(), graphics::PrimitiveType::points, 0, w, h);
            // Blending is context state; left on, it would also affect later draws.
            context->disableBlending();
        }
        // Outside the context test, so a render that was begun is finished even when nothing could
        // be drawn.
        renderer.finishRender (-1);
    }

    auto& outputs = renderer.getOutputs();
    // Index 0 holds the accumulators and index 1 the weights; the output node needs both.
    if (outputs.size() != 2 || outputs[0] == nullptr || outputs[1] == nullptr)
        return nullptr;
    // Sums, not colours: read back as written.
    for (auto& output : outputs)
        if (! output->ignoreGamma.getValue())
            output->ignoreGamma.setValue (true);

    // The input is linked again because finalizing may take its colour from there.
    outputTexture.inputTexture.set (input, true);
    outputTexture.data1Texture.set (outputs[0].get(), true);
    outputTexture.data2Texture.set (outputs[1].get(), true);
    // The aggregator that produced the two values also has to finalize them, since their meaning
    // depends on its kind.
    outputTexture.aggregator.set (aggregator, true);
    // A member of this object, not a new texture: the caller does not own it, and the same address
    // comes back from each successful call.
    return &outputTexture;
}

} // namespace vimor
