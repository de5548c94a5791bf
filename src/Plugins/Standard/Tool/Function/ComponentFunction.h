// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/Function.h"

namespace vimor
{
/**
    One component of another function's compound output, the red channel of a colour function for
    example. The referenced function evaluates into a scratch value of its output class, made on
    the first evaluation (and again only when that class changes).
*/
class ComponentFunction : public Function
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ComponentFunction, Function);
    /** Declares the shader source, friendlyName "Component" and creatableInteractively False (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares function and index. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No function. */
    ComponentFunction();
    /** Releases the scratch value. */
    ~ComponentFunction() override;

    /** Component index of the referenced function's value at x; false without function, value
        or component. */
    bool evaluateScalar (double x, double& result) override;
    /** evaluateScalar stored into output, unconstrained. */
    bool evaluate (double x, qel::Object& output) override;
    /** The referenced function's. */
    bool getInputBounds (double& min, double& max) override;
    /** The referenced function's. */
    qel::Object* getLengthVariable() override;
    /** Over the keyframes of a referenced keyframe function; false otherwise. */
    bool computeValueRange (double& min, double& max) override;

    /** The function whose output is read. */
    qel::WeakPointer<Function> function;
    /** Zero-based component number in that output. */
    qel::PositiveInteger index;

private:
    qel::Object* scratch = nullptr;
};

} // namespace vimor
