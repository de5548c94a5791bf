// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Position3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <glm/vec3.hpp>

namespace vimor
{
// Builds positions and derives new ones from them, leaving the originals as they were. The
// constructors taking values delegate to the default one, which passes through the constructor
// taking a class, so the class is set before any component is written. The arithmetic reads each
// component as a number through getReal and returns a separate object.
void Position3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Position\"");
    c.attribute ("learnable", "True");
    c.attribute ("presets", "{center = {x = 0.0, y = 0.0, z = 0.0}, xAxis = {x = 1.0, y = 0.0, z = 0.0}, "
                            "yAxis = {x = 0.0, y = 1.0, z = 0.0}, zAxis = {x = 0.0, y = 0.0, z = 1.0}}");
}

Position3d::Position3d (qel::Class* cls)
{
    // The class names the component class (Meters) through its base Vector3d(Meters).
    setClass (cls);
}

Position3d::Position3d (const glm::vec3& position) : Position3d()
{
    setValue (position, true);
}

Position3d::Position3d (double newX, double newY, double newZ) : Position3d()
{
    setValue (newX, newY, newZ, true);
}

Position3d::~Position3d() = default;

// Scaling (0, 1.5, -2) by 2 gives (0, 3, -4). The result is a plain Position3d, even when called
// on an Anchor3d.
Position3d Position3d::scaled (double s) const
{
    using numberComponents::getReal;
    return Position3d (getReal (getX()) * s, getReal (getY()) * s, getReal (getZ()) * s);
}

Position3d Position3d::plus (const graphics::Vector3d& offset) const
{
    using numberComponents::getReal;
    return Position3d (getReal (getX()) + getReal (offset.getX()), getReal (getY()) + getReal (offset.getY()), getReal (getZ()) + getReal (offset.getZ()));
}

void Anchor3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Anchor\"");
}

} // namespace vimor
