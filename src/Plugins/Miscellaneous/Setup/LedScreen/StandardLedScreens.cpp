// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/StandardLedScreens.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"
#include "Plugins/Miscellaneous/Setup/LedScreen/LedTexture.h"

#include <cmath>

namespace vimor
{
namespace
{
// Draws an LED screen on the stage by mapping either a texture of single LEDs or the plain content
// onto its geometry. The normal pass asks the concrete screen for a pixel layout, copies size,
// resolution and pitch into a cached LED texture and draws with that. Flat screens own a plane
// that follows their size in postUpdate, and can also act as an area light. Editing a pitch, size
// or count recomputes the dependent values in childChanged, where a visited flag on the screen
// stops the change from feeding back. Sizes are in metres, pitches in millimetres.
constexpr double pi = 3.14159265358979323846;

/** Sets a variable of a light found by name, whatever the number, vector or matrix class it has. */
void setNumber (qel::Object* variable, double value)
{
    // A dynamic_cast of a null pointer gives null, so a null variable is skipped, as is one of
    // another class. An enumeration gets the value with its fraction cut off.
    if (auto* number = dynamic_cast<qel::Number*> (variable))
        number->setRealValue (value);
    else if (auto* enumeration = dynamic_cast<qel::Enumeration*> (variable))
        enumeration->setValue ((std::int64_t) value);
}

// Takes either a plain vector or a width and height pair, so getLightShader need not know which of
// them the light declares. Null or another class is ignored.
void setVector2 (qel::Object* variable, double x, double y)
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (variable))
        vector->setValue (x, y);
    else if (auto* size = dynamic_cast<Size2d*> (variable))
        size->setSize (x, y);
}

void setMatrix (qel::Object* variable, const glm::mat4& matrix)
{
    if (auto* m = dynamic_cast<graphics::Matrix4d*> (variable))
        m->setMatrix (matrix);
}

void setPointer (qel::Object* variable, qel::Object* target)
{
    if (auto* pointer = dynamic_cast<qel::ObjectWeakPointer*> (variable))
        pointer->set (target, true);
}

// Gives a C++ member its parameterised class at run time, such as a Size2d in PositiveMeters,
// which the C++ type alone does not express. With an unknown name the object keeps the class it
// had.
void setClassByName (qel::Object& object, const char* name)
{
    if (auto* cls = qel::findClassByName (name))
        object.setClass (cls);
}
} // namespace

//==============================================================================
void LedScreenLuminosityParameters::declareVariables (qel::DeclarationContext& c)
{
    // The same interval written twice over: centre 0 with size 60 deg is -30 to 30 deg. The
    // constructor sets it again in radians, so both places have to change together.
    const char* angle = "{center = 0.0, size = \"60 deg\", begin=\"-30 deg\", end=\"30 deg\"}";
    c.variable (&LedScreenLuminosityParameters::brightness, "Brightness", "brightness", { { "default", "5000.0" } });
    c.variable (&LedScreenLuminosityParameters::contrast, "Rational", "contrast", { { "advanced", "True" } });
    c.variable (&LedScreenLuminosityParameters::verticalViewingAngle, "Interval(Angle)", "verticalViewingAngle", { { "default", angle }, { "advanced", "True" } });
    c.variable (&LedScreenLuminosityParameters::horizontalViewingAngle, "Interval(Angle)", "horizontalViewingAngle", { { "default", angle }, { "advanced", "True" } });
}

LedScreenLuminosityParameters::LedScreenLuminosityParameters()
{
    qel::parentDeclaredMembers (*this);
    brightness.setValue (5000.0, false);
    for (auto* angle : { &verticalViewingAngle, &horizontalViewingAngle })
    {
        setClassByName (*angle, "Interval(Angle)");
        // The interval holds radians: pi / 6 is 30 degrees, which matches the declared default.
        angle->setBeginEnd (-pi / 6.0, pi / 6.0);
    }
}

