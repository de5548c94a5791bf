// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Element/Bank.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
// Gives banks their shared defaults: an overridable answer on presets, a declared attribute, and a
// loading step that handles one legacy name before Tool sees it.
bool Bank::canHavePresets() const
{
    return true;
}

void Bank::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("canHavePresets", "False");
}

bool Bank::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "editionMode")
    {
        switch (importer.getCurrentKind())
        {
            case qel::State::Type::voidType:
            case qel::State::Type::booleanType:
            case qel::State::Type::integerType:
            case qel::State::Type::realType:
            case qel::State::Type::stringType:
                // Returning true reports the entry as loaded although nothing is stored; an
                // integer 1, for example, is simply passed over.
                return true;
            case qel::State::Type::weakPointerType:
            case qel::State::Type::ownedPointerType:
            case qel::State::Type::variablesType:
            case qel::State::Type::classExpressionType:
            case qel::State::Type::nativePointerType:
            case qel::State::Type::bufferType:
                // A structured value under this name is not the legacy setting, so it goes on to
                // Tool like other names.
                break;
        }
    }
    return Tool::loadVariable (importer, name);
}

} // namespace vimor
