// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/SpritePointsNodeRenderer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Type/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vimor
{
namespace
{
// The values of ReferentialChoice the renderer reads.
constexpr int cameraReferential = 2;
// Replaces cameraReferential in prepareSpriteShaders while the draw goes through a spherical
// camera.
constexpr int sphericalCameraReferential = 3;

// Resolves the class by name on each call, for the two constructors here that build a referential.
qel::Class* findReferentialChoice()
{
    return qel::findClassByName ("ReferentialChoice");
}
} // namespace

void SpriteInterpolationType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("nearest", nearest);
    cls.addValue ("linear", linear);
}

// prepareSpriteShaders uses the value as a row of its column table, so the numbers behind these
// names must run xy, xz, yz from 0.
void Axis3dPair::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("xy", xy);
    cls.addValue ("xz", xz);
    cls.addValue ("yz", yz);
}

void SpriteSizeType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("objectSpace", objectSpace);
    cls.addValue ("screenSpace", screenSpace);
}

//==============================================================================
void SpritePointsGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    // These are draw inputs rather than user settings, hence no defaults. prepareSpriteShaders
    // overwrites all but the selector on each call, so a value written here from elsewhere lasts
    // only until the next draw.
    c.variable (&SpritePointsGeometryShader::referential, "ReferentialChoice", "referential");
    c.variable (&SpritePointsGeometryShader::anchor, "Vector2d", "anchor");
    c.variable (&SpritePointsGeometryShader::xAxis, "PositiveInteger", "xAxis");
    c.variable (&SpritePointsGeometryShader::flipXAxis, "Boolean", "flipXAxis");
    c.variable (&SpritePointsGeometryShader::yAxis, "PositiveInteger", "yAxis");
    c.variable (&SpritePointsGeometryShader::flipYAxis, "Boolean", "flipYAxis");
    c.variable (&SpritePointsGeometryShader::size, "Vector2d", "size");
    c.variable (&SpritePointsGeometryShader::sizeType, "SpriteSizeType", "sizeType");
    c.variable (&SpritePointsGeometryShader::sphericalNormals, "Boolean", "sphericalNormals");
    // Weak because the mask belongs to the sprite parameters, which hold it through an owned
    // pointer.
    c.variable (&SpritePointsGeometryShader::selector, "WeakPointer(VertexMask)", "selector");
}

SpritePointsGeometryShader::SpritePointsGeometryShader()
    : GeometryShader (staticMetaClass), referential (findReferentialChoice(), cameraReferential), anchor (0.5, 0.5), size (1.0, 1.0)
{
    qel::parentDeclaredMembers (*this);
}

SpritePointsGeometryShader::~SpritePointsGeometryShader()
{
    selector.set (nullptr, false);
}

//==============================================================================
void SpritePointsFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpritePointsFragmentColorShader::textures, "Selection(Texture)", "textures");
    c.variable (&SpritePointsFragmentColorShader::numSpritesPerRow, "StrictlyPositiveInteger", "numSpritesPerRow", { { "default", "1" }, { "advanced", "True" } });
    c.variable (&SpritePointsFragmentColorShader::numSpritesPerColumn, "StrictlyPositiveInteger", "numSpritesPerColumn",
                { { "default", "1" }, { "advanced", "True" } });
    // The default differs from the "linear" of the sprite parameters. While the renderer has a
    // selector, prepareSpriteShaders copies the parameters' value over this one.
    c.variable (&SpritePointsFragmentColorShader::interpolation, "SpriteInterpolationType", "interpolation", { { "default", "\"nearest\"" }, { "advanced", "True" } });
}

SpritePointsFragmentColorShader::SpritePointsFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

SpritePointsFragmentColorShader::~SpritePointsFragmentColorShader()
{
    textures.set ({}, false);
}

//==============================================================================
void SpritePointsSizeParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpritePointsSizeParameters::sizeType, "SpriteSizeType", "sizeType", { { "default", "\"objectSpace\"" } });
    c.variable (&SpritePointsSizeParameters::objectSpaceSize, "Size2d(Meters)", "objectSpaceSize", { { "default", "{width=0.1, height=0.1,linked=True}" } });
    c.variable (&SpritePointsSizeParameters::screenSpaceSize, "Size2d(Pixels)", "screenSpaceSize", { { "default", "{width=10.0, height=10.0,linked=True}" } });
}

