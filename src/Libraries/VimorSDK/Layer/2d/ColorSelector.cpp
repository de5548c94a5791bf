// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

namespace vimor
{
// Declares the selector's shader source and turns an older owned-pointer mask state into a new
// selector object. The conversion makes its checks and creates the object before it moves the
// importer, so an early false leaves importer and target as they were.
void ColorSelector::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "ColorSelector.kglsl");
}

bool loadLegacyMaskColorSelector (qel::ObjectImporter& importer, const juce::String& name, qel::ObjectOwnedPointer& target)
{
    auto* state = importer.getCurrentState();
    if (name != "mask" || state == nullptr || state->getType() != qel::State::Type::ownedPointerType)
        return false;
    auto pointed = state->getOwnedPointer();
    auto* expression = pointed != nullptr ? pointed->getClassExpression() : nullptr;
    if (expression == nullptr || expression->form != qel::ClassExpression::className)
        return false;
    const auto& oldClass = expression->getName();
    // "ChannelMask" gives "ChannelColorSelector"; an unknown class gives null, which passes
    // through the next two lines and ends in false.
    const char* newClass = oldClass == "ColorKeyMask" ? "KeyColorSelector" : (oldClass == "ChannelMask" ? "ChannelColorSelector" : nullptr);
    auto* cls = newClass != nullptr ? qel::findClassByName (newClass) : nullptr;
    auto* selector = cls != nullptr ? cls->createObject (nullptr) : nullptr;
    if (selector == nullptr)
        return false;

    importer.pushState (pointed);
    for (int i = 0; i < importer.getNumVariables(); ++i)
    {
        const auto variableName = importer.getVariableName (i);
        // A variable that the selector lacks is skipped before its scope is opened.
        if (selector->findVariableIndexByName (variableName) < 0)
            continue;
        qel::ObjectImporter::VariableScope scope (importer, i);
        if (scope.isEntered())
            selector->loadVariable (importer, variableName);
    }
    // Balances pushState, so the caller finds the importer at the mask pointer again.
    importer.popState();
    // Set last, so that the notification finds the variables already loaded.
    target.set (selector, true);
    return true;
}

} // namespace vimor
