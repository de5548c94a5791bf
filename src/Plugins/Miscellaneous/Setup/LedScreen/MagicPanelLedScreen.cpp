// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/MagicPanelLedScreen.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"

#include <cmath>
#include <vector>

namespace vimor
{
namespace
{
// Draws a wall of LED panels that pan and tilt separately, steered by two pictures with one pixel
// per panel. renderStageHelpers checks counts and sources, loads the vertex modifier with measures
// and textures, and has renderPanels draw the panels as instanced planes in several passes,
// followed on request by one cone per LED. The passes share the modifier and the LED texture and
// change them as they go, so their order matters; the texture pointers are cleared after the draw.
// A failed check leaves its text in statusText, which checkValidity reports.
constexpr double degrees = 3.14159265358979323846 / 180.0;
// The limit is 16,777,216 LEDs for the whole wall. With panels of 6 by 6 LEDs, 36 each, that
// allows 466,033 panels. For panels that have pixels it also keeps the cone instance count of
// renderPanels within an int.
constexpr std::int64_t maxLedInstances = std::int64_t (1) << 24;

// Gives a size the unit class that its declaration names. When no class of that name is
// registered, the object keeps the class it has.
void setSizeClass (qel::Object& object, const char* name)
{
    if (auto* cls = qel::findClassByName (name))
        object.setClass (cls);
}

/** The first sampler found down a chain of decorators; null when the chain has none. */
Sampler2dTexture* findSampler (Texture* texture)
{
    for (Texture* t = texture; t != nullptr;)
    {
        // The sampler test comes before the step down, so the topmost sampler wins. A texture that
        // is neither sampler nor decorator ends the walk with null.
        if (auto* sampler = qel::dynamicCast<Sampler2dTexture> (t))
            return sampler;
        auto* decorator = qel::dynamicCast<DecoratorTexture> (t);
        t = decorator != nullptr ? decorator->texture.get() : nullptr;
    }
    return nullptr;
}

/** Sets ignoreGamma on the samplers under the pan and tilt pictures and puts back the previous
    values when it goes, whichever way the render ends. */
class RawSamplers
{
public:
    void add (Texture* texture)
    {
        auto* sampler = findSampler (texture);
        if (sampler == nullptr)
            return;
        // Pan and tilt may lead to the same sampler. It is then recorded once, so the list holds
        // the value from before the first change and not the true written here.
        for (const auto& saved : changed)
            if (saved.first == sampler)
                return;
        changed.emplace_back (sampler, sampler->ignoreGamma.getValue());
        sampler->ignoreGamma.setValue (true, false);
    }

    // The samplers are held by plain pointer, so they have to outlive this object.
    ~RawSamplers()
    {
        for (auto it = changed.rbegin(); it != changed.rend(); ++it)
            it->first->ignoreGamma.setValue (it->second, false);
    }

private:
    std::vector<std::pair<Sampler2dTexture*, bool>> changed;
};

/** The gamma the content map holding area renders with; 1 when unknown. */
double contentMapGamma (ContentArea& area, juce::String& mapName)
{
    auto* map = qel::dynamicCast<ContentMap> (area.findParentOfClass (qel::classOf<ContentMap>()));
    // Without a map the name is left untouched. A map that has no rendering parameters fills in
    // the name but still counts as gamma 1, so an unknown gamma raises no warning in
    // checkValidity.
    if (map == nullptr)
        return 1.0;
    mapName = map->getFriendlyName();
    auto* parameters = map->rasterizer.getRenderingParameters();
    return parameters != nullptr ? parameters->gammaValue.getValue() : 1.0;
}

// The value is in radians; callers multiply by degrees first, so -540 degrees arrives as about
// -9.425.
void setAngle (qel::Angle& angle, double value)
{
    angle.setValue (value, false);
}
} // namespace

//==============================================================================
void MagicPanelUvMode::addValues (qel::EnumerationClass& cls)
{
    // The declaration of uvMode gives its default as the text "full", so this name and that
    // default have to change together.
    cls.addValue ("full", full);
    cls.addValue ("withMargins", withMargins);
    cls.addValue ("projected", projected);
}

//==============================================================================
bool ControlSourceStageElement::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The null test keeps a null variable from matching a lookup that finds no placement and gives
    // null as well.
    if (variable != nullptr && variable == getVariableByName ("placement"))
        return false;
    return StageDisplay::isVariableVisible (variable, declarator);
}

