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
    requirement = cls != nullptr ? cls->getState ("geometryRequirement") : nullptr;
}

bool GeometryRequirement::checkStatus (qel::SuccessStatus& status) const
{
    if (message.isEmpty())
        return true;
    status.setError (message);
    return false;
}

void readGeometryPropertyList (const GeometryRequirement& requirement, std::vector<GeometryProperty::Value>& list)
{
    const auto* state = requirement.requirement.get();
    if (state == nullptr)
        return;
    auto appendName = [&list] (const qel::State& named) {
        GeometryProperty::Value value;
        if (named.getType() == qel::State::Type::stringType && GeometryProperty::parseValueName (named.getString(), value))
            list.push_back (value);
    };
    if (state->getType() == qel::State::Type::stringType)
        appendName (*state);
    else if (state->getType() == qel::State::Type::variablesType)
        for (int i = 0; i < state->getNumVariables(); ++i)
            if (const auto& entry = state->getVariable (i); entry != nullptr)
                appendName (*entry);
}

bool checkGeometryProperties (GeometryRequirement& requirement, const Geometry& geometry)
{
    std::vector<GeometryProperty::Value> required;
    readGeometryPropertyList (requirement, required);
    juce::StringArray missing;
    for (auto property : required)
        if (! geometry.hasProperty (property))
            missing.add (qel::makeFriendlyName (GeometryProperty::getValueName (property)));
    if (missing.isEmpty())
    {
        requirement.message.clear();
        return true;
    }
    juce::String names = missing[missing.size() - 1];
    if (missing.size() > 1)
        names = missing.joinIntoString (", ", 0, missing.size() - 1) + " nor " + names;
    requirement.message = "No " + names + " information in geometry";
    return false;
}

} // namespace vimor
