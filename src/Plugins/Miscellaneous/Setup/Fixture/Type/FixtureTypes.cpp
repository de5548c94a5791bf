// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Fixture/Type/FixtureTypes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentArea.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Stage/FixtureStageElement.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplayColorizer.h"
#include "Libraries/VimorSDK/Project/Stage/StageElement.h"
#include "Plugins/Miscellaneous/Setup/Fixture/DmxFixtureHandler.h"
#include "Plugins/Miscellaneous/Setup/Fixture/Fixtures.h"
#include "Plugins/Miscellaneous/Setup/Fixture/PixelToDmxEncoder.h"

#include <cmath>

namespace vimor
{
// Turns the pixels of a fixture type into DMX entries for an encoder and into a point geometry for
// the stage preview and the content map. DisplayFixtureType does both through getNumPixels,
// getPixel and getPixelGridSize, which the strip and screen types derive from their variables.
// Changes travel through childChanged: a type fires a trigger, and dmxLayoutChanged makes
// StandardFixtureType recompute the footprint. buildFixturesGeometry has to run before the preview
// or the map can draw a pixel, and preload prepares the frame buffer that the map pass needs.
void StandardFixtureType::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardFixtureType::dmxFootprint, "PositiveInteger", "dmxFootprint", { { "readOnly", "True" } });
}

StandardFixtureType::StandardFixtureType()
{
    qel::parentDeclaredMembers (*this);
}

void StandardFixtureType::encodeFixture (glm::ivec2, const DmxAddressValue&, PixelToDmxEncoder&)
{
}

void StandardFixtureType::updateFootprint()
{
    dmxFootprint.setValue (computeDmxFootprint(), true);
}

// The first check that fails decides the result, so a footprint warning hides a missing link until
// it is resolved.
bool StandardFixtureType::checkValidity (qel::SuccessStatus& result)
{
    if (auto* handler = DmxFixtureHandler::find (getParent()))
        if (handler->isSendingThroughDmx() && dmxFootprint.getValue() > 512)
        {
            result.setWarning ("Fixture does not fit in one DMX universe");
            return false;
        }
    if (getLinkedContentArea() == nullptr)
    {
        result.setError ("Not linked to content map or content area");
        return false;
    }
    return FixtureType::checkValidity (result);
}

bool StandardFixtureType::preload()
{
    // Computes the footprint whatever the thread, whereas childChanged skips the update outside
    // the rendering thread.
    updateFootprint();
    return true;
}

void StandardFixtureType::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &dmxLayoutChanged && isRenderingServiceThread())
        updateFootprint();
    FixtureType::childChanged (child, origin);
}

//==============================================================================
void DisplayFixturePreviewParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DisplayFixturePreviewParameters::mode, "LedPreviewMode", "mode", { { "default", "\"cameraFacingSprite\"" } });
    c.variable (&DisplayFixturePreviewParameters::size, "PositiveMillimeters", "size", { { "default", "50" } });
    c.variable (&DisplayFixturePreviewParameters::luminosity, "UnboundedPercentage", "luminosity", { { "default", "1.0" }, { "minimum", "0.0" } });
}

DisplayFixturePreviewParameters::DisplayFixturePreviewParameters()
{
    qel::parentDeclaredMembers (*this);
    // These values repeat the default texts of declareVariables and have to stay in step with
    // them.
    size.setValue (50.0, false);
    luminosity.setValue (1.0, false);
}

//==============================================================================
namespace
{
// One modifier serves all display fixture types; it is created on the first call and kept from
// then on.
AlphaTestFragmentModifier& sharedAlphaTest()
{
    static auto* modifier = static_cast<AlphaTestFragmentModifier*> (qel::classOf<AlphaTestFragmentModifier>()->createObject (nullptr));
    return *modifier;
}
} // namespace

void DisplayFixtureType::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DisplayFixtureType::color, "DisplayColorProperties", "color");
    c.variable (&DisplayFixtureType::preview, "DisplayFixturePreviewParameters", "preview");
    c.variable (&DisplayFixtureType::colorContent, "WeakPointer(ContentArea)", "colorContent");
    c.variable (&DisplayFixtureType::whiteContent, "WeakPointer(ContentArea)", "whiteContent");
}

