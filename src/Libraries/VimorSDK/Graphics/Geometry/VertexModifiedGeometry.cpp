// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifiedGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace vimor
{
namespace
{
/** The value name of the class attribute geometryProperty, declared as a string or a bare name. */
juce::String getDeclaredGeometryProperty (const qel::Class& cls)
{
    const auto* state = cls.findState ("geometryProperty");
    // A class without the attribute gives an empty name. The caller counts a property as added
    // only when that name parses and the parsed value matches.
    if (state == nullptr)
        return {};
    if (state->getType() == qel::State::Type::stringType)
        return state->getString();
    // Any other kind of state is written back to text, then stripped of outer white space and
    // quotes, so a bare name ends up in the same plain form as a string.
    return qel::toText (*state).trim().unquoted();
}
} // namespace

void VertexModifiedGeometry::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "VertexModifiedGeometry.kglsl");
}

void VertexModifiedGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexModifiedGeometry::modifier, "WeakPointer(VertexModifier)", "modifier");
}

VertexModifiedGeometry::VertexModifiedGeometry (Geometry* target) : VertexModifiedGeometry (staticMetaClass, target)
{
}

VertexModifiedGeometry::VertexModifiedGeometry (qel::Class* cls, Geometry* target) : DecoratorGeometry (cls, target)
{
    // Both public constructors delegate to this one, so the members are handled here once,
    // whichever constructor is used.
    qel::parentDeclaredMembers (*this);
}

VertexModifier* VertexModifiedGeometry::getModifier() const
{
    // The cast gives null both for an empty pointer and for an object that is not a
    // VertexModifier, so callers have a single case to test.
    return dynamic_cast<VertexModifier*> (const_cast<qel::WeakPointer<VertexModifier>&> (modifier).get());
}

bool VertexModifiedGeometry::hasProperty (GeometryProperty::Value property) const
{
    qel::Object* applied = getModifier();
    // A mask-applying modifier wraps the one whose class says what it adds.
    if (applied != nullptr && applied->getClass() != nullptr && applied->getClass()->getName() == "ApplyMaskVertexModifier")
    {
        // The wrapped modifier is found by variable name. If the variable is absent, of another
        // type or empty, applied becomes null and the decorated geometry answers alone. Only one
        // level is unwrapped: for a mask around a mask, the inner mask's own class is asked.
        auto* wrapped = dynamic_cast<qel::ObjectWeakPointer*> (applied->getVariableByName ("modifier"));
        applied = wrapped != nullptr ? wrapped->get() : nullptr;
    }
    if (applied != nullptr && applied->getClass() != nullptr)
    {
        // Read only after parseValueName has succeeded, which the short-circuiting condition below
        // ensures.
        GeometryProperty::Value added;
        if (GeometryProperty::parseValueName (getDeclaredGeometryProperty (*applied->getClass()), added) && added == property)
            return true;
    }
    // Reached on any mismatch too, so a modifier can add a property but cannot take one away from
    // the decorated geometry.
    return DecoratorGeometry::hasProperty (property);
}

const qel::UInt32Buffer* VertexModifiedGeometry::getVertexToPositions (std::uint64_t& numPositions) const
{
    if (auto* target = getTarget())
        return target->getVertexToPositions (numPositions);
    return Geometry::getVertexToPositions (numPositions);
}

bool VertexModifiedGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    // Fetched once, so that push and pop are decided by the same pointer. Reading the weak pointer
    // again after the draw could give null and leave the pushed modifier on the stack.
    auto* vertexModifier = getModifier();
    if (vertexModifier != nullptr)
        renderer.pushVertexModifier (vertexModifier);
    // The result is kept rather than returned at once because the pop must also follow a draw that
    // reports false.
    const bool drawn = DecoratorGeometry::render (renderer, property, instances);
    if (vertexModifier != nullptr)
        renderer.popVertexModifier();
    return drawn;
}

} // namespace vimor