//==============================================================================
void MagicPanelVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    using M = MagicPanelVertexModifier;
    c.variable (&M::panTexture, "WeakPointer(Texture)", "panTexture");
    c.variable (&M::tiltTexture, "WeakPointer(Texture)", "tiltTexture");
    c.variable (&M::colorTexture, "WeakPointer(Texture)", "colorTexture");
    c.variable (&M::panelSize, "Vector2d", "panelSize");
    c.variable (&M::marginSize, "Vector2d", "marginSize");
    c.variable (&M::numPanels, "IVector2d", "numPanels");
    c.variable (&M::normalOffset, "Real", "normalOffset");
    c.variable (&M::panelResolution, "IVector2d", "panelResolution");
    c.variable (&M::perLedInstances, "Boolean", "perLedInstances");
    c.variable (&M::uvMode, "MagicPanelUvMode", "uvMode", { { "default", "\"full\"" } });
    c.variable (&M::panScale, "Angle", "panScale", { { "default", "\"-540 deg\"" }, { "advanced", "True" } });
    c.variable (&M::panOffset, "Angle", "panOffset", { { "default", "\"180 deg\"" }, { "advanced", "True" } });
    c.variable (&M::tiltScale, "Angle", "tiltScale", { { "default", "\"270 deg\"" }, { "advanced", "True" } });
    c.variable (&M::tiltOffset, "Angle", "tiltOffset", { { "default", "\"135 deg\"" }, { "advanced", "True" } });
    c.variable (&M::panelInvertX, "Boolean", "panelInvertX", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&M::panelInvertY, "Boolean", "panelInvertY", { { "advanced", "True" } });
}

MagicPanelVertexModifier::MagicPanelVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // These starting values repeat the default attributes given in declareVariables, with the
    // angles in radians. A change to one has to be made in the other too.
    numPanels.setValue (1, 1, false);
    setAngle (panScale, -540.0 * degrees);
    setAngle (panOffset, 180.0 * degrees);
    setAngle (tiltScale, 270.0 * degrees);
    setAngle (tiltOffset, 135.0 * degrees);
    panelInvertX.setValue (true, false);
}

//==============================================================================
void MagicPanelLedScreenPixelLocator::declareVariables (qel::DeclarationContext& c)
{
    using L = MagicPanelLedScreenPixelLocator;
    // updatePixelLayout fills these in, so they are as recent as its last call. The vertex
    // modifier holds a second copy of the same measures, written separately by renderStageHelpers.
    c.variable (&L::panelSize, "Vector2d", "panelSize");
    c.variable (&L::marginSize, "Vector2d", "marginSize");
    c.variable (&L::panelResolution, "IVector2d", "panelResolution");
    c.variable (&L::numPanels, "IVector2d", "numPanels");
}

MagicPanelLedScreenPixelLocator::MagicPanelLedScreenPixelLocator() : PixelLocator (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void ConeGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ConeGeometry::height, "PositiveMeters", "height", { { "default", "1.0" } });
    c.variable (&ConeGeometry::baseRadius, "PositiveMeters", "baseRadius", { { "default", "1.0" } });
    c.variable (&ConeGeometry::radius, "PositiveMeters", "radius", { { "default", "1.0" } });
    c.variable (&ConeGeometry::precision, "PositiveInteger", "precision", { { "default", "5" }, { "minimum", "3" } });
}

ConeGeometry::ConeGeometry() : ParametricGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    height.setValue (1.0, false);
    baseRadius.setValue (1.0, false);
    radius.setValue (1.0, false);
    precision.setValue (5, false);
}

void ConeGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    // These four values shape the mesh, so a change to one makes the generated vertices or indices
    // stale. renderPanels sets the radii with a false second argument and calls invalidate itself.
    if (child == &height || child == &baseRadius || child == &radius || child == &precision)
        invalidate();
}