SpritePointsSizeParameters::SpritePointsSizeParameters() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("Size2d(Meters)"))
        objectSpaceSize.setClass (cls);
    if (auto* cls = qel::findClassByName ("Size2d(Pixels)"))
        screenSpaceSize.setClass (cls);
    // Both sizes hold their own value whichever type is selected, so switching the type back and
    // forth loses neither. Keep these numbers and the link in step with the defaults declared
    // above.
    objectSpaceSize.setSize (0.1, 0.1, false);
    screenSpaceSize.setSize (10.0, 10.0, false);
    for (auto* extent : { &objectSpaceSize, &screenSpaceSize })
        extent->linked.setValue (true, false);
}

// Lets only the size that matches the current type be edited. With sizeType at screenSpace,
// objectSpaceSize answers false and screenSpaceSize answers whatever the base class says; other
// variables go straight to the base class.
bool SpritePointsSizeParameters::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &objectSpaceSize || variable == &screenSpaceSize)
    {
        // Declared before the test, so the dependency on sizeType is recorded even when the answer
        // is false. The cast is there because this method is const while the declarator is given a
        // non-const pointer.
        declarator.declareDependency (const_cast<SpriteSizeType*> (&sizeType));
        const auto wanted = variable == &objectSpaceSize ? SpriteSizeType::objectSpace : SpriteSizeType::screenSpace;
        return Object::isVariableEditable (variable, declarator) && sizeType.getValue() == wanted;
    }
    return Object::isVariableEditable (variable, declarator);
}

//==============================================================================
void SpritePointsPlacementParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpritePointsPlacementParameters::referential, "ReferentialChoice", "referential", { { "default", "\"camera\"" } });
    c.variable (&SpritePointsPlacementParameters::axis, "Axis3dPair", "axis", { { "default", "\"xy\"" } });
    c.variable (&SpritePointsPlacementParameters::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&SpritePointsPlacementParameters::orientation, "Placement2dOrientation", "orientation", { { "default", "\"normal\"" }, { "advanced", "True" } });
    c.variable (&SpritePointsPlacementParameters::horizontalFlip, "Boolean", "horizontalFlip", { { "default", "False" }, { "advanced", "True" } });
    c.variable (&SpritePointsPlacementParameters::verticalFlip, "Boolean", "verticalFlip", { { "default", "True" }, { "advanced", "True" } });
}

SpritePointsPlacementParameters::SpritePointsPlacementParameters()
    : Object (staticMetaClass), referential (findReferentialChoice(), cameraReferential), anchor (glm::vec2 (0.5f))
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SpritePointsSpriteParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpritePointsSpriteParameters::numSpritesPerRow, "StrictlyPositiveInteger", "numSpritesPerRow", { { "default", "1" } });
    c.variable (&SpritePointsSpriteParameters::numSpritesPerColumn, "StrictlyPositiveInteger", "numSpritesPerColumn", { { "default", "1" } });
    c.variable (&SpritePointsSpriteParameters::interpolation, "SpriteInterpolationType", "interpolation", { { "default", "\"linear\"" } });
    // The renderer needs a selector to be valid: checkValidity reports an error when this pointer
    // is null.
    c.variable (&SpritePointsSpriteParameters::selector, "OwnedPointer(VertexMask)", "selector",
                { { "default", "=> 'RandomVertexMask void" }, { "displayInElementTree", "True" } });
}

SpritePointsSpriteParameters::SpritePointsSpriteParameters() : Object (staticMetaClass)
{
    interpolation.setValue (SpriteInterpolationType::linear);
    qel::parentDeclaredMembers (*this);
}

SpritePointsSpriteParameters::~SpritePointsSpriteParameters()
{
    selector.set (nullptr, false);
}