//==============================================================================
void StandardLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardLedScreen::transparency, "Percentage", "transparency");
    c.variable (&StandardLedScreen::luminosityParameters, "LedScreenLuminosityParameters", "luminosityParameters");
}

StandardLedScreen::StandardLedScreen()
{
    qel::parentDeclaredMembers (*this);
}

// Drops the one reference that updateLedTexture took when it first created the texture.
StandardLedScreen::~StandardLedScreen()
{
    if (ledTexture != nullptr)
        ledTexture->releaseReference();
}

LedTexture* StandardLedScreen::createLedTexture()
{
    auto* cls = qel::classOf<StandardLedTexture>();
    return cls != nullptr ? qel::dynamicCast<LedTexture> (cls->createObject (nullptr)) : nullptr;
}

// The smaller of the two pitches, so that LEDs do not overlap along the tighter axis. A screen of
// 2 by 1 m with 100 by 100 LEDs has pitches of 0.02 and 0.01 m and gives 0.01. The resolution must
// not be zero; updateLedTexture checks that before it calls.
double StandardLedScreen::getLedDiameter()
{
    const auto size = getSize();
    const auto resolution = getResolution();
    return std::min ((double) size.y / resolution.y, (double) size.x / resolution.x);
}

bool StandardLedScreen::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Answers true without reading anything, so a stored "ledType" is accepted and its value
    // dropped. Other names go on to the base.
    if (name == "ledType")
        return true;
    return LedScreen::loadVariable (importer, name);
}

// Draws the geometry in one of three ways: white lines in the helper pass, white triangles in the
// flat pass, and otherwise the LEDs themselves. The helper pass wins if both flags are set.
// Without geometry it returns before the matrix is pushed, which keeps push and pop paired.
void StandardLedScreen::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    LedScreen::renderStageHelpers (renderer, parameters);
    auto* generator = getGeometryGenerator();
    auto* geometry = generator != nullptr ? generator->generateGeometry (renderer) : nullptr;
    if (geometry == nullptr)
        return;
    renderer.pushModelMatrix (worldMatrix.getMatrix());
    renderer.helper (generator);
    auto* resources = renderer.getStandardResources();
    if (parameters.helperPass)
    {
        if (resources != nullptr)
            geometry->renderWithShader (renderer, &resources->getWhiteColorizer(), nullptr, GeometryProperty::lines, SurfaceSide::both);
    }
    else if (parameters.flatPass)
    {
        juce::String message;
        // The order of the conditions counts: the shader is set only once the geometry is ready,
        // and endFragmentColorShader runs only when setting it succeeded.
        if (resources != nullptr && geometry->prepareRender (renderer, GeometryProperty::triangles, true, message) && renderer.setFragmentColorShader (&resources->getWhiteColorizer(), nullptr))
        {
            geometry->render (renderer, GeometryProperty::triangles, 1);
            renderer.endFragmentColorShader();
        }
    }
    else
        renderLeds (renderer, parameters, *geometry);
    renderer.popModelMatrix();
}

void StandardLedScreen::renderLeds (GraphicsRenderer& renderer, const StageRenderingParameters& parameters, Geometry& geometry)
{
    auto* resources = renderer.getStandardResources();
    if (resources == nullptr)
        return;
    auto* content = getDisplayedTexture (parameters.contentCache);
    juce::String message;
    // A screen without a pixel layout has no LEDs to draw, so the content is mapped straight onto
    // the surface, with neither blending nor brightness applied.
    if (updatePixelLayout() == nullptr)
    {
        if (renderer.setFragmentColorShader (resources->getTextureShader (content, 1.0f), nullptr))
        {
            geometry.renderTriangles (renderer, SurfaceSide::both);
            renderer.endFragmentColorShader();
        }
        return;
    }

    // Without options the maximum equals the default brightness of 5000, so an untouched screen
    // shows at intensity 1.
    const double maxBrightness = parameters.options != nullptr ? parameters.options->maxBrightness.getValue() : 5000.0;
    auto* led = updateLedTexture (content, maxBrightness);
    if (led == nullptr)
        return;
    renderer.pushBlendingMode (BlendingMode::normal);
    if (geometry.prepareRender (renderer, GeometryProperty::triangles, true, message) && renderer.setFragmentColorShader (resources->getTextureShader (led, 1.0f), nullptr))
    {
        geometry.render (renderer, GeometryProperty::triangles, 1);
        renderer.endFragmentColorShader();
    }
    renderer.popBlendingMode();
}

