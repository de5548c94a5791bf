// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The generated function modifiers through a real link.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Link/Modifier/FunctionLinkModifier.h"

namespace functionLinkModifierTest
{
using namespace toolLinkTestSupport;

using FunctionLinkModifiers = ToolLinkFixture;

/** A function modifier from Real to Real holding a constant function of value. */
vimor::FunctionLinkModifier* makeConstant (double value)
{
    // The parameters are part of the class name, so the class is looked up as text at run time. If
    // the lookup or the cast fails the result is null, which the tests assert on before using the
    // modifier.
    auto* cls = qel::findClassByName ("FunctionLinkModifier({input=Real,output=Real})");
    auto* m = cls != nullptr ? dynamic_cast<vimor::FunctionLinkModifier*> (cls->createObject (nullptr)) : nullptr;
    if (m == nullptr)
        return nullptr;
    // The function's input and output classes repeat those of the modifier, so that the two fit
    // together.
    auto* f = dynamic_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Real,output=Real})")->createObject (nullptr));
    // The constant's value is reached as a general object. The cast holds because the class name
    // above fixes the output as Real.
    static_cast<qel::Real*> (f->value)->setValue (value);
    m->function.set (f, false);
    return m;
}

TEST_F (FunctionLinkModifiers, TheFunctionsValueReachesTheTargetAndItsClassIsChecked)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    auto* modifier = makeConstant (0.7);
    ASSERT_NE (modifier, nullptr);
    EXPECT_EQ (modifier->getClass()->getFriendlyName(), "Function");
    anySourceOf (*link).modifiers.append (modifier, false);
    anySourceOf (*link).value.set (linkTestSupport::real (3.0), false);
    qel::SuccessStatus status;
    EXPECT_TRUE (link->checkValidity (status)) << status.getMessage();
    link->update (engine->renderingContext.frameInformation);
    // The source gives 3.0 and the target still gets 0.7: a constant function ignores its input,
    // so this number can only have come from the function.
    EXPECT_DOUBLE_EQ (linkTestSupport::realOf (*link->targets.get (0)), 0.7);

    // A function taking Reals refuses a text source.
    anySourceOf (*link).value.set (new qel::StringObject ("x"), true);
    // The same link was valid a moment ago, so the changed source class alone turns the result.
    EXPECT_FALSE (link->checkValidity (status));
    EXPECT_FALSE (modifier->acceptsInputClass (qel::classOf<qel::StringObject>()));

    // Without a function every class is refused and every evaluation fails.
    modifier->function.set (nullptr, true);
    EXPECT_FALSE (modifier->acceptsInputClass (qel::classOf<qel::Real>()));
    // Input and output behave differently here: with no function the modifier accepts no class,
    // yet it still reports the Real from its own parameters as output.
    EXPECT_EQ (modifier->getOutputClass (qel::classOf<qel::Real>()), qel::classOf<qel::Real>());
}

TEST_F (FunctionLinkModifiers, EditsInsideTheFunctionReevaluateTheLinkOnceActivated)
{
    auto* link = addLink (linkTestSupport::real (0.0));
    auto* modifier = makeConstant (0.7);
    ASSERT_NE (modifier, nullptr);
    anySourceOf (*link).modifiers.append (modifier, false);
    // Reaches the number two levels down, inside the function inside the modifier. Changing it
    // does not touch a property of the modifier itself.
    auto& value = *static_cast<qel::Real*> (static_cast<vimor::ConstantFunction*> (modifier->function.get())->value);

    // Cleared after the setup so that the flag reflects only the edits that follow.
    link->setLinkChanged (false);
    value.setValue (0.2);
    EXPECT_FALSE (link->isLinkChanged()); // never activated
    // Activation is what makes the modifier follow changes inside its function. The same kind of
    // edit that went unnoticed above marks the link from here on.
    EXPECT_TRUE (modifier->activate());
    value.setValue (0.3);
    EXPECT_TRUE (link->isLinkChanged());
}

} // namespace functionLinkModifierTest