DisplayFixtureType::DisplayFixtureType()
{
    qel::parentDeclaredMembers (*this);
    // These members are not declared variables, so parentDeclaredMembers does not cover them and
    // their parent is set by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &points, &geometryShader, &fragmentShader, &locator, &uvShader, &positionShader })
        member->setParent (this);
    // The size is given in metres by renderFixturesPreview; if the class is not found, the shader
    // keeps the one it has.
    if (auto* cls = qel::findClassByName ("Size2d(Meters)"))
        geometryShader.size.setClass (cls);
}

DisplayFixtureType::~DisplayFixtureType()
{
    // Covers a type that is destroyed without a preceding unload.
    uvToPosition.release();
}

int DisplayFixtureType::computeDmxFootprint()
{
    // Multiplies in 64 bits and caps the result, so a huge pixel count cannot wrap to a small or
    // negative footprint. For example, 10 rgb pixels with white take 4 × 10 = 40 channels.
    return (int) std::min<std::int64_t> ((std::int64_t) color.getDmxPixelSize() * getNumPixels(), std::numeric_limits<int>::max());
}

void DisplayFixtureType::collectLinkedElements (qel::Selection<ContentArea>& areas)
{
    for (auto* pointer : { &colorContent, &whiteContent })
        if (auto* area = pointer->get())
            if (! areas.contains (area))
                areas.add (area, true, true);
}

void DisplayFixtureType::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &color)
        dmxLayoutChanged.trig();
    StandardFixtureType::childChanged (child, origin);
}

bool DisplayFixtureType::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &whiteContent)
    {
        // Declared before the value is read, so the dependency is known even when the answer is
        // false and turning the channel on can make the variable editable.
        declarator.declareDependency (const_cast<qel::Boolean*> (&color.enableWhiteChannel));
        if (! color.enableWhiteChannel.getValue())
            return false;
    }
    return StandardFixtureType::isVariableEditable (variable, declarator);
}

void DisplayFixtureType::postUpdate (FrameInformation& frame)
{
    if (auto* area = colorContent.get())
    {
        // The vertices' uv values are divided by this resolution, so a new one makes them stale.
        // lastResolution starts at (0, 0), so the first update with a non-empty area counts as a
        // change.
        const auto resolution = area->getResolution();
        if (resolution != lastResolution)
        {
            if (auto* handler = DmxFixtureHandler::find (getParent()))
                handler->invalidateUvLayout();
            lastResolution = resolution;
        }
    }
    StandardFixtureType::postUpdate (frame);
}

bool DisplayFixtureType::preload()
{
    auto& parameters = uvToPosition.getParameters();
    // The target is added once, so a preload after an unload does not add a second one. It holds
    // positions, not colours, hence 32-bit components; mip levels would average the positions of
    // neighbouring pixels.
    if (parameters.renderTargets.size() == 0)
    {
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false, false,
                                         graphics::CubeFace::positiveX);
        parameters.enableMipMapping.setValue (false, false);
    }
    uvToPosition.initialize (getGraphicsContext(), this, getFriendlyName() + ": Uv to position", false);
    return StandardFixtureType::preload();
}

void DisplayFixtureType::unload()
{
    uvToPosition.release();
    StandardFixtureType::unload();
}

BoundingBox3d DisplayFixtureType::getPixelsBoundingBox()
{
    BoundingBox3d box;
    const int n = getNumPixels();
    // Zero pixels, or more than maxFixturePixels, leave the box empty.
    if (n <= 0 || n > maxFixturePixels)
        return box;
    for (int i = 0; i < n; ++i)
        box.extend (getPixel (i).position);
    // Half the dot size, from millimetres to metres: 50 mm gives 0.025 m. The margin keeps whole
    // dots inside the box and gives a single pixel an extent.
    const float h = (float) (preview.size.getValue() / 2000.0);
    box.min -= glm::vec3 (h);
    box.max += glm::vec3 (h);
    return box;
}