// Refreshes the cached LED texture from the current state of the screen and returns it, still
// owned by the screen. Null means that nothing can be drawn. The values are set without
// notification, so rendering does not set off change handling.
LedTexture* StandardLedScreen::updateLedTexture (Texture* content, double maxBrightness)
{
    auto* locator = updatePixelLayout();
    if (locator == nullptr)
        return nullptr;
    // Created on first use and kept with one reference. If creation fails the pointer stays null,
    // so the next call tries again.
    if (ledTexture == nullptr)
        if ((ledTexture = createLedTexture()) != nullptr)
            ledTexture->addReference();
    const auto size = getSize();
    const auto resolution = getResolution();
    // A zero side or a zero maximum would divide by zero in the shader.
    if (ledTexture == nullptr || size.x == 0.0f || size.y == 0.0f || resolution.x == 0.0f || resolution.y == 0.0f || maxBrightness == 0.0)
        return nullptr;
    ledTexture->pixelLocator.set (locator, false);
    ledTexture->texture.set (content, false);
    ledTexture->screenResolution.setValue (resolution.x, resolution.y, false);
    ledTexture->size.setValue (size.x, size.y, false);
    // Metres per LED on each axis: 1 m over 100 LEDs gives 0.01.
    ledTexture->pitch.setValue (size.x / resolution.x, size.y / resolution.y, false);
    ledTexture->ledDiameter.setValue (getLedDiameter(), false);
    ledTexture->transparency.setValue (transparency.getValue(), false);
    // Brightness relative to the stage maximum: 2500 against 5000 gives 0.5. Nothing here caps it,
    // so a brighter screen goes above 1.
    ledTexture->intensity.setValue (luminosityParameters.brightness.getValue() / maxBrightness, false);
    return ledTexture;
}

//==============================================================================
void SurfaceLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceLedScreen::geometry, "OwnedPointer(NodeGenerator)", "geometry", { { "geometryType", "\"triangles\"" } });
}

SurfaceLedScreen::SurfaceLedScreen()
{
    qel::parentDeclaredMembers (*this);
}

SurfaceLedScreen::~SurfaceLedScreen()
{
    // Cleared first, so that the base no longer refers to the generator when the owning pointer
    // lets it go.
    setGeometryGenerator (nullptr);
    geometry.set (nullptr, false);
}

void SurfaceLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    // The base renders whatever generator it was last given, so each change of the owned pointer
    // has to be passed on. This comes before the base call, which then sees the new generator.
    if (child == &geometry)
        setGeometryGenerator (geometry.get());
    StandardLedScreen::childChanged (child, origin);
}

//==============================================================================
void PlaneBasedLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlaneBasedLedScreen::lightBooster, "PositiveReal", "lightBooster", { { "default", "2.0" }, { "advanced", "True" } });
    c.variable (&PlaneBasedLedScreen::attenuation, "OwnedPointer(Function({input=PositiveMeters,output=Percentage}))", "attenuation",
                { { "default", "=> 'FalloffFunction(PositiveMeters) void" } });
    c.variable (&PlaneBasedLedScreen::lightComplexity, "StrictlyPositiveInteger", "lightComplexity", { { "default", "5" }, { "advanced", "True" } });
}

