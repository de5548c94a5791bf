// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Widget/UniformColorDrawing.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
// Sets up the masks that weigh a vertex by position, camera distance, normal, viewing angle or
// texture coordinate, and keeps the values derived from their settings current. Each concrete mask
// lists its variables in declareVariables, and its constructor parents them with
// parentDeclaredMembers; PlacedVertexMask leaves both to the cylinder and the box, which share its
// placement, matrix and helperScale. An edit to a shape reaches childChanged, which refreshes
// those derived values before passing the change to VertexMask. The sphere, cylinder and box draw
// their outline in renderHelpers only while active. The Fresnel mask instead fetches its matrix in
// prepare, so prepare has to run again after its renderable moves.
void LinearVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LinearVertexMask::segment, "Segment3d", "segment", { { "default", "{end={y=1.0}}" } });
}

// The end set here repeats the table's default of y=1.0. Keep the two equal, or a mask built in
// code starts with another ramp than its declared default.
LinearVertexMask::LinearVertexMask()
{
    qel::parentDeclaredMembers (*this);
    segment.end.setValue (glm::vec3 (0.0f, 1.0f, 0.0f), false);
}

// Older files hold the two positions directly on the mask, while segment now owns them. A file's
// "end" of (0, 3, 0) therefore lands in segment.end, and any name but these two goes to
// VertexMask.
bool LinearVertexMask::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "begin" && name != "end")
        return VertexMask::loadVariable (importer, name);
    const auto* state = importer.getCurrentState();
    // A position is a set of named variables (x, y, z), so a bare number or a string cannot be
    // imported into an end of the segment.
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
    {
        importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Expected a position for \"" + name + "\"");
        // True although nothing was imported: the warning is the only trace, and that end of the
        // segment keeps its current position.
        return true;
    }
    return importer.importObject (name == "begin" ? segment.begin : segment.end);
}

//==============================================================================
void SphereVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SphereVertexMask::sphere, "Sphere", "sphere");
    c.variable (&SphereVertexMask::exponent, "PositiveReal", "exponent", { { "default", "1.0" } });
}

SphereVertexMask::SphereVertexMask() : sphere (1.0), exponent (1.0)
{
    qel::parentDeclaredMembers (*this);
}

glm::mat4 SphereVertexMask::getSphereMatrix() const
{
    return sphere.getMatrix();
}

// The early return comes before any matrix is pushed, and endUniformColor is reached only when
// beginUniformColor succeeded. Keep both pairs balanced when adding an exit, or later drawing
// inherits this mask's matrix or colour.
void SphereVertexMask::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderVariableHelpers (renderer, active);
    if (! active || ! beginUniformColor (renderer, colorLabel))
        return;
    renderer.pushModelMatrix (getSphereMatrix());
    // Drawn under the sphere's matrix, so the local origin appears at the sphere's centre.
    renderer.renderPoint (glm::vec3 (0.0f), 5.0f);
    if (auto* resources = renderer.getStandardResources())
    {
        // The standard helper's circles have a radius of 0.01: scaled up to the unit sphere.
        renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (100.0f)));
        // The helper is shared through the renderer's standard resources, so its size is adapted
        // by the pushed matrix and not by editing its geometry. 0.01 × 100 gives radius 1, which
        // the sphere matrix below it on the stack then brings to the mask's radius.
        auto& helper = resources->getHelperSphere();
        juce::String message;
        if (helper.prepareRender (renderer, GeometryProperty::lines, true, message))
            helper.render (renderer, GeometryProperty::lines, 1);
        renderer.popModelMatrix();
    }
    renderer.popModelMatrix();
    endUniformColor (renderer);
}

//==============================================================================
// Each kind declares the placement and the matrix: its constructor parents them.
PlacedVertexMask::PlacedVertexMask() = default;

// The placement is a member of this base, so it is released here once for both the cylinder and
// the box; their own destructors handle just the helper geometry.
PlacedVertexMask::~PlacedVertexMask()
{
    placement.set (nullptr, false);
}