void ConeGeometry::generateVertices()
{
    // A precision loaded below the minimum still makes a closed cone.
    const int p = std::max (3, (int) precision.getValue());
    const float h = (float) height.getValue(), b = (float) baseRadius.getValue(), a = (float) radius.getValue();
    // generatePrimitives relies on this vertex order: 0 is the centre at y = 0, 1 the centre at y
    // = -h, then come the ring at y = 0 and the ring at y = -h with p + 1 vertices each. For p = 5
    // the rings take 2 to 7 and 8 to 13, 14 vertices in all.
    addVertex ({ 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f }, { 0.0f, 0.0f });
    addVertex ({ 0.0f, -h, 0.0f }, { 0.0f, -1.0f, 0.0f }, { 1.0f, 1.0f });
    for (const auto& [r, y, uv] : { std::tuple { b, 0.0f, 0.0f }, std::tuple { a, -h, 1.0f } })
        for (int i = 0; i <= p; ++i)
        {
            const float t = (float) i * 6.2831855f / (float) p;
            addVertex ({ r * std::cos (t), y, r * std::sin (t) }, { std::cos (t), 0.0f, std::sin (t) }, { uv, uv });
        }
}

void ConeGeometry::generatePrimitives()
{
    const auto p = (std::uint32_t) std::max (3, (int) precision.getValue());
    // Each fan takes its centre and p + 1 ring vertices, and the restart between them takes one
    // more index. For p = 5 that is 7 + 1 + 7 = 15, the announced count.
    addPrimitive ("Caps", graphics::PrimitiveType::triangleFan, 2 * (p + 2) + 1);
    addIndex (0);
    for (std::uint32_t i = 2; i <= p + 2; ++i)
        addIndex (i);
    restartPrimitive();
    addIndex (1);
    // The second ring walk runs backwards so that both caps have the same winding when seen from
    // outside. With equal directions, the back face culling of renderPanels would treat the two
    // caps differently.
    for (std::uint32_t i = p + 2; i >= 2; --i)
        addIndex (i);
    addPrimitive ("Caps", graphics::PrimitiveType::triangleStrip, 2 * (p + 1));
    for (std::uint32_t i = 2; i <= p + 2; ++i)
    {
        // Adding p + 1 leads from a vertex of the first ring to the one below it in the second.
        // For p = 5 the pairs run from 2, 8 to 7, 13: 12 indices, which make five quads.
        addIndex (i);
        addIndex (i + p + 1);
    }
}

//==============================================================================
void MagicPanelLedScreen::declareVariables (qel::DeclarationContext& c)
{
    using S = MagicPanelLedScreen;
    const qel::AttributeText inTree { "displayInElementTree", "True" };
    c.variable (&S::panSource, "ControlSourceStageElement", "panSource", { inTree });
    c.variable (&S::tiltSource, "ControlSourceStageElement", "tiltSource", { inTree });
    c.variable (&S::whiteSource, "ControlSourceStageElement", "whiteSource", { inTree });
    c.variable (&S::panelResolution, "PixelSize", "panelResolution", { { "default", "{width=6,height=6}" } });
    c.variable (&S::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=60.0, height=60.0}" } });
    c.variable (&S::numPanels, "IVector2d", "numPanels", { { "default", "{x = 1, y = 1}" }, { "minimum", "1" } });
    c.variable (&S::margin, "Size2d(PositiveMillimeters)", "margin", { { "default", "{width=300.0, height=300.0}" } });
    c.variable (&S::fakeVolumetric, "Boolean", "fakeVolumetric");
    c.variable (&S::volumetricSize, "PositiveMeters", "volumetricSize", { { "default", "1.0" } });
    c.variable (&S::volumetricPrecision, "PositiveInteger", "volumetricPrecision", { { "default", "5" }, { "minimum", "3" } });
    c.variable (&S::panScale, "Angle", "panScale", { { "default", "\"-540 deg\"" }, { "advanced", "True" } });
    c.variable (&S::panOffset, "Angle", "panOffset", { { "default", "\"180 deg\"" }, { "advanced", "True" } });
    c.variable (&S::tiltScale, "Angle", "tiltScale", { { "default", "\"270 deg\"" }, { "advanced", "True" } });
    c.variable (&S::tiltOffset, "Angle", "tiltOffset", { { "default", "\"135 deg\"" }, { "advanced", "True" } });
    c.variable (&S::panelInvertX, "Boolean", "panelInvertX", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&S::panelInvertY, "Boolean", "panelInvertY", { { "advanced", "True" } });
}

