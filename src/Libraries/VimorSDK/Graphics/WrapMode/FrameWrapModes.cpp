// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

#include <utility>

namespace vimor
{
// Holds one wrap mode for each side of a frame and keeps linked sides equal. An edited side
// arrives in childChanged, which looks at link and writes the mode to all sides, to the opposite
// side or to none. While these writes run, propagating is true and their own notifications stop
// early.
void FrameWrapModes::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "FrameWrapModes.kglsl");
}

void FrameWrapModes::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FrameWrapModes::link, "FrameSidesLink", "link", { { "default", "\"all\"" } });
    c.variable (&FrameWrapModes::top, "FrameWrapMode", "top");
    c.variable (&FrameWrapModes::bottom, "FrameWrapMode", "bottom");
    c.variable (&FrameWrapModes::left, "FrameWrapMode", "left");
    c.variable (&FrameWrapModes::right, "FrameWrapMode", "right");
}

FrameWrapModes::FrameWrapModes() : Object (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void FrameWrapModes::setAllSides (std::int64_t mode)
{
    // childChanged calls this with propagating already true; restoring the former value leaves the
    // clearing to that caller.
    const auto wasPropagating = std::exchange (propagating, true);
    for (auto* side : { &top, &bottom, &left, &right })
        side->setValue (mode);
    propagating = wasPropagating;
}

bool FrameWrapModes::isAllTransparent() const noexcept
{
    // Relies on transparent being 0 in FrameWrapMode::Value.
    return top.getValue() == 0 && bottom.getValue() == 0 && left.getValue() == 0 && right.getValue() == 0;
}

bool FrameWrapModes::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::IVector4d*> (&target) != nullptr || Object::canConvertTo (target);
}

void FrameWrapModes::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::IVector4d*> (&target))
        vector->setValue ((int) top.getValue(), (int) bottom.getValue(), (int) left.getValue(), (int) right.getValue(), true);
    else
        Object::convertTo (target);
}

void FrameWrapModes::childChanged (qel::Object* child, qel::Object* origin)
{
    Object::childChanged (child, origin);
    if (propagating)
        return;
    auto* side = dynamic_cast<FrameWrapMode*> (child);
    // The cast alone would let through a FrameWrapMode that is not one of the four sides, so the
    // address is compared as well. A change of link fails the cast: it moves no side by itself and
    // takes effect with the next edit of a side.
    if (side == nullptr || (side != &top && side != &bottom && side != &left && side != &right))
        return;

    propagating = true;
    const auto linkValue = link.getValue();
    const auto mode = side->getValue();
    const bool vertical = side == &top || side == &bottom;
    FrameWrapMode& opposite = side == &top ? bottom : side == &bottom ? top
                                                  : side == &left     ? right
                                                                      : left;
    // The pair modes count only for their own axis. With topBottom, an edit of top goes on to
    // bottom, while an edit of left is compared with leftRight, does not match and stays alone.
    // With leftRightAndTopBottom, both axes copy, each within its own pair.
    if (linkValue == qel::FrameSidesLink::all)
        setAllSides (mode);
    else if (linkValue == qel::FrameSidesLink::leftRightAndTopBottom || linkValue == (vertical ? qel::FrameSidesLink::topBottom : qel::FrameSidesLink::leftRight))
        opposite.setValue (mode);
    propagating = false;
}

} // namespace vimor
