// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/FunctionLinkModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

namespace vimor
{
namespace
{
// Runs a link's numeric input through a held function and writes the result into the link's
// output. The same function decides which input classes are accepted and which class comes out, so
// both answers change when it is replaced. Concrete classes come from a generator, which is given
// this creator and the two declaring methods. Edits inside the function arrive in childChanged,
// which flags the link host only after activate has run.
qel::Object* createFunctionLinkModifier()
{
    return new FunctionLinkModifier();
}
} // namespace

void FunctionLinkModifier::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Function\"");
}

void FunctionLinkModifier::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // The words input and output in the type text are the generator's parameters, so they must
    // match the names passed to FunctionClassGenerator below.
    c.variable (&FunctionLinkModifier::function, "OwnedPointer(Function({input=input, output=output}))", "function", { { "propagateChildrenChanges", "True" } });
}

FunctionLinkModifier::FunctionLinkModifier()
{
    qel::parentDeclaredMembers (*this);
    function.setFlag (qel::Object::flagPropagateChildrenChanges);
}

FunctionLinkModifier::~FunctionLinkModifier()
{
    // Emptied in the body, while this object is still a complete FunctionLinkModifier, not later
    // during member destruction.
    function.set (nullptr, false);
}

bool FunctionLinkModifier::acceptsInputClass (qel::Class* cls)
{
    auto* f = function.get();
    if (f == nullptr || cls == nullptr)
        return false;
    auto* inputClass = f->getInputClass();
    return inputClass != nullptr && cls->inheritsFrom (inputClass);
}

qel::Class* FunctionLinkModifier::getOutputClass (qel::Class* inputClass)
{
    auto* f = function.get();
    return f != nullptr ? f->getOutputClass() : inputClass;
}

bool FunctionLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    auto* f = function.get();
    // Evaluation takes a double, so an input that is no Number is refused even if its class suits
    // the function; the output then stays untouched.
    auto* number = qel::dynamicCast<qel::Number> (&input);
    if (f == nullptr || number == nullptr)
        return false;
    return f->evaluate (number->getRealValue(), output);
}

bool FunctionLinkModifier::activate()
{
    activatedOnce = true;
    return LinkModifier::activate();
}

void FunctionLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &function)
    {
        qel::IgnoreVariableDependenciesDeclarator ignore;
        auto* owner = origin != nullptr ? origin->getParent() : nullptr;
        // A variable its owner reports as not editable does not flag the link; otherwise a
        // function writing one while evaluating would request another evaluation. A null origin,
        // or one without a parent, counts as editable.
        const bool editableOrigin = owner == nullptr || owner->isVariableEditable (origin, ignore);
        if (activatedOnce && editableOrigin)
            flagLinkHost (*this);
        if (origin == &function)
            editable.changed(); // a function was set, replaced or removed
    }
    LinkModifier::childChanged (child, origin);
}

void declareFunctionLinkModifierClasses (qel::Library& library)
{
    qel::declareClass<FunctionLinkModifier> (library, "FunctionLinkModifier", "LinkModifier", { .isAbstract = true });
    qel::Library::declareClassGenerator (library, "FunctionLinkModifier",
                                         new FunctionClassGenerator ({ "input", "output" }, "FunctionLinkModifier", &createFunctionLinkModifier,
                                                                     &FunctionLinkModifier::declareGeneratedAttributes, &FunctionLinkModifier::declareGeneratedVariables));
}

} // namespace vimor