MagicPanelLedScreen::MagicPanelLedScreen()
{
    plane.precision.setPrecision (1, 1, false);
    qel::parentDeclaredMembers (*this);
    // These helpers are not declared variables, so parentDeclaredMembers does not reach them and
    // they get their parent by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &plane, &cone, &modifier, &locator, &volumetricShader })
        member->setParent (this);
    qel::PixelSize (6, 6).copyTo (panelResolution);
    setSizeClass (pitch, "Size2d(PositiveMillimeters)");
    pitch.setSize (60.0, 60.0, false);
    setSizeClass (margin, "Size2d(PositiveMillimeters)");
    margin.setSize (300.0, 300.0, false);
    numPanels.setValue (1, 1, false);
    // The cone's own height and precision start at the same 1 and 5, so both sides agree before
    // childChanged has passed on a change.
    volumetricSize.setValue (1.0, false);
    volumetricPrecision.setValue (5, false);
    setAngle (panScale, -540.0 * degrees);
    setAngle (panOffset, 180.0 * degrees);
    setAngle (tiltScale, 270.0 * degrees);
    setAngle (tiltOffset, 135.0 * degrees);
    panelInvertX.setValue (true, false);
}

MagicPanelLedScreen::~MagicPanelLedScreen()
{
    // The reference was taken when renderPanels created the texture; a screen that was never drawn
    // has none to give back.
    if (ledTexture != nullptr)
        ledTexture->releaseReference();
}

glm::dvec2 MagicPanelLedScreen::getPanelSize() const
{
    // The pitch is in millimetres and the result in metres: 6 LEDs at 60 mm give 0.36 m.
    return { pitch.getWidth() * 0.001 * panelResolution.getWidth(), pitch.getHeight() * 0.001 * panelResolution.getHeight() };
}

glm::dvec2 MagicPanelLedScreen::getMarginSize() const
{
    return { margin.getWidth() * 0.001, margin.getHeight() * 0.001 };
}

glm::dvec2 MagicPanelLedScreen::getScreenSize() const
{
    const glm::dvec2 n (numPanels.getVector().x, numPanels.getVector().y);
    // There is one gap fewer than there are panels, and the maximum keeps a count of 0 from giving
    // a negative gap. Three panels of 0.36 m with margins of 0.3 m span 3 * 0.36 + 2 * 0.3 = 1.68
    // m.
    return n * getPanelSize() + glm::max (n - 1.0, glm::dvec2 (0.0)) * getMarginSize();
}

glm::dvec2 MagicPanelLedScreen::getPanelCenter (int column, int row) const
{
    const glm::dvec2 cell (column, row);
    // The wall is centred on the origin, and a panel is shifted by the margins that come before
    // it. In a row of three panels of 0.36 m with margins of 0.3 m, the centres lie at -0.66, 0
    // and 0.66 m.
    return (cell + 0.5) * getPanelSize() - getScreenSize() * 0.5 + cell * getMarginSize();
}

void MagicPanelLedScreen::childChanged (qel::Object* child, qel::Object* origin)
{
    // The cone keeps its own copies of these two values, so a change is passed on before the base
    // class handles it. Its radii depend on the pitch instead and are set in renderPanels.
    if (child == &volumetricSize)
        cone.height.setValue (volumetricSize.getValue());
    else if (child == &volumetricPrecision)
        cone.precision.setValue (volumetricPrecision.getValue());
    LedScreen::childChanged (child, origin);
}

bool MagicPanelLedScreen::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &volumetricSize || variable == &volumetricPrecision)
    {
        // The dependency is declared whichever way the answer goes, because the answer follows
        // fakeVolumetric in both directions.
        declarator.declareDependency (const_cast<qel::Boolean*> (&fakeVolumetric));
        return fakeVolumetric.getValue();
    }
    return LedScreen::isVariableEditable (variable, declarator);
}