PlaneBasedLedScreen::PlaneBasedLedScreen()
{
    qel::parentDeclaredMembers (*this);
    size.setParent (this);
    lightBooster.setValue (2.0, false);
    lightComplexity.setValue (5, false);
    setClassByName (size, "Size2d(PositiveMeters)");
    size.setSize (1.0, 1.0, false);

    // The plane is made once here, at the same 1 by 1 m as the screen; later sizes reach it
    // through postUpdate. If the class or the object is not available, the screen has no generator
    // from here and renderStageHelpers draws nothing.
    if (auto* generatorClass = qel::classOf<PlaneNodeGenerator>())
        if (auto* plane = qel::dynamicCast<PlaneNodeGenerator> (generatorClass->createObject (nullptr)))
        {
            if (auto* planeGeometry = qel::dynamicCast<PlaneGeometry> (plane->getGeometryObject()))
                planeGeometry->precision.setPrecision (3, 3, false);
            plane->size.setSize (1.0, 1.0, false);
            setGeometryGenerator (plane);
        }
}

PlaneBasedLedScreen::~PlaneBasedLedScreen()
{
    if (light != nullptr)
        light->releaseReference();
    setGeometryGenerator (nullptr);
    attenuation.set (nullptr, false);
}

void PlaneBasedLedScreen::postUpdate (FrameInformation& frame)
{
    // Copies the size only when it differs, because this setter notifies and would otherwise
    // report a change on every update. A generator that is not a plane is left alone.
    if (auto* plane = qel::dynamicCast<PlaneNodeGenerator> (getGeometryGenerator()))
        if (plane->size.getWidth() != size.getWidth() || plane->size.getHeight() != size.getHeight())
            plane->size.setSize (size.getWidth(), size.getHeight());
    StandardLedScreen::postUpdate (frame);
}

glm::vec2 PlaneBasedLedScreen::getSize() const
{
    return { (float) size.getWidth(), (float) size.getHeight() };
}

// A screen of zero height counts as square, which avoids the division by zero.
float PlaneBasedLedScreen::getAspectRatio() const
{
    const auto s = getSize();
    return s.y == 0.0f ? 1.0f : s.x / s.y;
}

// Sets up a rectangular light that covers the screen and shines with the given texture. The light
// is created once, owned by the screen and filled in anew on each call. Null comes back when there
// is no light class or no attenuation function.
LightShader* PlaneBasedLedScreen::getLightShader (Texture* texture)
{
    if (! lightLookedUp)
    {
        // Set before the search, so that a failed lookup is not repeated on every call.
        lightLookedUp = true;
        if (auto* cls = qel::findClassByName ("RectangularLightShader"))
            if ((light = qel::dynamicCast<LightShader> (cls->createObject (nullptr))) != nullptr)
                light->addReference();
    }
    auto* function = attenuation.get();
    if (light == nullptr || function == nullptr)
        return nullptr;

    const auto s = getSize();
    // Maps the light's x and y onto the screen's x and z and moves the corner origin to the
    // centre. For a 2 by 1 m screen, (0, 0, 0) goes to (-1, 0, -0.5) and (2, 1, 0) to (1, 0, 0.5).
    const glm::mat4 toScreen (glm::vec4 (1, 0, 0, 0), glm::vec4 (0, 0, 1, 0), glm::vec4 (0, 1, 0, 0), glm::vec4 (-s.x * 0.5f, 0, -s.y * 0.5f, 1));
    const glm::mat4 lightWorld = worldMatrix.getMatrix() * toScreen;
    setMatrix (light->findVariable ("lightWorldMatrix"), lightWorld);
    setMatrix (light->findVariable ("inverseLightWorldMatrix"), glm::inverse (lightWorld));
    if (auto* shadow = light->findVariable ("shadowParameters"))
        setNumber (shadow->findVariable ("intensity"), 1.0);
    setPointer (light->findVariable ("attenuation"), function);
    double lower = 0.0, upper = 0.0;
    // The light reaches as far as the falloff function is defined. Without bounds the radius keeps
    // its previous value.
    if (function->getDefinitionBounds (lower, upper))
        setNumber (light->findVariable ("influenceRadius"), upper);
    auto& angles = luminosityParameters;
    // Passed as centre and half width, not as begin and end: the default of -30 to 30 degrees
    // becomes 0 and pi / 6.
    setVector2 (light->findVariable ("horizontalViewingAngle"), (float) angles.horizontalViewingAngle.getCenter(), (float) (angles.horizontalViewingAngle.getSize() * 0.5));
    setVector2 (light->findVariable ("verticalViewingAngle"), (float) angles.verticalViewingAngle.getCenter(), (float) (angles.verticalViewingAngle.getSize() * 0.5));
    const int complexity = lightComplexity.getValue();
    setNumber (light->findVariable ("areaNumSamples"), complexity);
    // Noise grows with the sample count and levels off: 1 sample gives 0, the default 5 gives
    // 0.04, and from 11 on it stays at 0.1.
    setNumber (light->findVariable ("areaNoise"), std::clamp (std::min ((complexity - 1) / 100.0, 0.1), 0.0, 1.0));
    setVector2 (light->findVariable ("size"), s.x, s.y);
    setPointer (light->findVariable ("texture"), texture);
    setNumber (light->findVariable ("side"), 0.0);
    return light;
}