// Works in two passes: the first picks this type's fixtures and counts their pixels, the second
// adds one vertex per pixel. The vertex carries the world position, the normal and the uv of the
// pixel's centre in the colour content.
int DisplayFixtureType::buildFixturesGeometry (const std::vector<FixtureStageElement*>& fixtures)
{
    points.clear();
    // Stays (1, 1) without a colour content, so that the uv division has a divisor.
    glm::ivec2 content (1, 1);
    if (auto* area = colorContent.get())
        content = glm::ivec2 (area->getResolution());
    const auto typeSize = getPixelGridSize();
    const bool linked = getLinkedContentArea() != nullptr;
    const int numPixels = getNumPixels();

    std::vector<StandardFixture*> mine;
    // Kept in 64 bits so that many large fixtures cannot overflow before the limit is tested.
    std::int64_t total = 0;
    for (auto* element : fixtures)
        if (auto* fixture = dynamic_cast<StandardFixture*> (element); fixture != nullptr && fixture->type.get() == this)
        {
            mine.push_back (fixture);
            total += (std::int64_t) fixture->getNumElements() * numPixels;
        }
    // The limit applies to all fixtures of the type together: above it the geometry stays empty
    // rather than being cut off part-way.
    if (total <= maxFixturePixels)
        for (auto* fixture : mine)
        {
            const glm::ivec2 origin = linked ? fixture->getPixelOrigin() : glm::ivec2 (0);
            const glm::mat4 world = fixture->worldMatrix.getMatrix();
            const int n = fixture->getNumElements();
            for (int e = 0; e < n; ++e)
            {
                const glm::ivec2 grid = fixture->getElementGridPosition (e);
                const glm::mat4 m = world * fixture->getElementTransform (e);
                // A type of one pixel skips the reservation, which would otherwise run for each
                // single vertex.
                if (numPixels > 1)
                    points.reserveVertices (points.getNumVertices() + (std::uint32_t) numPixels, true, true, true);
                for (int j = 0; j < numPixels; ++j)
                {
                    const auto pixel = getPixel (j);
                    // A zero normal means none and is replaced by -z, the direction screen pixels
                    // face.
                    const glm::vec3 normal = pixel.normal == glm::vec3 (0.0f) ? glm::vec3 (0.0f, 0.0f, -1.0f) : pixel.normal;
                    // With origin x 100, a type 10 pixels wide, grid column 2 and pixel column 3,
                    // x is 100 + 20 + 3 = 123. In a content 200 wide, u is 123.5 / 200 = 0.6175;
                    // the added half aims at the texel's centre.
                    const glm::vec2 xy (origin.x + typeSize.x * grid.x + pixel.coordinate.x, origin.y + typeSize.y * grid.y + pixel.coordinate.y);
                    const glm::vec4 p = m * glm::vec4 (pixel.position, 1.0f);
                    // The normal is transformed with w = 0, so the matrix's translation does not
                    // affect it.
                    points.addVertex (glm::vec3 (p) / p.w, glm::vec3 (m * glm::vec4 (normal, 0.0f)), (xy + 0.5f) / glm::vec2 (content));
                }
            }
        }
    // Counts as a change even if no vertex was added, because the old ones were cleared.
    setNumChanges (getNumChanges() + 1);
    return (int) fixtures.size();
}

// Draws the points built by buildFixturesGeometry. Without a colour content or a content cache the
// dots take the white standard texture, so they still show.
void DisplayFixtureType::renderFixturesPreview (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    Texture* source = nullptr;
    if (auto* area = colorContent.get(); area != nullptr && parameters.contentCache != nullptr)
        source = area->getContentTexture (*parameters.contentCache, false);
    else if (auto* resources = renderer.getStandardResources())
        source = &resources->getWhiteTexture();
    geometryShader.source.set (source, false);
    fragmentShader.previewMode.setValue (preview.mode.getValue());
    geometryShader.previewMode.setValue (fragmentShader.previewMode.getValue());
    // Millimetres to metres: 50 becomes 0.05.
    const double metres = preview.size.getValue() * 0.001;
    geometryShader.size.setSize (metres, metres, false);
    fragmentShader.luminosity.setValue (preview.luminosity.getValue(), false);

    // Linear dodge adds the dots' light to what is behind them. The pushes and pops stand outside
    // the condition, so the state stacks stay balanced when preparation fails.
    renderer.pushBlendingMode (BlendingMode::linearDodge);
    renderer.pushDepthState (true, false);
    juce::String message;
    if (points.getNumVertices() > 0 && points.prepareRender (renderer, GeometryProperty::points, true, message) && renderer.setFragmentColorShader (&fragmentShader, &geometryShader))
    {
        points.render (renderer, GeometryProperty::points, 1);
        renderer.endFragmentColorShader();
    }
    renderer.popDepthState();
    renderer.popBlendingMode();
}