bool MagicPanelLedScreen::checkValidity (qel::SuccessStatus& result)
{
    if (! LedScreen::checkValidity (result))
        return false;
    if (panelResolution.getWidth() == 0 || panelResolution.getHeight() == 0)
    {
        result.setError ("Empty tile resolution");
        return false;
    }
    if (pitch.getWidth() == 0.0 || pitch.getHeight() == 0.0)
    {
        result.setError ("Empty pitch");
        return false;
    }
    // This text was written while drawing, so it tells what the last call of renderStageHelpers
    // found, not the state of the sources now.
    if (statusText.isNotEmpty())
    {
        result.setError (statusText);
        return false;
    }
    for (auto [source, label] : { std::pair { &panSource, "Pan" }, std::pair { &tiltSource, "Tilt" } })
        if (auto* area = source->getSourceArea())
        {
            juce::String mapName;
            // Pan and tilt pictures carry control values, which a gamma curve would shift. The
            // exact comparison works for an unknown gamma because contentMapGamma then returns 1.0
            // itself. Pan is tested first, so with two unsuitable maps the tilt map is named once
            // pan is in order.
            if (contentMapGamma (*area, mapName) != 1.0)
            {
                result.setWarning (juce::String (label) + " content map (" + mapName + ") should be in linear");
                return false;
            }
        }
    return true;
}

bool MagicPanelLedScreen::preload()
{
    if (auto* context = getGraphicsContext())
    {
        plane.update (*context);
        cone.update (*context);
    }
    LedScreen::preload();
    return true;
}

void MagicPanelLedScreen::unload()
{
    // The cone is released even when fakeVolumetric is off, because preload prepares it regardless
    // of that setting.
    if (auto* context = getGraphicsContext())
    {
        plane.releaseGpuResources (*context);
        cone.releaseGpuResources (*context);
    }
    LedScreen::unload();
}

PixelLocator* MagicPanelLedScreen::updatePixelLayout()
{
    const auto marginSize = getMarginSize(), panelSize = getPanelSize();
    locator.marginSize.setValue (marginSize.x, marginSize.y, false);
    locator.panelSize.setValue (panelSize.x, panelSize.y, false);
    locator.numPanels.setValue (numPanels.getVector().x, numPanels.getVector().y, false);
    locator.panelResolution.setValue (panelResolution.getWidth(), panelResolution.getHeight(), false);
    // The locator is a member that is refilled in place, so the pointer stays the same between
    // calls and belongs to the screen.
    return &locator;
}

bool MagicPanelLedScreen::checkSources (Texture* pan, Texture* tilt)
{
    auto* panArea = panSource.getSourceArea();
    auto* tiltArea = tiltSource.getSourceArea();
    // A source can have an area but no texture, or the reverse, so both are tested before the
    // resolutions are read.
    if (pan == nullptr || tilt == nullptr || panArea == nullptr || tiltArea == nullptr)
    {
        statusText = "No Pan/Tilt source !!";
        return false;
    }
    const int nx = numPanels.getVector().x, ny = numPanels.getVector().y;
    for (auto [area, label] : { std::pair { panArea, "Pan" }, std::pair { tiltArea, "Tilt" } })
    {
        const auto resolution = glm::ivec2 (area->getResolution());
        // One pixel steers one panel, so the match has to be exact: a wall of 4 by 2 panels
        // accepts a 4x2 source and refuses 8x2. The first mismatch ends the check, with pan before
        // tilt.
        if (resolution.x != nx || resolution.y != ny)
        {
            statusText = juce::String ("Invalid ") + label + " source resolution (excepted " + juce::String (nx) + "x" + juce::String (ny) + " got " + juce::String (resolution.x) + "x" + juce::String (resolution.y) + ") !";
            return false;
        }
    }
    return true;
}