//==============================================================================
void PlanarLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlanarLedScreen::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=10.0, height=10.0,linked=True}" } });
    c.variable (&PlanarLedScreen::size, "Size2d(PositiveMeters)", "size", { { "default", "{width=1.0, height=1.0}" } });
}

PlanarLedScreen::PlanarLedScreen()
{
    qel::parentDeclaredMembers (*this);
    locator.setParent (this);
    setClassByName (pitch, "Size2d(PositiveMillimeters)");
    pitch.setSize (10.0, 10.0, false);
    pitch.linked.setValue (true, false);
}

// Keeps size = pitch * resolution. Editing the size adjusts the pitch, while editing the pitch or
// the resolution adjusts the size. An axis with zero resolution keeps its old value.
void PlanarLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    if (! hasFlag (flagVisited))
    {
        const auto r = getResolution();
        if (child == &size && ! size.hasFlag (flagVisited))
        {
            qel::ScopedVisitedFlag guard (*this);
            // Metres to millimetres per LED: 2 m over 100 LEDs gives a pitch of 20.
            const double w = r.x != 0.0f ? size.getWidth() * 1000.0 / r.x : pitch.getWidth();
            const double h = r.y != 0.0f ? size.getHeight() * 1000.0 / r.y : pitch.getHeight();
            pitch.setSize (w, h);
        }
        else if (child == &pitch || child == &resolution)
        {
            qel::ScopedVisitedFlag guard (*this);
            // The size is flagged too, so that its own change is not taken for a user's edit and
            // turned back into a pitch.
            qel::ScopedVisitedFlag sizeGuard (size);
            const double w = r.x != 0.0f && pitch.getWidth() != 0.0 ? pitch.getWidth() / 1000.0 * r.x : size.getWidth();
            const double h = r.y != 0.0f && pitch.getHeight() != 0.0 ? pitch.getHeight() / 1000.0 * r.y : size.getHeight();
            size.setSize (w, h);
        }
    }
    PlaneBasedLedScreen::childChanged (child, origin);
}

PixelLocator* PlanarLedScreen::updatePixelLayout()
{
    const auto s = getSize();
    const auto r = getResolution();
    locator.sizeInMeters.setValue (s.x, s.y, false);
    locator.resolution.setValue ((int) r.x, (int) r.y, false);
    return &locator;
}

//==============================================================================
void StripLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StripLedScreen::orientation, "Orientation", "orientation", { { "default", "\"vertical\"" } });
    c.variable (&StripLedScreen::numLeds, "PositiveInteger", "numLeds", { { "default", "100" } });
    c.variable (&StripLedScreen::length, "PositiveMeters", "length", { { "default", "1.0" } });
    c.variable (&StripLedScreen::pitch, "PositiveMillimeters", "pitch", { { "default", "10.0" } });
    c.variable (&StripLedScreen::ledDiameter, "PositiveMillimeters", "ledDiameter", { { "default", "10.0" } });
}

