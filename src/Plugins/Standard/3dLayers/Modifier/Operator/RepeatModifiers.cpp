// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/RepeatModifiers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

#include <cstring>

namespace vimor
{
// Draws a geometry several times in one instanced draw, each copy moved one placement step further
// than the last. The node modifier points the repeated geometry at its input, has the matrices
// rebuilt, and returns an output that wraps the repeated geometry. Drawing then pushes a vertex
// modifier, which picks a matrix by instance number, around the input's own draw. The matrices
// exist twice, in the repeated geometry and in its vertex modifier, and are rewritten together.
// They must be rebuilt after a change of count, placement or order and before the next draw.
void RepeatVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RepeatVertexModifier::matrices, "Vector4Buffer", "matrices");
}

RepeatVertexModifier::RepeatVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void RepeatedGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RepeatedGeometry::count, "PositiveInteger", "count", { { "default", "5" } });
    c.variable (&RepeatedGeometry::inverseOrder, "Boolean", "inverseOrder", { { "advanced", "True" } });
    c.variable (&RepeatedGeometry::placement, "OwnedPointer(Placement3d)", "placement", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
    c.variable (&RepeatedGeometry::matrices, "Vector4Buffer", "matrices", { { "internal", "True" } });
}

RepeatedGeometry::RepeatedGeometry() : DecoratorGeometry (staticMetaClass, nullptr)
{
    qel::parentDeclaredMembers (*this);
    repeat.setParent (this);
}

RepeatedGeometry::~RepeatedGeometry()
{
    geometry.set (nullptr, false);
    placement.set (nullptr, false);
}

bool RepeatedGeometry::updateMatrices()
{
    const auto n = (std::uint64_t) std::max (0, count.getValue());
    // A count read from a document may ask for more than can be had: nothing changes then. Beyond
    // 2^27 texels (2^25 matrices) no driver here samples the buffer, so larger counts are refused
    // before asking for gigabytes.
    constexpr std::uint64_t maxCopies = std::uint64_t (1) << 25;
    // The cap is tested first, so an excessive count never reaches either resize. With n held in
    // 64 bits, 4 * n cannot overflow.
    if (n > maxCopies || ! matrices.resize (4 * n, false) || ! repeat.matrices.resize (4 * n, false))
        return false;
    // Without a placement the step stays the identity, so all copies coincide with the input.
    glm::mat4 step (1.0f);
    if (auto* p = placement.get())
        step = p->getMatrix();
    if (n > 0)
    {
        auto* columns = static_cast<glm::vec4*> (matrices.lockForWriting());
        glm::mat4 power (1.0f);
        for (std::uint64_t i = 0; i < n; ++i, power = power * step)
        {
            // Only the slot changes with the order, while power is always the step to the power i.
            // With three copies inverted, i = 0 writes the identity to slot 2 (texels 8 to 11) and
            // i = 2 writes the squared step to slot 0.
            const auto k = inverseOrder.getValue() ? n - 1 - i : i;
            for (int column = 0; column < 4; ++column)
                columns[4 * k + (std::uint64_t) column] = power[column];
        }
        auto* copied = static_cast<glm::vec4*> (repeat.matrices.lockForWriting());
        // The copy reads through the first buffer's pointer, so that buffer stays locked until
        // this is done.
        std::memcpy (copied, columns, (size_t) (4 * n) * sizeof (glm::vec4));
        repeat.matrices.unlockForWriting (copied);
        matrices.unlockForWriting (columns);
    }
    matrices.changed();
    repeat.matrices.changed();
    return true;
}

bool RepeatedGeometry::prepareRender (GraphicsRenderer& renderer, GeometryProperty::Value property, bool, juce::String& message)
{
    auto* target = getTarget();
    // The caller's compute flag is ignored: what counts is whether render will ask the target for
    // more than one instance.
    return target == nullptr || target->prepareRender (renderer, property, count.getValue() > 1, message);
}

