// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/PointsLedScreen.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"

namespace vimor
{
namespace
{
// Draws an LED installation whose LEDs are the points of a generated geometry, and maps content
// pixels back to LED positions. Two paths use the same geometry: renderStageHelpers paints the
// points for the preview through a geometry and fragment shader pair, while updatePixelLayout
// renders their positions into an off-screen texture and hands it to the locator. Both report
// problems through statusText, which checkValidity turns into a warning. The off-screen pass needs
// its colour target, so preload and the pass itself each make sure it exists.
constexpr const char* ledSizeDefault = "{width = 0.1, height = 0.1, linked = True}";

// Gives a size member the same start value as ledSizeDefault, the text used in the variable
// declarations. The 0.1 × 0.1 linked default therefore exists twice, and a change to one must be
// made in the other.
void makeLedSize (Size2d& size)
{
    // The class is looked up by name at run time. If it isn't registered, the member keeps the
    // class it already has and still receives the values below.
    if (auto* cls = qel::findClassByName ("Size2d(Meters)"))
        size.setClass (cls);
    size.setSize (0.1, 0.1, false);
    size.linked.setValue (true, false);
}
} // namespace

void LedPreviewMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("cameraFacingSprite", cameraFacingSprite);
    cls.addValue ("cameraFacingQuad", cameraFacingQuad);
    cls.addValue ("orientedSprite", orientedSprite);
    cls.addValue ("orientedQuad", orientedQuad);
}

//==============================================================================
void PointsLedScreenGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointsLedScreenGeometryShader::source, "WeakPointer(Texture)", "source");
    c.variable (&PointsLedScreenGeometryShader::previewMode, "LedPreviewMode", "previewMode");
    c.variable (&PointsLedScreenGeometryShader::size, "Size2d(Meters)", "size", { { "default", ledSizeDefault } });
}

PointsLedScreenGeometryShader::PointsLedScreenGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    makeLedSize (size);
}

//==============================================================================
void PointsLedScreenFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointsLedScreenFragmentColorShader::previewMode, "LedPreviewMode", "previewMode");
    c.variable (&PointsLedScreenFragmentColorShader::luminosity, "UnboundedPercentage", "luminosity", { { "default", "1.0" } });
}

PointsLedScreenFragmentColorShader::PointsLedScreenFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
    luminosity.setValue (1.0, false);
}

//==============================================================================
void PointsLedScreenPixelLocator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointsLedScreenPixelLocator::uvToPositionTexture, "WeakPointer(Sampler2d)", "uvToPositionTexture");
}

PointsLedScreenPixelLocator::PointsLedScreenPixelLocator() : PixelLocator (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void UvToPositionPixelPerfectGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UvToPositionPixelPerfectGeometryShader::size, "PixelSize", "size");
}

UvToPositionPixelPerfectGeometryShader::UvToPositionPixelPerfectGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PointsLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointsLedScreen::geometry, "OwnedPointer(NodeGenerator)", "geometry");
    c.variable (&PointsLedScreen::previewMode, "LedPreviewMode", "previewMode");
    c.variable (&PointsLedScreen::size, "Size2d(Meters)", "size", { { "default", ledSizeDefault } });
}

PointsLedScreen::PointsLedScreen()
{
    qel::parentDeclaredMembers (*this);
    // These five helper objects are missing from declareVariables, so they are given their parent
    // by hand. A new helper member of this kind has to be added to the list.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &geometryShader, &fragmentShader, &locator, &uvShader, &colourShader })
        member->setParent (this);
    makeLedSize (size);
}

PointsLedScreen::~PointsLedScreen()
{
    // The base class's generator pointer is cleared before the owning geometry member lets go of
    // its object, so the base never holds a pointer to a generator that is gone. It has to happen
    // here, since this class's members are destroyed before the base destructor runs.
    uvToPosition.release();
    setGeometryGenerator (nullptr);
    geometry.set (nullptr, false);
}

void PointsLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    // Compares addresses, so only a change of the geometry property itself swaps the generator.
    // The swap comes before the base call, which then already sees the new generator.
    if (child == &geometry)
        setGeometryGenerator (geometry.get());
    LedScreen::childChanged (child, origin);
}

bool PointsLedScreen::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without touching the importer reports the name as handled, so it doesn't
    // reach the base class.
    if (name == "pixelPerfect")
        return true;
    if (name == "generator")
        return geometry.load (importer);
    if (name == "file")
    {
        auto* cls = qel::findClassByName ("File3dNodeGenerator");
        auto* generator = cls != nullptr ? qel::dynamicCast<NodeGenerator> (cls->createObject (nullptr)) : nullptr;
        if (generator == nullptr)
            return true; // nothing can read the file here
        // The property takes ownership before the generator reads its value. The new generator
        // then loads "file" itself from the same importer, and its result becomes the result here.
        geometry.set (generator, true);
        return generator->loadVariable (importer, "file");
    }
    return LedScreen::loadVariable (importer, name);
}

bool PointsLedScreen::checkValidity (qel::SuccessStatus& result)
{
    if (! LedScreen::checkValidity (result))
        return false;
    if (getGeometryGenerator() == nullptr)
    {
        result.setError ("Missing geometry");
        return false;
    }
    // A leftover status text makes the check fail even though it is only reported as a warning.
    // The text stays until updatePixelLayout next runs with a geometry, as that is the one place
    // that clears it.
    if (statusText.isNotEmpty())
    {
        result.setWarning (statusText);
        return false;
    }
    return true;
}