StripLedScreen::StripLedScreen()
{
    qel::parentDeclaredMembers (*this);
    locator.setParent (this);
    numLeds.setValue (100, false);
    length.setValue (1.0, false);
    pitch.setValue (10.0, false);
    ledDiameter.setValue (10.0, false);
}

// Keeps length = pitch * count: 100 LEDs at 10 mm make 1 m. Editing the count or pitch sets the
// length, editing the length sets the count.
void StripLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    if (! hasFlag (flagVisited))
    {
        if (child == &numLeds || child == &pitch)
        {
            qel::ScopedVisitedFlag guard (*this);
            length.setValue (pitch.getValue() * 0.001 * numLeds.getValue());
        }
        else if (child == &length && pitch.getValue() != 0.0)
        {
            // A zero pitch keeps the count: the division has no result.
            qel::ScopedVisitedFlag guard (*this);
            // Only whole LEDs count: 1.005 m at 10 mm gives 100. The entered length stays as it
            // is, while postUpdate draws the strip from pitch and count.
            numLeds.setValue ((int) std::trunc (length.getValue() / (pitch.getValue() * 0.001)));
        }
    }
    PlaneBasedLedScreen::childChanged (child, origin);
}

// A strip is one LED wide, so its resolution follows from the count and orientation, not from the
// content resolution that checkValidity compares it with.
glm::vec2 StripLedScreen::getResolution() const
{
    const auto n = (float) numLeds.getValue();
    return orientation.getValue() == qel::Orientation::horizontal ? glm::vec2 (n, 1.0f) : glm::vec2 (1.0f, n);
}

// Derives the size from the strip's own settings: 100 vertical LEDs of 10 mm at a 10 mm pitch give
// 0.01 by 1 m. It has to run before the base call, which copies the size to the plane in the same
// update.
void StripLedScreen::postUpdate (FrameInformation& frame)
{
    const float l = (float) (pitch.getValue() * 0.001 * numLeds.getValue());
    const float d = (float) (ledDiameter.getValue() * 0.001);
    if (orientation.getValue() == qel::Orientation::horizontal)
        size.setSize (l, d, false);
    else
        size.setSize (d, l, false);
    PlaneBasedLedScreen::postUpdate (frame);
}

bool StripLedScreen::checkValidity (qel::SuccessStatus& result)
{
    if (! LedScreen::checkValidity (result))
        return false;
    const auto content = resolution.getSize();
    const auto leds = glm::ivec2 (getResolution());
    // A vertical strip of 100 LEDs expects content of 1 by 100 pixels. A mismatch is only a
    // warning, yet the result is still false.
    if (content.x != leds.x || content.y != leds.y)
    {
        result.setWarning ("Content resolution (" + juce::String (content.x) + "x" + juce::String (content.y) + ") does not match led resolution (" + juce::String (leds.x) + "x" + juce::String (leds.y) + ")");
        return false;
    }
    return true;
}

PixelLocator* StripLedScreen::updatePixelLayout()
{
    const auto r = getResolution();
    // Uses the size as postUpdate last left it, so a changed pitch or count shows up here after
    // the next update.
    locator.sizeInMeters.setValue (size.getWidth(), size.getHeight(), false);
    locator.resolution.setValue ((int) r.x, (int) r.y, false);
    return &locator;
}

double StripLedScreen::getLedDiameter()
{
    return ledDiameter.getValue() / 1000.0;
}

