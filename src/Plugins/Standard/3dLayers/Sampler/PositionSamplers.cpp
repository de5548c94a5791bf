// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Sampler/PositionSamplers.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/BoxGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/CylinderGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <initializer_list>

namespace vimor
{
namespace
{
// Gives the position samplers their declared variables and starting values, reads the names older
// files use, and draws each shape as white lines. Constructors first parent the declared members,
// then set defaults that repeat the ones written in declareVariables, so the two have to be
// changed together. The box and cylinder samplers also hold a helper geometry found by class name,
// which may be null. Drawing goes through renderWhiteLines, with the shape's size coming either
// from pushed model matrices or, for the cylinder, from the helper's own measures, which
// childChanged keeps current.
constexpr const char* placementDefault = "=> 'PositionOrientation3dPlacement void";

/** A new object of the class named, held once; null when the class is missing. */
qel::Object* createHelper (const char* className)
{
    auto* cls = qel::findClassByName (className);
    auto* object = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    // This reference belongs to the caller: the box and cylinder samplers give it back with
    // releaseReference in their destructors.
    if (object != nullptr)
        object->addReference();
    return object;
}

/** Draws the lines of geometry in opaque white under the renderer's current model matrix. */
void renderWhiteLines (GraphicsRenderer& renderer, Geometry* geometry)
{
    // Both ways out here come before a shader is in place, so neither needs the
    // endFragmentColorShader below. A null geometry is normal: it is what a missing helper class
    // leads to.
    if (geometry == nullptr || ! renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr))
        return;
    juce::String message;
    // A failed preparation only skips the drawing; the shader is still ended afterwards. The
    // message is dropped, so a helper that cannot be drawn is simply not seen.
    if (geometry->prepareRender (renderer, GeometryProperty::lines, true, message))
        geometry->render (renderer, GeometryProperty::lines, 1);
    renderer.endFragmentColorShader();
}

/** Reads one length of an older file; false (reported by the importer) when it is not one. */
bool importLength (qel::ObjectImporter& importer, double& value)
{
    // Reading into a separate object leaves value untouched when the import fails, so callers can
    // return without undoing anything.
    qel::PositiveMeters length;
    if (! importer.importObject (length))
        return false;
    value = length.getValue();
    return true;
}
} // namespace

//==============================================================================
void PointPositionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PointPositionSampler::placement, "OwnedPointer(Placement3d)", "placement", { { "default", placementDefault } });
    c.variable (&PointPositionSampler::matrix, "Matrix4d", "matrix", { { "internal", "True" } });
}

PointPositionSampler::PointPositionSampler()
{
    qel::parentDeclaredMembers (*this);
}

PointPositionSampler::~PointPositionSampler()
{
    placement.set (nullptr, false);
}

bool PointPositionSampler::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "position")
        return PositionSampler::loadVariable (importer, name);
    // An older file may give a position before any placement exists, so one is made to receive it.
    // A placement already there is kept, whatever its class, and is offered the name itself.
    if (placement.get() == nullptr)
    {
        auto* cls = qel::findClassByName ("PositionOrientation3dPlacement");
        placement.set (cls != nullptr ? qel::dynamicCast<Placement3d> (cls->createObject (nullptr)) : nullptr, true);
    }
    auto* target = placement.get();
    // With no placement, because the class was not found or the new object is no Placement3d, the
    // name goes to the base class like any other.
    return target != nullptr ? target->loadVariable (importer, name) : PositionSampler::loadVariable (importer, name);
}

void PointPositionSampler::updateMatrix()
{
    auto* p = placement.get();
    // matrix is a copy: a change of the placement shows in it only after the next call of this
    // method, normally from postUpdate.
    matrix.setMatrix (p != nullptr ? p->getMatrix() : glm::mat4 (1.0f));
}

void PointPositionSampler::postUpdate (FrameInformation& frame)
{
    // This comes before the base class's update, so that whatever runs there already finds this
    // update's matrix.
    updateMatrix();
    PositionSampler::postUpdate (frame);
}

//==============================================================================
void LinePositionSampler::declareVariables (qel::DeclarationContext& c)
{
    // Only end is given; the constructor sets the same point, (0, 10, 0).
    c.variable (&LinePositionSampler::segment, "Segment3d", "segment", { { "default", "{end = {x = 0.0, y = 10.0, z = 0.0}}" }, { "oftenAnimated", "True" } });
}