void MagicPanelLedScreen::renderStageHelpers (GraphicsRenderer& renderer, const StageRenderingParameters& parameters)
{
    // Clearing comes before the checks, so an error whose cause is gone does not survive the next
    // draw.
    statusText.clear();
    if (parameters.flatPass)
        return;
    const std::int64_t nx = numPanels.getVector().x, ny = numPanels.getVector().y;
    // The counts are widened to 64 bits so that a product too large for an int is still compared
    // correctly with the limit.
    if (nx < 1 || ny < 1 || (std::int64_t) panelResolution.getWidth() * panelResolution.getHeight() * nx * ny > maxLedInstances)
    {
        statusText = "Invalid panel count";
        return;
    }
    auto* cache = parameters.contentCache;
    // Without a content cache the three textures are null, and checkSources then reports the
    // missing sources. White is optional: a null there merely drops its passes.
    Texture* pan = cache != nullptr ? panSource.getSourceTexture (*cache, false) : nullptr;
    Texture* tilt = cache != nullptr ? tiltSource.getSourceTexture (*cache, false) : nullptr;
    Texture* white = cache != nullptr ? whiteSource.getSourceTexture (*cache, false) : nullptr;
    if (! checkSources (pan, tilt))
        return;

    // This has to live until the function ends, because its destructor gives the samplers their
    // gamma back and the panels must be drawn before that. White is not added, as it is shown as
    // light and not read as an angle.
    RawSamplers raw;
    raw.add (pan);
    raw.add (tilt);
    auto* content = getDisplayedTexture (cache);

    const auto panelSize = getPanelSize(), marginSize = getMarginSize();
    modifier.panelSize.setValue (panelSize.x, panelSize.y, false);
    modifier.marginSize.setValue (marginSize.x, marginSize.y, false);
    modifier.panTexture.set (pan, false);
    modifier.tiltTexture.set (tilt, false);
    modifier.colorTexture.set (content, false);
    modifier.numPanels.setValue ((int) nx, (int) ny, false);
    modifier.panelResolution.setValue (panelResolution.getWidth(), panelResolution.getHeight(), false);
    for (auto [from, to] : { std::pair { &panScale, &modifier.panScale }, std::pair { &panOffset, &modifier.panOffset }, std::pair { &tiltScale, &modifier.tiltScale },
                             std::pair { &tiltOffset, &modifier.tiltOffset } })
        to->setValue (from->getValue(), false);
    modifier.panelInvertX.setValue (panelInvertX.getValue(), false);
    modifier.panelInvertY.setValue (panelInvertY.getValue(), false);

    renderer.pushModelMatrix (worldMatrix.getMatrix());
    renderer.pushBlendingMode (BlendingMode::normal);
    renderer.pushDepthState (true, true);
    renderer.pushVertexModifier (&modifier);
    // A helper pass still checks the sources and sets up the modifier, but draws no panels.
    if (! parameters.helperPass)
        renderPanels (renderer, parameters, content, white);
    renderer.popVertexModifier();
    renderer.popDepthState();
    renderer.popBlendingMode();
    renderer.popModelMatrix();
    // The pictures were set for this draw alone, so the modifier lets go of them. renderPanels may
    // have replaced colorTexture in the meantime, which makes no difference here.
    modifier.panTexture.set (nullptr, false);
    modifier.tiltTexture.set (nullptr, false);
    modifier.colorTexture.set (nullptr, false);
    if (ledTexture != nullptr)
        ledTexture->texture.set (nullptr, false);
}