glm::mat4 PlacedVertexMask::getPlacementMatrix() const
{
    auto* p = placement.get();
    return p != nullptr ? p->getMatrix() : glm::mat4 (1.0f);
}

// The inverse takes a point from the space around the shape into the shape's own space, where the
// shape sits at the origin along its axes. With a placement moved by (2, 0, 0), the point (2, 0,
// 0) maps to (0, 0, 0). The placement's matrix must be invertible, so a scale of zero on an axis
// has no usable result.
void PlacedVertexMask::updateMatrix()
{
    matrix.setMatrix (glm::inverse (getPlacementMatrix()));
}

// Shared by the cylinder and the box, which pass their helper cast to Geometry. A null geometry
// draws no outline, but the property helpers still appear and the colour is still closed.
void PlacedVertexMask::renderShapeHelper (GraphicsRenderer& renderer, bool active, Geometry* geometry)
{
    renderVariableHelpers (renderer, active);
    if (! active || ! beginUniformColor (renderer, colorLabel))
        return;
    if (geometry != nullptr)
    {
        // The rightmost matrix applies first: the unit shape is scaled along its own axes, then
        // rotated and moved. Swapping the factors would scale the placement's offset too and skew
        // a rotated shape.
        renderer.pushModelMatrix (getPlacementMatrix() * helperScale);
        juce::String message;
        // Lines give a wireframe; a geometry that has none is drawn with its triangles instead.
        const auto kind = geometry->getNumLines() > 0 ? GeometryProperty::lines : GeometryProperty::triangles;
        if (geometry->prepareRender (renderer, kind, true, message))
            geometry->render (renderer, kind, 1);
        renderer.popModelMatrix();
    }
    endUniformColor (renderer);
}

//==============================================================================
void CylinderVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CylinderVertexMask::radius, "PositiveMeters", "radius", { { "default", "1.0" } });
    c.variable (&CylinderVertexMask::height, "PositiveMeters", "height", { { "default", "2.0" } });
    // placement and matrix are members of PlacedVertexMask but are declared in this table, as in
    // the box's, so that each shape chooses their position among its own variables.
    c.variable (&PlacedVertexMask::placement, "OwnedPointer(Placement3d)", "placement",
                { { "default", "=> 'PositionOrientation3dPlacement void" }, { "propagateChildrenChanges", "True" } });
    c.variable (&CylinderVertexMask::exponent, "PositiveReal", "exponent", { { "default", "1.0" } });
    c.variable (&PlacedVertexMask::matrix, "Matrix4d", "matrix", { { "internal", "True" } });
    c.variable (&CylinderVertexMask::capsulify, "Percentage", "capsulify", { { "default", "0" } });
}

// The helper is looked up by class name, so it stays null when no such class is registered; the
// mask then works without an outline. The values in the initializer list match the table's
// defaults.
CylinderVertexMask::CylinderVertexMask() : radius (1.0), height (2.0), exponent (1.0)
{
    qel::parentDeclaredMembers (*this);
    if (auto* cylinderClass = qel::findClassByName ("CylinderGeometry"))
        if (auto* cylinder = cylinderClass->createObject (nullptr))
        {
            // The mask holds its own reference for as long as it lives, and the destructor gives
            // it back.
            cylinder->addReference();
            if (auto* geometry = dynamic_cast<CylinderGeometry*> (cylinder))
            {
                geometry->precision.x.setValue (20, true);
                geometry->precision.y.setValue (1, true);
                geometry->radius.setSize (1.0, 1.0);
                geometry->height.setValue (1.0, true);
            }
            // Stored outside the cast's branch, so the reference taken above is released even when
            // the object is not a CylinderGeometry.
            helperCylinder = cylinder;
        }
}

CylinderVertexMask::~CylinderVertexMask()
{
    if (helperCylinder != nullptr)
        helperCylinder->releaseReference();
}