//==============================================================================
void SpritePointsNodeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("autoIlluminate", "default", "1.0");
    c.variableAttribute ("blendingMode", "onlyNativeBlending", "True");
    c.variable (&SpritePointsNodeRenderer::depthSorted, "Boolean", "depthSorted", { { "default", "False" } });
    c.variable (&SpritePointsNodeRenderer::size, "SpritePointsSizeParameters", "size", { { "oftenAnimated", "True" } });
    c.variable (&SpritePointsNodeRenderer::placements, "SpritePointsPlacementParameters", "placements");
    c.variable (&SpritePointsNodeRenderer::sprites, "SpritePointsSpriteParameters", "sprites");
    c.variable (&SpritePointsNodeRenderer::maps, "OwnedVector(LayerGenerator)", "maps",
                { { "default", "{=> 'ReferencedImageLayerGenerator {file = {path = \"Standard Pack/Texture/Particle/Dot White b.png\"}}}" } });
}

SpritePointsNodeRenderer::SpritePointsNodeRenderer()
{
    autoIlluminate.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
    // These three are not declared variables, so parentDeclaredMembers does not reach them and
    // they are parented by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &geometryShader, &fragmentShader, &sortGeometry })
        member->setParent (this);
    // The index buffer changes on every sorted draw: left without an owner, its change reaches the
    // GPU copy and no further.
}

SpritePointsNodeRenderer::~SpritePointsNodeRenderer()
{
    // The shaders refer to the selector and to the maps' textures: empty them before those go.
    geometryShader.selector.set (nullptr, false);
    fragmentShader.textures.set ({}, false);
    // Comes last, once neither shader refers to the selector or to a map's texture any more.
    maps.clear (false);
}

// Accepts four names besides the declared ones and sends each to the variable that now holds its
// data. Three only change the name; "map" also changes the shape, from a single generator to a
// list of one.
bool SpritePointsNodeRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "map")
    {
        // Imported into a local pointer first, so a failed or empty import returns false with maps
        // as it was.
        qel::OwnedPointer<LayerGenerator> loaded;
        if (! importer.importObject (loaded) || loaded.get() == nullptr)
            return false;
        maps.clear (true);
        // release() gives up the local pointer's ownership and the vector takes the generator
        // over, so it has one owner throughout.
        maps.append (static_cast<LayerGenerator*> (loaded.release()), true);
        return true;
    }
    if (name == "sizeParameters")
        return NodeRenderer::loadVariable (importer, "size");
    if (name == "spriteParameters")
        return NodeRenderer::loadVariable (importer, "sprites");
    // The node user's own placement is an owned pointer also named "placement".
    if (name == "placement" && importer.getCurrentKind() == qel::State::Type::variablesType)
        return NodeRenderer::loadVariable (importer, "placements");
    return NodeRenderer::loadVariable (importer, name);
}

// Adds the selector to the base version in two ways: the pointer's change count moves when another
// mask is put in, and the mask's own version moves when its content is edited.
std::int64_t SpritePointsNodeRenderer::computeContentVersion()
{
    auto version = NodeRenderer::computeContentVersion() + (std::int64_t) sprites.selector.getNumChanges();
    if (auto* mask = sprites.selector.get())
        version += mask->getContentVersion() + 166451;
    return version;
}

// Checks the selector first, then the base class, then the error left by the depth sort.
// renderNode clears sortError at its start, so a sort failure is reported only until the next draw
// begins.
bool SpritePointsNodeRenderer::checkValidity (qel::SuccessStatus& status)
{
    if (sprites.selector.get() == nullptr)
    {
        status.setError ("Missing sprite selector");
        return false;
    }
    if (! NodeRenderer::checkValidity (status))
        return false;
    if (sortError.isNotEmpty())
    {
        status.setError (sortError);
        return false;
    }
    return true;
}

// Walks up the camera's class chain, so a class derived from the spherical camera counts as one
// too. Without a camera the answer is false.
bool SpritePointsNodeRenderer::drawsThroughSphericalCamera (GraphicsRenderer& renderer)
{
    // Known by name (its plugin component comes after this one), made once: a literal would
    // allocate on every draw.
    static const juce::String sphericalCameraName ("SphericalCamera");
    if (auto* camera = renderer.getCamera())
        for (auto* cls = camera->getClass(); cls != nullptr; cls = cls->getBaseClass())
            if (cls->getName() == sphericalCameraName)
                return true;
    return false;
}

