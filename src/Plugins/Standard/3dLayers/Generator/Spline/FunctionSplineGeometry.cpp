// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/FunctionSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <glm/geometric.hpp>

namespace vimor
{
namespace
{
/** A keyframe of the default function, at position holding key. */
juce::String defaultKeyframe (const char* position, const char* key)
{
    // Builds the declaration text of one keyframe; both arguments are pasted in unchanged, so they
    // must already be valid in that syntax.
    return juce::String ("=> 'Keyframe({input=Percentage,output=Position3d}) {position = ") + position + ", key = " + key + ", interpolator = \"default\"}";
}
} // namespace

void FunctionSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    const auto defaultFunction = "=> 'KeyframeFunction({input=Percentage,output=Position3d}) {keyframes = {" + defaultKeyframe ("0.0", "{x=0.0, y=0.0, z=0.0}") + ", " + defaultKeyframe ("1.0", "{x=0.0, y=0.0, z=1.0}") + "}}";
    c.variable (&FunctionSplineGeometry::function, "OwnedPointer(Function({input=Percentage,output=Position3d}))", "function",
                { { "default", defaultFunction }, { "propagateChildrenChanges", "True" } });
    c.variable (&FunctionSplineGeometry::closed, "Boolean", "closed");
    c.variable (&FunctionSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "100" } });
}

FunctionSplineGeometry::FunctionSplineGeometry() : ParametricGeometry (staticMetaClass), precision (100)
{
    qel::parentDeclaredMembers (*this);
}

FunctionSplineGeometry::~FunctionSplineGeometry()
{
    function.set (nullptr, false);
}

void FunctionSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    // Compares child, not origin: an edit deep inside the function counts once it is passed up as
    // a change of function.
    if (child == &function || child == &closed || child == &precision)
        invalidate();
}

void FunctionSplineGeometry::generateVertices()
{
    // The pointer can hold any object type, so anything that is not a Function is treated like an
    // empty pointer and yields no vertices.
    auto* curve = qel::dynamicCast<Function> (function.get());
    if (curve == nullptr)
        return;
    const bool loop = closed.getValue();
    const auto n = atLeast (precision.getValue(), 1);
    // Precision 4 gives 5 open samples at 0, 0.25, 0.5, 0.75 and 1, or 4 closed samples at 0, 1/3,
    // 2/3 and 1. Both reach input 1; the closed strip then joins that sample to the first.
    const auto count = loop ? n : n + 1;
    if (! isWithinMeshVertexBound ((double) count))
        return;
    // One sample (a closed curve of precision 1) has no step: its one vertex is at input 0.
    const double step = count > 1 ? 1.0 / (double) (count - 1) : 0.0;
    // One object serves all evaluations and is zeroed before each, so a component the function
    // leaves unwritten reads as 0 and not as the previous sample's value.
    Position3d sample;
    auto evaluate = [&] (double x) {
        sample.setValue (0.0, 0.0, 0.0, false);
        curve->evaluate (x, sample);
        return glm::vec3 (readVector (sample));
    };

    reserveSplineVertices (*this, (std::uint32_t) count);
    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    // A sliding window of three samples gives each vertex its neighbours with one new evaluation
    // per step. It starts one step before 0 and ends one step after 1, so the function is also
    // called outside its 0 to 1 range.
    auto previous = evaluate (-step), current = evaluate (0.0);
    for (std::int64_t i = 0; i < count; ++i)
    {
        const float t = (float) i * (float) step;
        const auto next = evaluate ((double) t + step);
        // The direction spans two steps, from the sample before to the sample after. With a single
        // vertex the step is 0 and all three samples are taken at input 0.
        writeSpaceCurveVertex (range, i, current, next - previous, t);
        previous = current;
        current = next;
    }
}

void FunctionSplineGeometry::generatePrimitives()
{
    const auto count = getNumVertices();
    addSplineStrip (*this, "Function", count, closed.getValue());
    // Every vertex gets a dot, closed or not, because a closed curve stores no repeated vertex
    // here.
    addSplineDots (*this, "Function Dots", count);
}

} // namespace vimor