bool RepeatedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    // The instance number already selects the copy's matrix, which leaves none to tell outer
    // instances apart.
    auto* target = getTarget();
    if (target == nullptr || instances != 1)
        return false;
    // The modifier must surround just this draw, or later geometry would be placed by these
    // matrices too. The count is read afresh here, so it has to match the one updateMatrices last
    // used, since each instance looks up its own matrix.
    renderer.pushVertexModifier (&repeat);
    target->render (renderer, property, count.getValue());
    renderer.popVertexModifier();
    return true;
}

std::uint64_t RepeatedGeometry::getNumPoints() const
{
    auto* target = getTarget();
    // Clamping before the cast keeps a negative count from becoming a huge unsigned one, and the
    // cast makes the product 64-bit: 5 copies of 1000 points give 5000.
    return target != nullptr ? (std::uint64_t) std::max (0, count.getValue()) * target->getNumPoints() : 0;
}

std::uint64_t RepeatedGeometry::getNumLines() const
{
    auto* target = getTarget();
    return target != nullptr ? (std::uint64_t) std::max (0, count.getValue()) * target->getNumLines() : 0;
}

std::uint64_t RepeatedGeometry::getNumTriangles() const
{
    auto* target = getTarget();
    return target != nullptr ? (std::uint64_t) std::max (0, count.getValue()) * target->getNumTriangles() : 0;
}

bool RepeatedGeometry::isReady (bool flag) const
{
    auto* target = getTarget();
    return target != nullptr && target->isReady (flag);
}

//==============================================================================
namespace
{
/** The variable of the repeated geometry that the modifier shows as its own. */
template <class M>
qel::VariableAccessor repeatedVariable (M RepeatedGeometry::*member)
{
    // The accessor finds the member anew in whichever object it is given, which must be a
    // RepeatNodeModifier because the cast is unchecked.
    return [member] (qel::Object& o) -> qel::Object* { return &(static_cast<RepeatNodeModifier&> (o).getRepeated().*member); };
}
} // namespace

void RepeatNodeModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("masks", "visible", "False");
    // These variables live in the repeated geometry alone, so edits and loads reach it directly
    // and no second value needs synchronising.
    c.variableThrough (repeatedVariable (&RepeatedGeometry::count), "PositiveInteger", "count", { { "default", "5" } });
    c.variableThrough (repeatedVariable (&RepeatedGeometry::inverseOrder), "Boolean", "inverseOrder", { { "advanced", "True" } });
    c.variableThrough (repeatedVariable (&RepeatedGeometry::placement), "OwnedPointer(Placement3d)", "placement",
                       { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
    c.variableThrough (repeatedVariable (&RepeatedGeometry::matrices), "Vector4Buffer", "matrices", { { "internal", "True" } });
}

RepeatNodeModifier::RepeatNodeModifier()
{
    repeated.setParent (this);
    output.setParent (this);
    // This link is permanent: output leads to repeated, and modify changes only what repeated
    // leads to.
    output.geometry.set (&repeated, false);
}

RepeatNodeModifier::~RepeatNodeModifier()
{
    output.geometry.set (nullptr, false);
}

Geometry* RepeatNodeModifier::modify (GraphicsRenderer&, Geometry& geometry, VertexMask*)
{
    repeated.geometry.set (&geometry, true);
    // The flag is rewritten on every call, so a later success clears the error that checkValidity
    // reports.
    allocationFailed = ! repeated.updateMatrices();
    if (allocationFailed)
        return nullptr;
    // A copy baked earlier may hold the previous input or matrices, so it must be computed again
    // when next needed.
    output.clearComputedFlags();
    return &output;
}

bool RepeatNodeModifier::checkValidity (qel::SuccessStatus& status)
{
    if (allocationFailed)
    {
        // This also covers counts refused by the cap without any allocation attempt, such as
        // 40000000, which exceeds 33554432.
        status.setError ("The matrices of " + juce::String (repeated.count.getValue()) + " copies could not be allocated");
        return false;
    }
    return NodeModifier::checkValidity (status);
}

bool RepeatNodeModifier::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true reports the entry as handled, so loading carries on without the base class
    // seeing it.
    if (name == "modifiers")
        return true;
    return NodeModifier::loadVariable (importer, name);
}

} // namespace vimor