// Sorting has to come before the base class's drawing, because renderSorted relies on the indices
// sortPoints leaves behind. When sortPoints returns false the node draws nothing; if that was a
// failure, sortError holds the reason for checkValidity.
void SpritePointsNodeRenderer::renderNode (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, double o)
{
    // The spherical camera's frame stands in for the camera's during this draw only: the property
    // keeps the user's choice for the other cameras and for saving.
    sphericalCameraDraw = drawsThroughSphericalCamera (renderer);
    sortError = {};
    if (depthSorted.getValue() && ! sortPoints (renderer, geometry))
        return;
    NodeRenderer::renderNode (renderer, interpreter, geometry, o);
}

FragmentColorShader* SpritePointsNodeRenderer::prepareFragmentShader (GraphicsRenderer& renderer, Geometry&, double incomingOpacity)
{
    textureList.clear();
    // Null, deactivated and textureless generators are skipped, which closes the gaps: of three
    // maps with the second deactivated, the first and third become textures 0 and 1. An index in
    // this list is therefore not an index in maps.
    for (int i = 0; i < maps.size(); ++i)
        if (auto* generator = maps[i]; generator != nullptr && isActivationOn (*generator))
            if (auto* texture = generator->getTexture())
                textureList.push_back (texture);
    if (textureList.empty())
        if (auto* resources = renderer.getStandardResources())
            textureList.push_back (&resources->getWhiteTexture());

    // Draw state filled on every draw, not content: written silently (see the surface renderer).
    if (fragmentShader.textures.getObjects() != textureList)
        fragmentShader.textures.set (textureList, false);
    fragmentShader.autoIlluminate.setValue (std::clamp (autoIlluminate.getValue(), 0.0, 1.0), false);
    // The incoming opacity already carries the renderer's: it acts squared here, as saved shows expect.
    fragmentShader.opacity.setValue (std::clamp (incomingOpacity * opacity.getValue(), 0.0, 1.0), false);
    return &fragmentShader;
}

// Turns the user's placement, size and sprite settings into the values the shader stages read.
// Both draw paths call it just before drawing, and it relies on renderNode having set
// sphericalCameraDraw for the current camera.
SpritePointsGeometryShader& SpritePointsNodeRenderer::prepareSpriteShaders (Geometry& geometry)
{
    if (auto* mask = sprites.selector.get())
    {
        fragmentShader.numSpritesPerRow.setValue (sprites.numSpritesPerRow.getValue(), false);
        fragmentShader.numSpritesPerColumn.setValue (sprites.numSpritesPerColumn.getValue(), false);
        fragmentShader.interpolation.setValue (sprites.interpolation.getValue());
        // prepare stands first in the condition so that it runs on every call, even when the stage
        // already refers to this mask. The reference is rewritten only for a different mask that
        // prepared successfully.
        if (mask->prepare (&geometry) && geometryShader.selector.get() != mask)
            geometryShader.selector.set (mask, true);
    }

    auto referential = placements.referential.getValue();
    if (referential == cameraReferential && sphericalCameraDraw)
        referential = sphericalCameraReferential;
    geometryShader.referential.setValue (referential);

    // Each row gives the two referential columns the quad spans, for example columns 0 and 2 for
    // xz.
    static constexpr int columns[3][2] = { { 0, 1 }, { 0, 2 }, { 1, 2 } };
    // The clamp keeps the table index in range: a stored 7 reads the yz row and a negative value
    // the xy row.
    const auto pair = (int) std::clamp<std::int64_t> (placements.axis.getValue(), 0, 2);
    const int first = columns[pair][0], second = columns[pair][1];
    const bool h = placements.horizontalFlip.getValue(), v = placements.verticalFlip.getValue();
    int x = first, y = second;
    bool flipX = h, flipY = v;
    // Quarter turns are made by swapping the two axes and inverting one flip, so the stage needs
    // no rotation of its own. With axis xz and the default flips (horizontal off, vertical on),
    // rotated90Cw gives x = 2, y = 0 and both flips off, while rotated90Ccw gives the same axes
    // with both flips on.
    switch (placements.orientation.getValue())
    {
        case Placement2dOrientation::rotated90Cw:
            x = second, y = first, flipY = ! v;
            break;
        // A half turn keeps the axes and inverts both flips, so the default off and on become on
        // and off.
        case Placement2dOrientation::rotated180:
            flipX = ! h, flipY = ! v;
            break;
        case Placement2dOrientation::rotated90Ccw:
            x = second, y = first, flipX = ! h;
            break;
        default:
            break;
    }
    geometryShader.xAxis.setValue (x, false);
    geometryShader.yAxis.setValue (y, false);
    geometryShader.flipXAxis.setValue (flipX, false);
    geometryShader.flipYAxis.setValue (flipY, false);
    geometryShader.anchor.setValue (placements.anchor.getVector(), false);

    // Selects which of the two stored sizes is sent. The stage gets bare numbers, so sizeType must
    // go with them: by default 10 by 10 means pixels and 0.1 by 0.1 means metres.
    const bool screen = size.sizeType.getValue() == SpriteSizeType::screenSpace;
    const auto& extent = screen ? size.screenSpaceSize : size.objectSpaceSize;
    geometryShader.size.setValue (extent.getWidth(), extent.getHeight(), false);
    geometryShader.sizeType.setValue (size.sizeType.getValue());
    geometryShader.sphericalNormals.setValue (false, false);
    return geometryShader;
}