// Draws each pixel's position into the texel its uv points at, and hands the resulting texture to
// the locator. False means that the locator was not updated, and the caller must not draw with it.
bool DisplayFixtureType::renderUvToPosition (glm::ivec2 resolution)
{
    qel::PixelSize (resolution.x, resolution.y).copyTo (uvShader.size);
    // The buffer has the content's resolution, so a uv of (x + 0.5) / width falls on the centre of
    // texel x.
    uvToPosition.setResolution (resolution.x, resolution.y);
    if (points.getNumVertices() == 0 || ! uvToPosition.prepareFrameBuffer())
        return false;
    // Texels that no point covers keep the zero colour and alpha of this clear.
    uvToPosition.beginRender ({ 0, 0, 0, 0 }, false);
    auto& renderer = *uvToPosition.getRenderer();
    // Positions have to be stored as they are; blending would mix them with the cleared value.
    renderer.pushBlendingMode (BlendingMode::replace);
    juce::String message;
    const bool ready = points.prepareRender (renderer, GeometryProperty::points, true, message) && renderer.setFragmentColorShader (&positionShader, &uvShader);
    if (ready)
    {
        points.render (renderer, GeometryProperty::points, 1);
        renderer.endFragmentColorShader();
    }
    renderer.popBlendingMode();
    // The pass is finished even when the shaders were not ready, since beginRender has already
    // opened it. Each pass gets a new number.
    auto* output = uvToPosition.finishRenderAndGetOutput (++passes);
    if (! ready || output == nullptr)
        return false;
    locator.uvToPositionTexture.set (&output->sampler, false);
    return true;
}

void DisplayFixtureType::renderOnContentMap (GraphicsRenderer& renderer, ContentMap& map, StageDisplayColorizer& colorizer)
{
    auto* area = colorContent.get();
    // Only the map that holds the colour content is drawn to; a call for another map does nothing.
    if (area == nullptr || area->findContentMap() != &map)
        return;
    // Runs before anything is pushed on renderer, so a failure can return without undoing state.
    if (! renderUvToPosition (glm::ivec2 (area->getResolution())))
        return;
    // The identity is enough because buildFixturesGeometry has already applied the fixtures' world
    // matrices to the positions.
    colorizer.displayMatrix.setMatrix (glm::mat4 (1.0f));
    colorizer.pixelLocator.set (&locator, false);
    // Places the unit quad on the content area's rectangle in the map.
    renderer.pushWindowMatrix (area->placementTransform.getHomogeneousMatrix());
    renderer.pushFragmentModifier (&sharedAlphaTest());
    if (renderer.setFragmentColorShader (&colorizer, nullptr))
    {
        renderer.renderUnitQuad();
        renderer.endFragmentColorShader();
    }
    renderer.popFragmentModifier();
    renderer.popWindowMatrix();
}

