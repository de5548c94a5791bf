// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"

#include <memory>
#include <vector>

namespace qel
{
class Class;
class State;
class SuccessStatus;
} // namespace qel

namespace vimor
{
class Geometry;

/**
    What a consumer class needs of the geometries it receives: its class attribute
    geometryRequirement (one property name, or a list of names) and the message of the last check,
    empty while satisfied.

    @code
    requirement.load (getClass());
    if (! vimor::checkGeometryProperties (requirement, geometry))
        return;   // skip this geometry; the status check reports requirement.message
    @endcode
*/
struct GeometryRequirement
{
    /** No class, no requirement, an empty message. */
    GeometryRequirement() = default;

    /** Stores cls and takes the value of its class attribute geometryRequirement (none when the
        class has no such attribute). */
    void load (qel::Class* cls);
    /** True while the message is empty; otherwise sets the status to error with the message. */
    bool checkStatus (qel::SuccessStatus& status) const;

    /** The consumer's meta-class. */
    qel::Class* consumerClass = nullptr;
    /** The declared requirement, shared with the class attribute. */
    std::shared_ptr<qel::State> requirement;
    /** Why the last geometry checked was refused; empty when it was accepted. */
    juce::String message;
};

/** Appends the properties named by the requirement: one for a string, one per entry of a list;
    names that are no property are skipped, and any other kind of value yields nothing. */
void readGeometryPropertyList (const GeometryRequirement& requirement, std::vector<GeometryProperty::Value>& list);

/** Whether geometry has every property the requirement names. Otherwise the message becomes "No "
    + the missing properties' friendly names + " information in geometry", the names joined with
    ", " and " nor " before the last one. The message is emptied on success. */
bool checkGeometryProperties (GeometryRequirement& requirement, const Geometry& geometry);

} // namespace vimor