// In sorted mode the vertices come from the capture made by sortPoints, and geometry serves only
// to prepare the selector. Otherwise the points are drawn from geometry in their own order.
void SpritePointsNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    if (depthSorted.getValue())
    {
        renderSorted (renderer, interpreter, geometry, shader);
        return;
    }
    interpreter.renderPoints (renderer, geometry, shader, &prepareSpriteShaders (geometry));
}

//==============================================================================
void SpritePointsNodeRenderer::sortByDepth (std::vector<std::pair<std::uint32_t, float>>& keys)
{
    // Farthest first. A NaN key (a point on the camera plane) counts as farther than any number,
    // so the order stays a strict weak order and the sort well defined.
    std::sort (keys.begin(), keys.end(), [] (const auto& a, const auto& b) {
        // For the depths 0.2, NaN, 0.9 and 0.2 at indices 0 to 3, the resulting order is 1, 2, 0,
        // 3.
        const bool aNaN = std::isnan (a.second), bNaN = std::isnan (b.second);
        if (aNaN != bNaN)
            return aNaN;
        if (! aNaN && a.second != b.second)
            return a.second > b.second;
        // Equal depths, and pairs of NaN, fall back on the point's index. std::sort is not stable,
        // so without this tie-break overlapping sprites at one depth could swap places between
        // frames.
        return a.first < b.first;
    });
}