//==============================================================================
void TilesLedScreen::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TilesLedScreen::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=20.0, height=20.0}" } });
    c.variable (&TilesLedScreen::tileResolution, "PixelSize", "tileResolution", { { "default", "{width=32,height=32}" } });
    c.variable (&TilesLedScreen::margin, "Size2d(PositiveMillimeters)", "margin", { { "default", "{width=20.0, height=20.0}" } });
    c.variable (&TilesLedScreen::size, "Size2d(PositiveMeters)", "size");
}

TilesLedScreen::TilesLedScreen()
{
    qel::parentDeclaredMembers (*this);
    locator.setParent (this);
    for (auto* s : { &pitch, &margin })
    {
        setClassByName (*s, "Size2d(PositiveMillimeters)");
        s->setSize (20.0, 20.0, false);
    }
    qel::PixelSize (32, 32).copyTo (tileResolution);
}

// Computes the size from whole tiles plus the margins between them, with none at the outer edge.
// At the defaults a tile is 32 * 0.02 = 0.64 m wide; 100 pixels need (100 + 31) / 32 = 4 tiles, so
// the width is 4 * 0.64 + 3 * 0.02 = 2.62 m.
void TilesLedScreen::updateSize()
{
    const auto r = glm::ivec2 (getResolution());
    const int tw = tileResolution.getWidth(), th = tileResolution.getHeight();
    const double pw = pitch.getWidth() / 1000.0, ph = pitch.getHeight() / 1000.0;
    const double mw = margin.getWidth() / 1000.0, mh = margin.getHeight() / 1000.0;
    if (tw != 0 && th != 0 && pw != 0.0 && ph != 0.0)
    {
        // Tiles needed to cover the content, rounded up.
        const int nx = (r.x + tw - 1) / tw, ny = (r.y + th - 1) / th;
        size.setSize (tw * pw * nx + (nx - 1) * mw, (ny - 1) * mh + ny * th * ph);
    }
    else
        size.setSize (0.0, 0.0);
}

void TilesLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    if (! hasFlag (flagVisited) && (child == &pitch || child == &tileResolution || child == &margin || child == &resolution))
    {
        qel::ScopedVisitedFlag guard (*this);
        updateSize();
    }
    PlaneBasedLedScreen::childChanged (child, origin);
}

bool TilesLedScreen::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The size is derived, and a value typed in would be overwritten by the next updateSize.
    if (variable == &size)
        return false;
    return PlaneBasedLedScreen::isVariableEditable (variable, declarator);
}

bool TilesLedScreen::checkValidity (qel::SuccessStatus& result)
{
    // The same zero cases that updateSize turns into an empty screen are reported here as errors,
    // ahead of the general checks.
    if (tileResolution.getWidth() == 0 || tileResolution.getHeight() == 0)
    {
        result.setError ("Empty tile resolution");
        return false;
    }
    if (pitch.getWidth() == 0.0 || pitch.getHeight() == 0.0)
    {
        result.setError ("Empty pitch");
        return false;
    }
    return LedScreen::checkValidity (result);
}

PixelLocator* TilesLedScreen::updatePixelLayout()
{
    const auto r = glm::ivec2 (getResolution());
    const int tw = tileResolution.getWidth(), th = tileResolution.getHeight();
    locator.totalResolution.setValue (r.x, r.y, false);
    locator.tileResolution.setValue (tw, th, false);
    // The size of the LED area of one tile, without its margin, which is passed separately. The
    // total size below includes the margins.
    locator.tileSize.setValue (pitch.getWidth() / 1000.0 * tw, pitch.getHeight() / 1000.0 * th, false);
    locator.marginSize.setValue (margin.getWidth() / 1000.0, margin.getHeight() / 1000.0, false);
    locator.totalSize.setValue (size.getWidth(), size.getHeight(), false);
    return &locator;
}

// Taken from the pitch, because the base would divide a size that includes margins: 2.62 m over
// 100 pixels gives about 0.026 instead of 0.02.
double TilesLedScreen::getLedDiameter()
{
    return std::min (pitch.getWidth(), pitch.getHeight()) / 1000.0;
}

} // namespace vimor
