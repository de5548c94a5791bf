// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Shader/ShaderStages.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace graphics
{
// Turns the geometry type names that a stage's class carries as attributes into enumeration
// values. Both getters share readGeometryType, which looks the name up and parses it on each call,
// keeping no result.
GeometryType::Value GeometryShader::getInputGeometryType() const
{
    return readGeometryType ("inputGeometryType");
}

GeometryType::Value GeometryShader::getOutputGeometryType() const
{
    return readGeometryType ("outputGeometryType");
}

GeometryType::Value GeometryShader::readGeometryType (const char* attributeName) const
{
    auto* cls = getClass();
    const auto name = cls != nullptr ? cls->getString (attributeName, {}) : juce::String();

    GeometryType type;
    // Wrapping the name in a state lets the general object loader parse it; an empty name takes
    // the same path.
    qel::loadObjectFromState (type, *qel::getExecutionContext(), std::make_shared<qel::State> (name), 1);
    return type.get();
}

} // namespace graphics
