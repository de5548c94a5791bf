// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryRequirement.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"

namespace vimor
{

void GeometryRequirement::load (qel::Class* cls)
{
    consumerClass = cls;
    // A null class leaves the requirement null, which the checks treat as nothing required. The
    // message is not touched here; it changes with the next checkGeometryProperties.
    requirement = cls != nullptr ? cls->getState ("geometryRequirement") : nullptr;
}

bool GeometryRequirement::checkStatus (qel::SuccessStatus& status) const
{
    // The message itself is the record of failure, so this reports the most recent geometry
    // checked and not an earlier one that was refused.
    if (message.isEmpty())
        return true;
    status.setError (message);
    return false;
}

namespace
{
/** Calls visit with each property the requirement names, in order. */
template <class Visit>
void forEachRequiredProperty (const GeometryRequirement& requirement, Visit&& visit)
{
    const auto* state = requirement.requirement.get();
    if (state == nullptr)
        return;
    // value is uninitialised until parseValueName succeeds, so visit may only run behind that
    // test. Entries that are not strings, and unknown names, are passed over.
    auto visitName = [&visit] (const qel::State& named) {
        GeometryProperty::Value value;
        if (named.getType() == qel::State::Type::stringType && GeometryProperty::parseValueName (named.getString(), value))
            visit (value);
    };
    // A single name and a list take the same path through visitName; a null list entry is skipped.
    if (state->getType() == qel::State::Type::stringType)
        visitName (*state);
    else if (state->getType() == qel::State::Type::variablesType)
        for (int i = 0; i < state->getNumVariables(); ++i)
            if (const auto& entry = state->getVariable (i); entry != nullptr)
                visitName (*entry);
}
} // namespace

void readGeometryPropertyList (const GeometryRequirement& requirement, std::vector<GeometryProperty::Value>& list)
{
    // Entries are added in declared order after whatever list already holds, and a name declared
    // twice appears twice.
    forEachRequiredProperty (requirement, [&list] (GeometryProperty::Value value) { list.push_back (value); });
}

bool checkGeometryProperties (GeometryRequirement& requirement, const Geometry& geometry)
{
    // Runs for every draw: the list is walked in place, and names are made only for what is missing.
    juce::StringArray missing;
    forEachRequiredProperty (requirement, [&] (GeometryProperty::Value property) {
        if (! geometry.hasProperty (property))
            missing.add (qel::makeFriendlyName (GeometryProperty::getValueName (property)));
    });
    if (missing.isEmpty())
    {
        // Clearing the message removes an earlier refusal, which checkStatus would otherwise go on
        // reporting.
        requirement.message.clear();
        return true;
    }
    // The last name is set apart so that " nor " can precede it. With A, B and C missing, the
    // first two are joined to "A, B" and the result is "No A, B nor C information in geometry"; a
    // single missing A skips the join.
    juce::String names = missing[missing.size() - 1];
    if (missing.size() > 1)
        names = missing.joinIntoString (", ", 0, missing.size() - 1) + " nor " + names;
    requirement.message = "No " + names + " information in geometry";
    return false;
}

} // namespace vimor