void DisplayFixtureType::encodeFixture (glm::ivec2 origin, const DmxAddressValue& address, PixelToDmxEncoder& encoder)
{
    auto* area = colorContent.get();
    const int n = getNumPixels();
    // Without a colour content nothing is filed, not even white bytes; the same holds for a pixel
    // count outside 1 to maxFixturePixels.
    if (area == nullptr || n <= 0 || n > maxFixturePixels)
        return;
    const std::uint32_t s = (std::uint32_t) color.getDmxPixelSize();
    std::vector<DmxPixelEntry> entries ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto pixel = getPixel (i);
        // The step s includes the white byte. With rgb plus white, start channel 10 and DMX index
        // 3, the colour begins at 10 + 4 × 3 = 22. Nothing here wraps a channel at the end of a
        // universe.
        entries[(size_t) i] = { origin.x + pixel.coordinate.x, origin.y + pixel.coordinate.y, (std::uint32_t) address.channel + s * pixel.dmxIndex };
    }
    const auto format = color.format.getValue();
    const auto key = address.getUniverseKey();
    encoder.addPixels (*area, DisplayColorFormat::getPixelFormat (format), color.gamma, key, entries);
    auto* white = whiteContent.get();
    if (! color.enableWhiteChannel.getValue() || white == nullptr)
        return;
    // The entries are reused for white, so they may move only after the colour call. The white
    // byte follows the colour bytes: for rgb, 22 becomes 25.
    const auto offset = (std::uint32_t) DisplayColorFormat::getPixelSize (format);
    for (auto& entry : entries)
        entry.channel += offset;
    // The white values pass unchanged: their gamma is the read-back's own.
    encoder.addPixels (*white, DisplayColorFormat::getPixelFormat (DisplayColorFormat::grayscale), graphics::GammaValue (dmxReadbackGamma), key, entries);
}

//==============================================================================
void StripFixtureType::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StripFixtureType::orientation, "Orientation", "orientation", { { "default", "\"horizontal\"" } });
    c.variable (&StripFixtureType::numberOfLeds, "StrictlyPositiveInteger", "numberOfLeds", { { "default", "10" } });
    c.variable (&StripFixtureType::pitch, "PositiveMillimeters", "pitch", { { "default", "100.0" } });
    c.variable (&StripFixtureType::length, "PositiveMeters", "length", { { "readOnly", "True" } });
    c.variable (&StripFixtureType::centering, "Percentage", "centering");
    c.variable (&StripFixtureType::invertDmxOrder, "Boolean", "invertDmxOrder");
}

StripFixtureType::StripFixtureType()
{
    qel::parentDeclaredMembers (*this);
    numberOfLeds.setValue (10, false);
    pitch.setValue (100.0, false);
    // Matches 10 LEDs × 100 mm. It is set by hand because the silent assignments above do not lead
    // to the calculation in childChanged.
    length.setValue (1.0, false);
}

glm::ivec2 StripFixtureType::getPixelGridSize()
{
    const int n = numberOfLeds.getValue();
    return orientation.getValue() == qel::Orientation::horizontal ? glm::ivec2 (n, 1) : glm::ivec2 (1, n);
}

DisplayFixturePixel StripFixtureType::getPixel (int i)
{
    const int n = numberOfLeds.getValue();
    // A centering of 0 puts the first LED at the origin, 1 the last. Ten LEDs at 100 mm and 0.5
    // run from (0 - 4.5) × 0.1 = -0.45 m to +0.45 m.
    const float along = ((float) i - (float) (n - 1) * (float) centering.getValue()) * (float) pitch.getValue() * 0.001f;
    DisplayFixturePixel pixel;
    if (orientation.getValue() == qel::Orientation::horizontal)
    {
        pixel.position = { along, 0.0f, 0.0f };
        pixel.coordinate = { i, 0 };
    }
    else
    {
        pixel.position = { 0.0f, along, 0.0f };
        pixel.coordinate = { 0, i };
    }
    // Only the place on the wire is reversed, with LED 0 of 10 getting index 9; position and
    // content coordinate stay the same.
    pixel.dmxIndex = (unsigned) (invertDmxOrder.getValue() ? n - 1 - i : i);
    return pixel;
}

void StripFixtureType::childChanged (qel::Object* child, qel::Object* origin)
{
    // Updated before the triggers fire, so that whatever reacts to them reads the new length.
    if (child == &numberOfLeds || child == &pitch)
        length.setValue (numberOfLeds.getValue() * pitch.getValue() / 1000.0);
    // Each variable fires only what it affects: the LED count changes channels and points, pitch
    // and centering just the points, the inversion just the wire order. Orientation swaps the grid
    // between (n, 1) and (1, n) but keeps the channel count.
    if (child == &numberOfLeds)
    {
        dmxLayoutChanged.trig();
        geometryChanged.trig();
    }
    else if (child == &pitch || child == &centering)
        geometryChanged.trig();
    else if (child == &invertDmxOrder)
        dmxLayoutChanged.trig();
    else if (child == &orientation)
    {
        uvLayoutChanged.trig();
        geometryChanged.trig();
    }
    DisplayFixtureType::childChanged (child, origin);
}

