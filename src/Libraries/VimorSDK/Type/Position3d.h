// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector3d.h"

namespace vimor
{
/**
    A point in space in metres: a 3D vector whose components are Meters (its base class is
    Vector3d(Meters)). It offers the presets center, xAxis, yAxis and zAxis.

    @code
    vimor::Position3d target (0.0, 1.5, -2.0);
    auto doubled = target.scaled (2.0);
    @endcode
*/
class Position3d : public graphics::Vector3d
{
    QEL_OBJECT (Position3d, graphics::Vector3d)

public:
    /** Declares friendlyName, learnable and the presets. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** (0, 0, 0). */
    Position3d() : Position3d (staticMetaClass) {}
    /** (0, 0, 0) of the given class (a subclass such as Anchor3d). */
    explicit Position3d (qel::Class* cls);
    /** The vector's components (notified). */
    explicit Position3d (const glm::vec3& position);
    /** The components (notified). */
    Position3d (double x, double y, double z);
    /** Releases the components. */
    ~Position3d() override;

    /** A new position (x·s, y·s, z·s). */
    Position3d scaled (double s) const;
    /** A new position moved by the vector. */
    Position3d plus (const graphics::Vector3d& offset) const;
};

/** A position of a class of its own: the point an element turns and scales about. */
class Anchor3d : public Position3d
{
    QEL_OBJECT (Anchor3d, Position3d)

public:
    /** Declares friendlyName. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** (0, 0, 0). */
    Anchor3d() : Position3d (staticMetaClass) {}
};

} // namespace vimor
