// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/MissingDefaultClasses.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

#include <mutex>
#include <set>

namespace vimor
{
// Explains an empty owned pointer by looking at its declared default. It follows the variable's
// signature to the default state and its class expression, then confirms that the live pointer is
// empty and that the expression does not resolve. Any step that fails returns false without a
// warning. Only a proven missing class reaches the shared set that limits the warning to one per
// class and variable.
bool reportMissingDefaultClass (const qel::Object& owner, const juce::String& variableName)
{
    auto* cls = owner.getClass();
    auto* signature = cls != nullptr ? cls->findVariableSignature (variableName) : nullptr;
    auto declared = signature != nullptr ? signature->getState ("default") : nullptr;
    if (declared == nullptr || declared->getType() != qel::State::Type::ownedPointerType)
        return false;
    auto pointee = declared->getOwnedPointer();
    auto* expression = pointee != nullptr ? pointee->getClassExpression() : nullptr;
    if (expression == nullptr)
        return false;
    const int index = cls->findVariableIndex (variableName);
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (owner.getVariable (index));
    if (pointer == nullptr || pointer->get() != nullptr)
        return false;
    const auto className = expression->toString();
    if (qel::isValidClassExpression (className))
        return false;

    // Shared by all callers, so the mutex guards each access to the set.
    static std::mutex lock;
    static std::set<juce::String> reported;
    const auto key = cls->getName() + "::" + variableName;
    {
        std::lock_guard<std::mutex> guard (lock);
        // A repeated key still returns true: the class is missing, only the warning has been given
        // already.
        if (! reported.insert (key).second)
            return true;
    }
    if (auto* context = qel::getExecutionContext())
        context->warning ("The default of " + key + " names the class " + className + ", which is not registered");
    return true;
}

} // namespace vimor