void MagicPanelLedScreen::renderPanels (GraphicsRenderer& renderer, const StageRenderingParameters& parameters, Texture* content, Texture* white)
{
    auto* resources = renderer.getStandardResources();
    auto* context = renderer.getGraphicsContext();
    if (resources == nullptr)
        return;
    const auto cull = [context] (graphics::CullingMode::Value mode) {
        if (context != nullptr)
            context->setCullingMode (mode);
    };
    const int nx = numPanels.getVector().x, ny = numPanels.getVector().y;
    const int rx = panelResolution.getWidth(), ry = panelResolution.getHeight();
    const int panels = nx * ny;
    const double pw = pitch.getWidth() * 0.001, ph = pitch.getHeight() * 0.001;
    const auto screenSize = getScreenSize();

    // The texture is created at the first draw and kept, with a reference that the destructor
    // gives back. If the class is missing or the creation fails, nothing is drawn and the next
    // draw tries again.
    if (ledTexture == nullptr)
    {
        auto* cls = qel::classOf<StandardLedTexture>();
        if (cls == nullptr || (ledTexture = qel::dynamicCast<LedTexture> (cls->createObject (nullptr))) == nullptr)
            return;
        ledTexture->addReference();
    }
    auto& led = *ledTexture;
    led.texture.set (content, false);
    led.pixelLocator.set (updatePixelLayout(), false);
    led.screenResolution.setValue (rx * nx, ny * ry, false);
    led.pitch.setValue (pw, ph, false);
    led.offset.setValue (0.0, 0.0, false);
    led.size.setValue (screenSize.x, screenSize.y, false);
    led.intensity.setValue (1.0, false);
    led.transparency.setValue (0.0, false);
    // The smaller pitch is used so that neighbouring LEDs touch at most in the tighter direction.
    // With 60 by 80 mm the diameter is 0.06 m.
    const double ledDiameter = std::min (pw, ph);
    led.ledDiameter.setValue (ledDiameter, false);

    // The element may have no context of its own (preload then prepared nothing).
    if (context != nullptr)
    {
        plane.update (*context);
        if (fakeVolumetric.getValue())
            cone.update (*context);
    }
    juce::String message;
    const auto drawPlane = [&] (FragmentColorShader* shader) {
        // The shader is ended only if it was set. A pass that cannot be prepared is skipped, and
        // the passes after it still run.
        if (shader != nullptr && plane.prepareRender (renderer, GeometryProperty::triangles, true, message) && renderer.setFragmentColorShader (shader, nullptr))
        {
            plane.render (renderer, GeometryProperty::triangles, panels);
            renderer.endFragmentColorShader();
        }
    };

    // The content lies in the panel plane itself, with one instance per panel. Both values are
    // reset here because the previous draw may have left an offset and per LED instances behind.
    modifier.normalOffset.setValue (0.0, false);
    modifier.perLedInstances.setValue (false, false);
    cull (graphics::CullingMode::none);
    renderer.pushBlendingMode (BlendingMode::screen);
    drawPlane (resources->getTextureShader (&led, 1.0f));
    renderer.popBlendingMode();

    if (white != nullptr)
    {
        cull (graphics::CullingMode::none);
        led.texture.set (white, false);
        // The same LED texture now shows white, so it must not be needed for the content again in
        // this draw. The layer is moved by 0.001 along the normal to keep it from sharing its
        // depth with the content, and its light is added to what is already there.
        modifier.normalOffset.setValue ((double) 0.001f, false);
        renderer.pushBlendingMode (BlendingMode::linearDodge);
        drawPlane (resources->getTextureShader (&led, 1.0f));
        renderer.popBlendingMode();
    }

    cull (graphics::CullingMode::none);
    // The dark backing lies on the other side of the content from the white layer, so from behind
    // it is the nearest of the three. The passes above have popped their own modes, which leaves
    // the normal blending of renderStageHelpers in force for its 0.85 alpha.
    modifier.normalOffset.setValue ((double) -0.001f, false);
    drawPlane (resources->getUniformColorizer ({ 0.05f, 0.05f, 0.05f, 0.85f }));

    if (fakeVolumetric.getValue())
    {
        // The cone widens from half the LED diameter to 0.8 of it: a diameter of 0.06 m gives
        // radii of 0.03 and 0.048 m. Comparing first avoids rebuilding the mesh at each draw while
        // the pitch stays the same.
        if (cone.baseRadius.getValue() != ledDiameter * 0.5 || cone.radius.getValue() != ledDiameter * 0.8)
        {
            cone.baseRadius.setValue (ledDiameter * 0.5, false);
            cone.radius.setValue (ledDiameter * 0.8, false);
            cone.invalidate();
        }
        // The cones take the screen's source picture in place of the displayed content, or none
        // without a source area or cache.
        modifier.colorTexture.set (getSourceArea() != nullptr && parameters.contentCache != nullptr ? getSourceTexture (*parameters.contentCache, false) : nullptr, false);
        // Depth is tested but not written, so panels can hide cones while overlapping cones do not
        // hide each other and their light adds up.
        renderer.pushDepthState (true, false);
        renderer.pushBlendingMode (BlendingMode::linearDodge);
        modifier.perLedInstances.setValue (true, false);
        // With back faces removed, the near and far walls of one cone do not both add their light.
        cull (graphics::CullingMode::back);
        // There is one cone per LED: 3 by 2 panels of 6 by 6 LEDs give 6 * 6 * 6 = 216 instances.
        const int instances = rx * ry * panels;
        const auto drawCones = [&] {
            if (cone.prepareRender (renderer, GeometryProperty::triangles, true, message) && renderer.setFragmentColorShader (&volumetricShader, nullptr))
            {
                cone.render (renderer, GeometryProperty::triangles, instances);
                renderer.endFragmentColorShader();
            }
        };
        drawCones();
        if (white != nullptr)
        {
            // The same cones are drawn a second time for white. As the first round wrote no depth,
            // they are not rejected against it.
            modifier.colorTexture.set (white, false);
            drawCones();
        }
        renderer.popBlendingMode();
        renderer.popDepthState();
    }
    // The culling mode found on entry is not saved; whatever is drawn next starts with none.
    cull (graphics::CullingMode::none);
}

} // namespace vimor