//==============================================================================
void ScreenFixtureType::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ScreenFixtureType::resolution, "ImageResolution", "resolution", { { "default", "{width=10, height=10}" } });
    c.variable (&ScreenFixtureType::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=100.0, height=100.0, linked=True}" } });
    c.variable (&ScreenFixtureType::size, "Size2d(PositiveMeters)", "size", { { "readOnly", "True" } });
    c.variable (&ScreenFixtureType::centering, "Size2d(Percentage)", "centering", { { "default", "{width=0.5, height=0.5, linked=False}" } });
    c.variable (&ScreenFixtureType::dmxScanOrder, "ScanOrder", "dmxScanOrder");
}

ScreenFixtureType::ScreenFixtureType()
{
    qel::parentDeclaredMembers (*this);
    // Gives each pair its unit class before the values are set; a class that is not found leaves
    // the member as it was.
    for (auto [target, cls] : { std::pair<Size2d*, const char*> { &pitch, "Size2d(PositiveMillimeters)" }, { &size, "Size2d(PositiveMeters)" }, { &centering, "Size2d(Percentage)" } })
        if (auto* found = qel::findClassByName (cls))
            target->setClass (found);
    resolution.setSize (10, 10, false);
    pitch.setSize (100.0, 100.0, false);
    pitch.linked.setValue (true, false);
    centering.setSize (0.5, 0.5, false);
    // The assignments above are silent, so size has to be derived explicitly.
    updateSize();
}

void ScreenFixtureType::updateSize()
{
    const auto r = resolution.getSize();
    // 10 pixels at 100 mm give 1 m. The assignment does not notify; childChanged does that
    // afterwards.
    size.setSize (pitch.getWidth() * r.x * 0.001, pitch.getHeight() * r.y * 0.001, false);
}

glm::ivec2 ScreenFixtureType::getPixelGridSize()
{
    return resolution.getSize();
}

int ScreenFixtureType::getNumPixels()
{
    const auto r = glm::i64vec2 (resolution.getSize());
    // A product too large for int is capped at its maximum, which is still above maxFixturePixels,
    // so the limit checks reject it instead of seeing a wrapped number.
    return (int) std::min<std::int64_t> (r.x * r.y, std::numeric_limits<int>::max());
}

// Index i runs row by row: with 10 × 10 pixels, 23 is column 3, row 2. A width of 0 gives column
// and row 0 instead of a division by zero.
DisplayFixturePixel ScreenFixtureType::getPixel (int i)
{
    const auto r = resolution.getSize();
    const int column = r.x > 0 ? i % r.x : 0;
    const int row = r.x > 0 ? i / r.x : 0;
    const float cw = (float) centering.getWidth(), ch = (float) centering.getHeight();
    DisplayFixturePixel pixel;
    // Rows count downwards while y points up, hence the negative factor. At 100 mm and centering
    // 0.5, column 3, row 2 lies at x = -1.5 × 0.1 = -0.15 m and y = -2.5 × -0.1 = 0.25 m.
    pixel.position = { ((float) column - cw * (float) (r.x - 1)) * (float) pitch.getWidth() * 0.001f,
                       ((float) row - ch * (float) (r.y - 1)) * (float) pitch.getHeight() * -0.001f, 0.0f };
    pixel.normal = { 0.0f, 0.0f, -1.0f };
    pixel.coordinate = { column, row };
    // The wire index comes from the scan order, not from i, so changing the order moves no pixel
    // on the stage.
    pixel.dmxIndex = dmxScanOrder.getScanIndex (column, row, r.x, r.y);
    return pixel;
}

void ScreenFixtureType::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &resolution || child == &pitch || child == &centering)
    {
        updateSize();
        // Announces the value that updateSize stored silently.
        size.changed();
        geometryChanged.trig();
    }
    // Tested separately from the block above because a new resolution changes both the points and
    // the channels, while the scan order changes only the wire.
    if (child == &resolution || child == &dmxScanOrder)
        dmxLayoutChanged.trig();
    DisplayFixtureType::childChanged (child, origin);
}

} // namespace vimor
