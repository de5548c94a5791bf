// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/Instancing.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <glm/glm.hpp>

#include <initializer_list>

namespace vimor
{
namespace
{
// Instances generator geometries on the points of an input geometry and exposes the result as a
// node modifier. A call to modify combines the masks and passes them to updateInstances, which
// runs a feedback pass over the input points and then collects the geometries of the active
// generators. Drawing later reads those captured records through a vertex modifier, one generator
// after another, with a selector range deciding which instances each generator shows. The
// readiness and count methods depend on whether the CPU can know how many records the pass wrote,
// so updateInstances must have succeeded before the result is drawn.
const char* const randomSelector = "=> 'RandomVertexMask void";
const char* const boxGenerators = "{ =>'BoxNodeGenerator {precision = {x=1, y=1, z=1}, size = {x=0.1, y=0.1, z=0.1}}}";

/** Whether mask is what a node modifier combines without usable masks at full intensity: the
    composite of the full mask alone, everything at opacity 1. */
bool isFullMaskAlone (VertexMask* mask)
{
    auto* composite = qel::dynamicCast<CompositeVertexMask> (mask);
    // The comparison with 1.0 is exact: an opacity of 0.999, or a second mask in the composite,
    // gives false, and render then asks the GPU for the number of records.
    if (composite == nullptr || composite->opacity.getValue() != 1.0 || composite->masks.size() != 1)
        return false;
    auto* full = qel::dynamicCast<FullVertexMask> (composite->masks.get (0));
    // An inverted full mask does not qualify, even at opacity 1.
    return full != nullptr && full->opacity.getValue() == 1.0 && ! full->inverse.getValue();
}
} // namespace

//==============================================================================
void InstantiateInputGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InstantiateInputGeometryShader::mask, "WeakPointer(VertexMask)", "mask");
    c.variable (&InstantiateInputGeometryShader::selector, "WeakPointer(VertexMask)", "selector");
    c.variable (&InstantiateInputGeometryShader::referential, "ReferentialChoice", "referential");
}

InstantiateInputGeometryShader::InstantiateInputGeometryShader()
    : GeometryShader (staticMetaClass), referential (qel::findClassByName ("ReferentialChoice"), 0)
{
    qel::parentDeclaredMembers (*this);
}

InstantiateInputGeometryShader::~InstantiateInputGeometryShader()
{
    mask.set (nullptr, false);
    selector.set (nullptr, false);
}

//==============================================================================
InstantiateInputGeometry::InstantiateInputGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    // The shader is an embedded member, not a declared variable, so it gets its parent by hand.
    shader.setParent (this);
}

bool InstantiateInputGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::points;
}

// The strict answer looks only at the intensity of the mask: 1.0 or no intensity variable gives
// true, 0.5 gives false. It does not look at which masks a composite contains, which is why render
// also tests everyPointKept.
bool InstantiateInputGeometry::isReady (bool relaxed) const
{
    if (relaxed)
        return PointsRenderedGeometry::isReady (relaxed);
    // The const_cast gives get() a non-const pointer to work on inside this const method; the mask
    // itself is not changed here.
    auto* mask = const_cast<qel::WeakPointer<VertexMask>&> (shader.mask).get();
    if (mask == nullptr)
        return true;
    auto* intensity = mask->getIntensityVariable();
    return intensity == nullptr || intensity->getValue() == 1.0;
}

void InstantiateInputGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    // The order fixes where each value sits in the record: position at float 0, tangent at 3,
    // normal at 6, bitangent at 9, color at 12 and selector at 16, 17 in all. A change here must
    // be matched by the shader code that reads the records, where record 2 starts at texel 34.
    const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "tangent", 3 }, { "normal", 3 }, { "bitangent", 3 }, { "color", 4 }, { "selector", 1 } };
    for (const auto& [name, components] : attributes)
    {
        array.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
        // The name is set on the entry just added, hence size() - 1; it has to follow addBuffer
        // directly.
        array.get (array.size() - 1)->layout.setName (name);
    }
}

//==============================================================================
void InstantiateVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InstantiateVertexModifier::geometryBuffer, "WeakPointer(Buffer)", "geometryBuffer");
    c.variable (&InstantiateVertexModifier::selectorRange, "Vector2d", "selectorRange");
    c.variable (&InstantiateVertexModifier::outOfScreenPosition, "Position3d", "outOfScreenPosition");
}

InstantiateVertexModifier::InstantiateVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

InstantiateVertexModifier::~InstantiateVertexModifier()
{
    geometryBuffer.set (nullptr, false);
}