// The helper has radius 1 and height 1, so the settings serve directly as scale factors: radius
// 0.5 and height 3 give (0.5, 3, 0.5). Writing matrix cannot loop back into updateMatrix, because
// matrix is none of the children tested here. VertexMask hears of the change last, when the
// derived values are already current.
void CylinderVertexMask::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &radius || child == &height)
        helperScale = glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) radius.getValue(), (float) height.getValue(), (float) radius.getValue()));
    if (child == &radius || child == &height || child == &placement)
        updateMatrix();
    VertexMask::childChanged (child, origin);
}

void CylinderVertexMask::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderShapeHelper (renderer, active, dynamic_cast<Geometry*> (helperCylinder));
}

//==============================================================================
void BoxVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxVertexMask::size, "Size3d(PositiveMeters)", "size", { { "default", "{ x=1, y=1, z=1 }" } });
    c.variable (&PlacedVertexMask::placement, "OwnedPointer(Placement3d)", "placement",
                { { "default", "=> 'PositionOrientation3dPlacement void" }, { "propagateChildrenChanges", "True" } });
    c.variable (&BoxVertexMask::exponent, "PositiveReal", "exponent", { { "default", "1.0" } });
    c.variable (&BoxVertexMask::roudness, "Percentage", "roudness", { { "default", "0" } });
    c.variable (&PlacedVertexMask::matrix, "Matrix4d", "matrix", { { "internal", "True" } });
    c.variable (&BoxVertexMask::roudnessRadius, "PositiveReal", "roudnessRadius", { { "internal", "True" } });
}

// The size class is set before the edge lengths, so that the lengths are written into a size of
// the declared type, PositiveMeters.
BoxVertexMask::BoxVertexMask() : exponent (1.0)
{
    qel::parentDeclaredMembers (*this);
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
    size.setSize (1.0, 1.0, 1.0);
    if (auto* boxClass = qel::findClassByName ("BoxGeometry"))
        if (auto* box = boxClass->createObject (nullptr))
        {
            box->addReference();
            if (auto* geometry = dynamic_cast<BoxGeometry*> (box))
                geometry->precision.x.setValue (1, true);
            helperBox = box;
        }
}

BoxVertexMask::~BoxVertexMask()
{
    if (helperBox != nullptr)
        helperBox->releaseReference();
}

// Half the shortest edge is the largest radius that fits inside the box, reached at roudness 1.
// Edges of 2, 1 and 4 with roudness 0.5 give 0.5 × 1 × 0.5 = 0.25. The result depends on both size
// and roudness, so a change to either must come through here.
void BoxVertexMask::updateRoundness()
{
    const double shortest = std::min ({ size.getX(), size.getY(), size.getZ() });
    // Must stay in scope until the derived radius has been written, so that setValue runs inside
    // this volatile transaction.
    qel::VolatileTransactionBuilder guard (*this);
    roudnessRadius.setValue (roudness.getValue() * shortest * 0.5, true);
}

// A new size affects the helper scale and the rounding, while roudness affects the rounding alone.
// roudnessRadius itself matches no branch, so writing it does not start another update.
void BoxVertexMask::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &size)
    {
        helperScale = glm::scale (glm::mat4 (1.0f), size.getVector());
        updateRoundness();
    }
    else if (child == &roudness)
        updateRoundness();
    if (child == &size || child == &placement)
        updateMatrix();
    VertexMask::childChanged (child, origin);
}

void BoxVertexMask::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderShapeHelper (renderer, active, dynamic_cast<Geometry*> (helperBox));
}

//==============================================================================
void DepthVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DepthVertexMask::distanceInterval, "Interval(PositiveMeters)", "distanceInterval", { { "default", "{begin=0.0,end=10.0,center=5.0,size=10.0}" } });
    c.variable (&DepthVertexMask::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Percentage}) {shape= => 'BrightnessContrastGammaFunctionShape void, "
                               "parameters={period=1.0, maximum=1.0}}" },
                  { "propagateChildrenChanges", "True" } });
}

// The interval receives its class before its values, and both precede the parenting. The range of
// 0 to 10 repeats the table's default, whose center 5 and size 10 follow from it.
DepthVertexMask::DepthVertexMask()
{
    distanceInterval.setClass (qel::findClassByName ("Interval(PositiveMeters)"));
    distanceInterval.setBeginEnd (0.0, 10.0);
    qel::parentDeclaredMembers (*this);
}