LinePositionSampler::LinePositionSampler()
{
    qel::parentDeclaredMembers (*this);
    segment.end.setValue (glm::vec3 (0.0f, 10.0f, 0.0f), false);
}

void LinePositionSampler::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    renderVariableHelpers (renderer, active);
}

//==============================================================================
void PlanePositionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlanePositionSampler::placement, "OwnedPointer(Placement3d)", "placement", { { "default", placementDefault } });
    c.variable (&PlanePositionSampler::size, "Size2d(PositiveMeters)", "size", { { "default", "{width=10.0, height=10.0, linked=True}" }, { "oftenAnimated", "True" } });
}

PlanePositionSampler::PlanePositionSampler()
{
    qel::parentDeclaredMembers (*this);
    // Without the class the whole block is skipped, and size keeps the state Size2d starts with.
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
    {
        size.setClass (sizeClass);
        size.setSize (10.0, 10.0, false);
        size.linked.setValue (true, false);
    }
}

PlanePositionSampler::~PlanePositionSampler()
{
    placement.set (nullptr, false);
}

bool PlanePositionSampler::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name != "width" && name != "height")
        return PositionSampler::loadVariable (importer, name);
    // Starting from 10 by 10, a file's width of 4 gives (4, 10) and a height of 6 after it gives
    // (4, 6). The linked flag is not changed, and a failed read leaves size as it was.
    double value = 0.0;
    if (! importLength (importer, value))
        return false;
    // Both extents at once: a linked size would otherwise make the other extent follow.
    if (name == "width")
        size.setSize (value, size.getHeight());
    else
        size.setSize (size.getWidth(), value);
    return true;
}

void PlanePositionSampler::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    auto* resources = renderer.getStandardResources();
    if (! active || resources == nullptr)
        return;
    auto* p = placement.get();
    if (p != nullptr)
        renderer.pushModelMatrix (p->getMatrix());
    // Pushed after the placement, the scale acts along the placement's own axes. The rectangle
    // lies in the XZ plane, so height goes to z and the y factor can be 0.
    renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 ((float) size.getWidth(), 0.0f, (float) size.getHeight())));
    renderWhiteLines (renderer, &resources->getPlane());
    renderer.popModelMatrix();
    // Tests the same pointer as the push above, so that pushes and pops stay paired.
    if (p != nullptr)
        renderer.popModelMatrix();
}

//==============================================================================
void BoxPositionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxPositionSampler::size, "Size3d(PositiveMeters)", "size", { { "default", "{linked=True, x = 10.0, y = 10.0, z = 10.0}" }, { "oftenAnimated", "True" } });
}

BoxPositionSampler::BoxPositionSampler()
{
    qel::parentDeclaredMembers (*this);
    // Only the class depends on the lookup; the extents and the link are set in either case.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        size.setClass (sizeClass);
    size.setSize (10.0, 10.0, 10.0);
    size.linked.setValue (true, false);
    // The helper stays a unit box for good: renderHelpers scales it, so a change of size needs no
    // update here.
    helperBox = createHelper ("BoxGeometry");
    // The cast also gives null for a null helperBox, so a missing class just skips this. One
    // division per axis leaves the box's edges as its lines.
    if (auto* box = dynamic_cast<BoxGeometry*> (helperBox))
        for (auto* axis : { &box->precision.x, &box->precision.y, &box->precision.z })
            axis->setValue (1, true);
}

BoxPositionSampler::~BoxPositionSampler()
{
    if (helperBox != nullptr)
        helperBox->releaseReference();
}

bool BoxPositionSampler::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The index is the component of size: width is x, height is y, length is z. Any other name
    // gives -1 and goes to the base class.
    const int axis = name == "width" ? 0 : name == "height" ? 1
                                       : name == "length"   ? 2
                                                            : -1;
    if (axis < 0)
        return PositionSampler::loadVariable (importer, name);
    double value = 0.0;
    if (! importLength (importer, value))
        return false;
    // All three at once: a linked size would otherwise make the others follow.
    double xyz[3] = { size.getX(), size.getY(), size.getZ() };
    // From 10 × 10 × 10, a length of 3 gives (10, 10, 3); the other two are written back as they
    // were.
    xyz[axis] = value;
    size.setSize (xyz[0], xyz[1], xyz[2]);
    return true;
}

void BoxPositionSampler::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    if (! active)
        return;
    renderer.pushModelMatrix (glm::scale (glm::mat4 (1.0f), size.getVector()));
    // With no helper box nothing is drawn, but the matrix is still pushed and popped in pairs.
    renderWhiteLines (renderer, dynamic_cast<Geometry*> (helperBox));
    renderer.popModelMatrix();
}