//==============================================================================
void InstantiatedGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InstantiatedGeometry::selector, "OwnedPointer(VertexMask)", "selector", { { "default", randomSelector }, { "displayInElementTree", "True" } });
    c.variable (&InstantiatedGeometry::generators, "OwnedVector(NodeGenerator)", "generators", { { "default", boxGenerators } });
}

InstantiatedGeometry::InstantiatedGeometry() : DecoratorGeometry (staticMetaClass, nullptr)
{
    qel::parentDeclaredMembers (*this);
    // Only selector and generators are declared variables, so these two embedded members are given
    // their parent separately.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &input, &vertexModifier })
        member->setParent (this);
}

InstantiatedGeometry::~InstantiatedGeometry()
{
    // The vector holds plain pointers, so clearing it deletes no geometry.
    generatorGeometries.clear();
    input.shader.mask.set (nullptr, false);
    input.shader.selector.set (nullptr, false);
    vertexModifier.geometryBuffer.set (nullptr, false);
}

// The order of steps matters: the shader gets its mask, selector and referential before the pass,
// the points are updated before they are rendered, and the record buffer is handed to the vertex
// modifier only once the pass has succeeded.
bool InstantiatedGeometry::updateInstances (GraphicsRenderer& renderer, VertexMask* mask, int referential, juce::String& error)
{
    auto* points = getTarget();
    if (points == nullptr)
    {
        error = "no input geometry";
        return false;
    }
    if (selector.get() == nullptr)
        return false;

    input.shader.mask.set (mask, false);
    input.shader.selector.set (selector.get(), false);
    input.shader.referential.setValue (referential);
    // Recorded for this pass, since render has to judge the count by the mask the records were
    // made with.
    everyPointKept = isFullMaskAlone (mask);
    auto* context = renderer.getGraphicsContext();
    if (context != nullptr)
        points->update (*context);

    if (! input.renderPointsIntoFeedback (renderer, *points, 1, points->getNumPoints(), input.shader, error))
        return false;
    if (context != nullptr)
        input.update (*context);
    vertexModifier.geometryBuffer.set (input.geometryBuffer.get(), false);

    // Generators that are switched off or return no geometry leave no gap in the list. With three
    // generators and one inactive, render sees two entries and splits the selector range in
    // halves, not thirds.
    generatorGeometries.clear();
    for (auto* generator : generators.getElements())
        if (auto* nodeGenerator = qel::dynamicCast<NodeGenerator> (generator); nodeGenerator != nullptr && isActivationOn (*nodeGenerator))
            if (auto* geometry = nodeGenerator->generateGeometry (renderer))
                generatorGeometries.push_back (geometry);
    return true;
}

bool InstantiatedGeometry::hasProperty (GeometryProperty::Value property) const
{
    for (auto* geometry : generatorGeometries)
        if (geometry->hasProperty (property))
            return true;
    return false;
}

bool InstantiatedGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool instanced, juce::String& message)
{
    // A single input point needs no instanced preparation unless the caller itself asks for it.
    const bool several = input.getNumPoints() > 1 || instanced;
    bool prepared = false;
    for (auto* geometry : generatorGeometries)
        prepared = geometry->prepareRender (renderer, property, several, message) || prepared;
    return prepared;
}

bool InstantiatedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    // Drawn instanced, the copies are baked first by the ComputeIfInstancedGeometry around this one.
    if (instances != 1)
        return false;
    if (! input.hasProperty (GeometryProperty::points))
        return false;

    // The CPU knows the count only when pass 1 kept every point; otherwise records left from an
    // earlier pass would draw as ghost instances.
    std::uint64_t count = 0;
    // Both tests are needed before the point count can be used. If a mask keeps 40 of 100 points,
    // the branch below reads 40 from the GPU; without a graphics context the count stays 0.
    if (input.isReady (false) && everyPointKept)
        count = input.getNumPoints();
    else if (auto* context = renderer.getGraphicsContext())
        count = input.getNumWrittenVertices (*context);
    // Having no instance to draw counts as success, not as a failure to render.
    if (count == 0)
        return true;

    // Clip coordinates run from -1 to 1, so (2, 2) lies outside the visible square. The inverse
    // matrix brings that point into model space, and the division by w undoes the perspective. If
    // the matrix only scales by 0.5, the result is (4, 4, 0).
    const glm::vec4 outside = glm::inverse (renderer.getModelToTargetMatrix()) * glm::vec4 (2.0f, 2.0f, 0.0f, 1.0f);
    vertexModifier.outOfScreenPosition.setValue (outside.x / outside.w, outside.y / outside.w, outside.z / outside.w, false);
    // The push must be matched by the pop after the loop, so an early return added in between
    // would leave the modifier active for later drawing.
    renderer.pushVertexModifier (&vertexModifier);
    const auto n = (double) generatorGeometries.size();
    for (size_t i = 0; i < generatorGeometries.size(); ++i)
    {
        // With four generators, entry 1 gets 0.25 to 0.5. The upper bound of one entry is computed
        // exactly like the lower bound of the next, and since only the upper one is included, a
        // selector of 0.25 belongs to entry 0 alone. An empty list never reaches the division.
        vertexModifier.selectorRange.setValue ((double) i / n, (double) (i + 1) / n, false);
        // Every generator is drawn for all records and the vertex stage collapses those outside
        // its range: 100 records and four generators make 400 instances, of which at most 100
        // show.
        generatorGeometries[i]->render (renderer, property, (int) count);
    }
    renderer.popVertexModifier();
    return true;
}

