// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Tool/LinkModifier.h"

namespace vimor
{
/**
    Passes a number through a function: the generated classes FunctionLinkModifier({input=I,
    output=O}) hold a function from I to O and give its value at the input's real value. Without a
    function every input class is refused. Edits inside the function re-evaluate the link once the
    modifier has been activated.

    @code
    auto* cls = qel::findClassByName ("FunctionLinkModifier({input=Real,output=Percentage})");
    @endcode
*/
class FunctionLinkModifier : public LinkModifier
{
    QEL_OBJECT (FunctionLinkModifier, LinkModifier)

public:
    /** friendlyName "Function". */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares function, a function from input to output. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** No function. */
    FunctionLinkModifier();
    /** Destroys the function. */
    ~FunctionLinkModifier() override;

    /** With a function, classes that are or derive from its input class. */
    bool acceptsInputClass (qel::Class* cls) override;
    /** The function's output class; inputClass without a function. */
    qel::Class* getOutputClass (qel::Class* inputClass) override;
    /** The function's value at the input's real value; false without a function or value. */
    bool apply (const qel::Object& input, const qel::Object* previousInput, qel::Object& output) override;
    /** Remembers that the modifier ran; true. */
    bool activate() override;
    /** Changes inside the function flag the link (see the class description). */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The function applied. */
    qel::OwnedPointer<Function> function;

private:
    bool activatedOnce = false;
};

/** Declares FunctionLinkModifier and, right after it, its generator of the same name. */
void declareFunctionLinkModifierClasses (qel::Library& library);

} // namespace vimor