DepthVertexMask::~DepthVertexMask()
{
    function.set (nullptr, false);
}

//==============================================================================
void NormalVertexMaskMode::addValues (qel::EnumerationClass& cls)
{
    // parallel must keep the value 0, which the enumeration's constructor selects and the table
    // names as default.
    cls.addValue ("parallel", 0);
    cls.addValue ("perpendicular", 1);
}

void NormalVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NormalVertexMask::referential, "ReferentialChoice", "referential", { { "default", "\"vertex\"" } });
    c.variable (&NormalVertexMask::direction, "Direction3d", "direction", { { "default", "{theta=\"90 deg\"}" } });
    c.variable (&NormalVertexMask::orientation, "NormalVertexMaskMode", "orientation", { { "default", "\"parallel\"" } });
    c.variable (&NormalVertexMask::spread, "Interval(SingleTurnAngle)", "spread", { { "default", "{begin=0.0,end=\"30 deg\", center=\"15 deg\", size=\"30 deg\"}" } });
    c.variable (&NormalVertexMask::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "minimum", "1.0" } });
}

// Angles are stored in radians while the table writes degrees: 90 deg becomes about 1.571 and 30
// deg about 0.524. Convert when changing a default here, and change the table with it.
NormalVertexMask::NormalVertexMask()
    : referential (qel::findClassByName ("ReferentialChoice"), 0), direction (glm::radians (90.0f), 0.0f), exponent (2.0)
{
    spread.setClass (qel::findClassByName ("Interval(SingleTurnAngle)"));
    spread.setBeginEnd (0.0, glm::radians (30.0));
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void FresnelVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FresnelVertexMask::ratio, "Percentage", "ratio", { { "default", "1.0" } });
    c.variable (&FresnelVertexMask::exponent, "PositiveReal", "exponent", { { "default", "5.0" } });
    c.variable (&FresnelVertexMask::modelMatrix, "Matrix4d", "modelMatrix", { { "internal", "True" } });
}

FresnelVertexMask::FresnelVertexMask() : ratio (1.0), exponent (5.0)
{
    qel::parentDeclaredMembers (*this);
}

bool FresnelVertexMask::prepare (Geometry* geometry)
{
    if (! VertexMask::prepare (geometry))
        return false;
    // Climbs from the direct parent and stops at the first renderable, so the innermost one wins
    // when several are nested. The mask may sit at any depth, for example inside a group of masks.
    for (auto* object = getParent(); object != nullptr; object = object->getParent())
        if (auto* renderable = dynamic_cast<Renderable*> (object))
        {
            modelMatrix.setMatrix (renderable->worldMatrix.getMatrix());
            break;
        }
    return true;
}

//==============================================================================
void TextureCoordinateChoice::addValues (qel::EnumerationClass& cls)
{
    // The number identifies the choice and the label is what us-en users read, so "horizontal"
    // shows as U. Value 0 is the constructor's choice and must stay the table's default.
    cls.addValueWithLabels ({ "horizontal", 0, { { "us-en", "U" } } });
    cls.addValueWithLabels ({ "vertical", 1, { { "us-en", "V" } } });
    cls.addValueWithLabels ({ "angle", 2, { { "us-en", "UV angle" } } });
    cls.addValueWithLabels ({ "radius", 3, { { "us-en", "UV radius" } } });
    cls.addValue ("x", 4);
    cls.addValue ("y", 5);
    cls.addValue ("z", 6);
}

void TextureCoordinateVertexMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureCoordinateVertexMask::coordinate, "TextureCoordinateChoice", "coordinate", { { "default", "\"horizontal\"" } });
    c.variable (&TextureCoordinateVertexMask::wrapMode, "CoordinateWrapModes", "wrapMode", { { "default", "{linked=True, negative=\"repeat\", positive=\"repeat\"}" } });
}

TextureCoordinateVertexMask::TextureCoordinateVertexMask()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