// Captures the points with their depths on the GPU, reads them back, sorts them on the CPU and
// writes the order as indices for renderSorted. Returns false both when there is nothing to sort
// and on failure; only a failure goes through sortError.
bool SpritePointsNodeRenderer::sortPoints (GraphicsRenderer& renderer, Geometry& geometry)
{
    sortGeometry.ready = geometry.isReady (false);
    // Emptied before any early return, so a failed sort cannot leave the previous draw's order
    // behind. renderSorted takes an empty index buffer as nothing to draw.
    sortedPoints.clear();
    sortKeys.clear();
    sortedIndices.resize (0, false);

    // No point to sort is no failure: the node simply shows nothing.
    const auto numPoints = geometry.getNumPoints();
    auto* context = renderer.getGraphicsContext();
    if (numPoints == 0 || context == nullptr)
    {
        sortGeometry.ready = true;
        return false;
    }

    juce::String error;
    // The captured depth depends on the camera, so the capture must run inside it. A camera the
    // caller already entered is left alone, and one entered here is exited before the result is
    // checked, on failure too.
    const bool enter = ! renderer.isInsideCamera();
    if (enter)
        renderer.enterCamera();
    const bool captured = sortGeometry.renderPointsIntoFeedback (renderer, geometry, 1, numPoints, sortGeometry.shader, error);
    if (enter)
        renderer.exitCamera();
    if (! captured)
    {
        sortGeometry.ready = true;
        sortError = error;
        return false;
    }

    // The smaller count wins, so no record beyond the requested points is read: 500 points with
    // 480 vertices written give 480 records.
    const auto written = std::min<std::uint64_t> (sortGeometry.getNumWrittenVertices (*context), numPoints);
    if (written > 0)
    {
        auto& array = sortGeometry.getBufferArray();
        // The attributes are interleaved in one buffer, so the first entry of the array holds
        // complete records.
        const auto* buffer = array.size() != 0 ? array.get (0)->getBuffer() : nullptr;
        if (buffer == nullptr)
        {
            sortError = "Missing feedback buffer for the depth sort";
            return false;
        }
        sortedPoints.resize ((size_t) written);
        const void* bytes = buffer->lockForReading();
        // A failed lock counts as zero records and ends in the same error as a buffer that is too
        // short. The division counts whole records only: 480 points need 53,760 bytes, and a
        // buffer of 50,000 would hold just 446.
        const auto available = bytes != nullptr ? buffer->getSizeInBytes() / sizeof (PointsToSortRenderedGeometry::Record) : 0;
        if (available < written)
        {
            buffer->unlockForReading (bytes);
            sortedPoints.clear();
            sortError = "Could not read the points back for the depth sort";
            return false;
        }
        // Copied out so that the buffer can be unlocked at once; the sort then works on
        // sortedPoints alone.
        std::memcpy (sortedPoints.data(), bytes, (size_t) written * sizeof (PointsToSortRenderedGeometry::Record));
        buffer->unlockForReading (bytes);
    }

    sortKeys.resize (sortedPoints.size());
    // Pairs each record's position in the capture with its depth. Only these small pairs are moved
    // by the sort, while the 112-byte records stay where they are.
    for (size_t j = 0; j < sortedPoints.size(); ++j)
        sortKeys[j] = { (std::uint32_t) j, sortedPoints[j][PointsToSortRenderedGeometry::maskOffset] };
    sortByDepth (sortKeys);

    // Storage only grows: steady frames allocate nothing.
    if (! sortedIndices.resize (sortKeys.size(), false))
    {
        sortError = "Could not allocate the depth sort's indices";
        return false;
    }
    // Entry j names the record to draw in place j: depths 0.2, 0.9 and 0.5 give the indices 1, 2,
    // 0, farthest first.
    auto* indices = static_cast<std::uint32_t*> (sortedIndices.lockForReadWrite());
    for (size_t j = 0; j < sortKeys.size(); ++j)
        indices[j] = sortKeys[j].first;
    sortedIndices.unlockForReadWrite (indices);
    // Announced after the unlock, when the new order is completely written, so that the GPU copy
    // is refreshed from finished data.
    sortedIndices.changed();
    return true;
}

// Replays the captured points in the order sortPoints wrote. The result tells whether anything was
// drawn; renderGeometry does not use it.
bool SpritePointsNodeRenderer::renderSorted (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    if (! interpreter.drawsLayersIn3d() || sortedIndices.getNumElements() == 0)
        return false;
    const bool enter = ! renderer.isInsideCamera();
    if (enter)
        renderer.enterCamera();
    auto& stage = prepareSpriteShaders (geometry);
    bool drawn = false;
    // endFragmentColorShader is called only if the shader was set, whereas the camera entered
    // above is exited either way.
    if (renderer.setFragmentColorShader (shader, &stage))
    {
        // Draws from sortGeometry and not from the source geometry, because the indices count
        // captured records.
        drawn = sortGeometry.drawIndexedPoints (renderer, sortedIndices);
        renderer.endFragmentColorShader();
    }
    if (enter)
        renderer.exitCamera();
    return drawn;
}

//==============================================================================
Canvas* SpritePointsNodeRenderer::getCanvasOf (qel::Object* child)
{
    // The anchor is a position in the quad, not in the maps' canvas.
    if (child == &placements)
        return &EmptyCanvas::getInstance();
    return NodeRenderer::getCanvasOf (child);
}

// Gives placements the same answer as getCanvasOf, so that the anchor is kept off the maps' canvas
// by either query.
Canvas* SpritePointsNodeRenderer::getCanvasOfDescendant (qel::Object* child)
{
    if (child == &placements)
        return &EmptyCanvas::getInstance();
    return NodeRenderer::getCanvasOfDescendant (child);
}

} // namespace vimor