void PointsLedScreen::addUvToPositionTarget()
{
    auto& parameters = uvToPosition.getParameters();
    // Makes the method safe to repeat: it runs in preload and again before each pass, and without
    // this test every call would add another target.
    if (parameters.renderTargets.size() != 0)
        return;
    parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false, false,
                                     graphics::CubeFace::positiveX);
    // Texels hold positions, so a smaller mip level would average neighbouring LEDs into points
    // where no LED stands.
    parameters.enableMipMapping.setValue (false, false);
}

bool PointsLedScreen::preload()
{
    addUvToPositionTarget();
    uvToPosition.initialize (getGraphicsContext(), this, toString() + ": Uv to position", false);
    return LedScreen::preload();
}

void PointsLedScreen::unload()
{
    uvToPosition.release();
    LedScreen::unload();
}

Geometry* PointsLedScreen::getHitTestGeometry (glm::mat4& matrix)
{
    auto* generator = getGeometryGenerator();
    return generator != nullptr ? generator->getHitTestGeometry (matrix) : nullptr;
}

// Renders one texel per content pixel. On failure it sets statusText and returns false, leaving
// the locator's texture as it was; the caller then returns null instead of the locator.
bool PointsLedScreen::renderUvToPosition (Geometry& points, glm::ivec2 resolution)
{
    qel::PixelSize (resolution.x, resolution.y).copyTo (uvShader.size);
    addUvToPositionTarget();
    uvToPosition.setResolution (resolution.x, resolution.y);
    if (! uvToPosition.prepareFrameBuffer())
    {
        statusText = "Failed to start framebuffer rendering (not enough video memory ?)";
        return false;
    }
    // Clearing to zero leaves alpha 0 in texels that no LED covers, which is how the locator's
    // texture marks a content pixel without an LED.
    uvToPosition.beginRender ({ 0, 0, 0, 0 }, false);
    auto& renderer = *uvToPosition.getRenderer();
    // Replace writes the position and alpha unmixed with the cleared background; blending would
    // alter the coordinates.
    renderer.pushBlendingMode (BlendingMode::replace);
    juce::String message;
    // The shader is only set once the geometry is prepared. If either step fails there is no
    // shader to end, but the blending mode and the begun pass must still be closed.
    if (! points.prepareRender (renderer, GeometryProperty::points, true, message) || ! renderer.setFragmentColorShader (&colourShader, &uvShader))
    {
        statusText = "Failed to start rendering pass !";
        renderer.popBlendingMode();
        // Each finished pass takes a new number, failed ones included: the first gets 1, the next
        // 2.
        uvToPosition.finishRender (++passes);
        return false;
    }
    points.render (renderer, GeometryProperty::points, 1);
    renderer.endFragmentColorShader();
    renderer.popBlendingMode();
    auto* output = uvToPosition.finishRenderAndGetOutput (++passes);
    if (output == nullptr)
    {
        statusText = "failed to grab the texture from framebuffer";
        return false;
    }
    locator.uvToPositionTexture.set (&output->sampler, false);
    return true;
}

PixelLocator* PointsLedScreen::updatePixelLayout()
{
    auto* generator = getGeometryGenerator();
    auto* points = generator != nullptr ? generator->getGeometry() : nullptr;
    // Without points the method leaves before clearing statusText, so an earlier message survives.
    if (points == nullptr)
        return nullptr;
    statusText.clear();
    const auto resolution = glm::ivec2 (getResolution());
    return renderUvToPosition (*points, resolution) ? &locator : nullptr;
}

void PointsLedScreen::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    // Runs before the model matrix is pushed, so the base class's helpers are drawn without this
    // method's world transform.
    LedScreen::renderStageHelpers (renderer, parameters);
    auto* generator = getGeometryGenerator();
    auto* points = generator != nullptr ? generator->generateGeometry (renderer) : nullptr;
    if (points == nullptr)
        return;
    auto* resources = renderer.getStandardResources();
    renderer.pushModelMatrix (worldMatrix.getMatrix());
    if (parameters.helperPass)
    {
        if (resources != nullptr)
            points->renderWithShader (renderer, &resources->getWhiteColorizer(), nullptr, GeometryProperty::lines, SurfaceSide::both);
    }
    else
    {
        Texture* picture = parameters.contentCache != nullptr && getSourceArea() != nullptr ? getDisplayedTexture (parameters.contentCache) : nullptr;
        // With no content cache, source area or displayed texture, the LEDs fall back to plain
        // white so that the layout remains visible. Without standard resources the source is set
        // to null.
        if (picture == nullptr && resources != nullptr)
            picture = &resources->getWhiteTexture();
        geometryShader.source.set (picture, false);
        // Both shaders receive the same mode, because one shapes the quad and the other decides
        // between disc and full square.
        geometryShader.previewMode.setValue (previewMode.getValue());
        size.copyTo (geometryShader.size);
        fragmentShader.previewMode.setValue (previewMode.getValue());
        fragmentShader.luminosity.setValue (1.0, false);
        // Linear dodge adds colours, so overlapping LEDs brighten each other like light: 0.3 over
        // 0.4 gives 0.7, in whichever order they are drawn.
        renderer.pushBlendingMode (BlendingMode::linearDodge);
        renderer.pushDepthState (true, false);
        juce::String message;
        if (points->prepareRender (renderer, GeometryProperty::points, true, message) && renderer.setFragmentColorShader (&fragmentShader, &geometryShader))
        {
            points->render (renderer, GeometryProperty::points, 1);
            renderer.endFragmentColorShader();
        }
        else if (message.isNotEmpty())
            statusText = message;
        // Both states are popped whether or not the points were drawn, in the reverse order of the
        // pushes.
        renderer.popDepthState();
        renderer.popBlendingMode();
    }
    renderer.popModelMatrix();
    renderer.helper (this);
}

} // namespace vimor