// The member pointer calls the override of each geometry's own class. Generators of 8 and 24
// points over 100 input points give 3200, which includes the instances collapsed off screen.
std::uint64_t InstantiatedGeometry::countOf (std::uint64_t (Geometry::*count)() const) const
{
    if (! input.isReady (false))
        return 0;
    std::uint64_t sum = 0;
    for (auto* geometry : generatorGeometries)
        sum += (geometry->*count)();
    return sum * input.getNumPoints();
}

std::uint64_t InstantiatedGeometry::getNumPoints() const
{
    return countOf (&Geometry::getNumPoints);
}

std::uint64_t InstantiatedGeometry::getNumLines() const
{
    return countOf (&Geometry::getNumLines);
}

std::uint64_t InstantiatedGeometry::getNumTriangles() const
{
    return countOf (&Geometry::getNumTriangles);
}

// The argument is ignored and the strict question is put to the input and to a single generator.
bool InstantiatedGeometry::isReady (bool) const
{
    if (generatorGeometries.empty() || ! input.isReady (false))
        return true;
    if (generatorGeometries.size() == 1)
        return generatorGeometries.front()->isReady (false);
    return false;
}

//==============================================================================
void InstantiateNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&InstantiateNodeModifier::referential, "ReferentialChoice", "referential", { { "default", "\"vertex\"" } });
    // The instanced geometry's own properties, read and written there.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<InstantiateNodeModifier&> (object).instances.selector; }, "OwnedPointer(VertexMask)",
                       "selector", { { "default", randomSelector }, { "displayInElementTree", "True" } });
    // Like the selector, this gives access to the member inside instances, so the modifier keeps
    // no second list that could differ.
    c.variableThrough ([] (qel::Object& object) -> qel::Object* { return &static_cast<InstantiateNodeModifier&> (object).instances.generators; },
                       "OwnedVector(NodeGenerator)", "generators", { { "default", boxGenerators } });
}

InstantiateNodeModifier::InstantiateNodeModifier() : referential (qel::findClassByName ("ReferentialChoice"), 0)
{
    qel::parentDeclaredMembers (*this);
    instances.setParent (this);
    result.setParent (this);
    // Sets up the chain once: result wraps instances, and modify later points instances at the
    // input geometry.
    result.geometry.set (&instances, false);
}

InstantiateNodeModifier::~InstantiateNodeModifier()
{
    result.geometry.set (nullptr, false);
    instances.geometry.set (nullptr, false);
}

// The returned geometry is a member of this modifier, reused by each call, so a caller must not
// delete it and a new call changes what an earlier pointer shows.
Geometry* InstantiateNodeModifier::modify (GraphicsRenderer& renderer, Geometry& geometry, VertexMask* extraMask)
{
    error.clear();
    // Must come before updateInstances, which takes its points from this target.
    instances.geometry.set (&geometry, false);
    if (! instances.updateInstances (renderer, combineMasks (geometry, extraMask), (int) referential.getValue(), error))
        return nullptr;
    // The records have just been replaced, so flags set for the earlier ones no longer hold.
    result.clearComputedFlags();
    return &result;
}

bool InstantiateNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (! NodeModifier::checkValidity (status))
        return false;
    if (instances.generators.size() == 0)
    {
        status.setError ("Missing generator");
        return false;
    }
    // The message stems from the last modify, which clears it on entry; a later successful call
    // therefore removes it.
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    return true;
}

bool InstantiateNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true here keeps the name from reaching the base class, and its value is not read.
    if (name == "normalizeReferential")
        return true;
    return NodeModifier::loadVariable (importer, name);
}

} // namespace vimor