//==============================================================================
void SpherePositionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpherePositionSampler::sphere, "Sphere", "sphere", { { "default", "{radius=10.0}" }, { "oftenAnimated", "True" } });
    c.variable (&SpherePositionSampler::penetration, "Percentage", "penetration", { { "default", "1.0" } });
}

SpherePositionSampler::SpherePositionSampler() : sphere (10.0), penetration (1.0)
{
    qel::parentDeclaredMembers (*this);
}

void SpherePositionSampler::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    auto* resources = renderer.getStandardResources();
    if (! active || resources == nullptr)
        return;
    // The standard sphere helper's circles have a radius of 0.01.
    renderer.pushModelMatrix (sphere.getMatrix() * glm::scale (glm::mat4 (1.0f), glm::vec3 (100.0f)));
    // For the default sphere, a point 0.01 from the centre goes to 1 by the factor 100, then to 10
    // by the sphere's matrix.
    renderWhiteLines (renderer, &resources->getHelperSphere());
    renderer.popModelMatrix();
}

//==============================================================================
void CylinderPositionSampler::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CylinderPositionSampler::height, "PositiveMeters", "height", { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&CylinderPositionSampler::radius, "Size2d(PositiveMeters)", "radius", { { "default", "{width=1.0, height=1.0, linked=True}" }, { "oftenAnimated", "True" } });
}

CylinderPositionSampler::CylinderPositionSampler() : height (1.0)
{
    qel::parentDeclaredMembers (*this);
    // As for the plane, the sizes are set only when the class is found.
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
    {
        radius.setClass (sizeClass);
        radius.setSize (1.0, 1.0, false);
        radius.linked.setValue (true, false);
    }
    helperCylinder = createHelper ("CylinderGeometry");
    if (auto* cylinder = dynamic_cast<CylinderGeometry*> (helperCylinder))
    {
        // The caps are off, so the lines show the side wall only. Height 1 and radii 1 repeat the
        // sampler's own defaults, which makes the helper right before any childChanged call.
        cylinder->precision.x.setValue (50, true);
        cylinder->precision.y.setValue (1, true);
        cylinder->topCap.setValue (false, true);
        cylinder->bottomCap.setValue (false, true);
        cylinder->height.setValue (1.0, true);
        cylinder->radius.setSize (1.0, 1.0);
    }
}

CylinderPositionSampler::~CylinderPositionSampler()
{
    if (helperCylinder != nullptr)
        helperCylinder->releaseReference();
}

Geometry* CylinderPositionSampler::getHelperCylinder() const
{
    // The helper is held as a plain Object, so each use casts it; a null helper stays null.
    return dynamic_cast<Geometry*> (helperCylinder);
}

void CylinderPositionSampler::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only the rendering copy draws: the data service's copy keeps its helper as made.
    auto* cylinder = dynamic_cast<CylinderGeometry*> (helperCylinder);
    if (cylinder != nullptr && isRenderingServiceThread())
    {
        // The child is recognised by its address as a direct member; a change of anything else
        // leaves the helper alone.
        if (child == &height)
            cylinder->height.setValue (height.getValue(), true);
        else if (child == &radius)
            cylinder->radius.setSize ((double) (float) radius.getWidth(), (double) (float) radius.getHeight());
    }
    // Runs on every thread and for every child, so the base class misses no change.
    PositionSampler::childChanged (child, origin);
}

void CylinderPositionSampler::renderHelpers (GraphicsRenderer& renderer, bool active)
{
    // No scale is pushed, unlike for the box: the helper already has the real height and radii.
    if (active)
        renderWhiteLines (renderer, getHelperCylinder());
}

//==============================================================================
void GeometryPositionSampler::declareVariables (qel::DeclarationContext& c)
{
    // Both pointers are weak, so the sampler keeps neither object alive and either can be null
    // when it is used.
    c.variable (&GeometryPositionSampler::geometry, "WeakPointer(Geometry)", "geometry");
    c.variable (&GeometryPositionSampler::mask, "WeakPointer(VertexMask)", "mask");
}

GeometryPositionSampler::GeometryPositionSampler()
{
    qel::parentDeclaredMembers (*this);
}

GeometryPositionSampler::~GeometryPositionSampler()
{
    geometry.set (nullptr, false);
    mask.set (nullptr, false);
}

} // namespace vimor
