// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"

namespace vimor
{
/**
    The template of function classes, Function({input=X,output=Y}): abstract classes derived from
    Object that stand for the functions from X to Y, such as the colour functions of a percentage
    that gradients hold. Only the class expression is provided here; concrete functions derive
    from it elsewhere.

    @code
    auto* colourFunctions = qel::findClassByName ("Function({input=Percentage,output=ColorWithAlpha})");
    @endcode
*/
class FunctionClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A new abstract function class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares input and output, any class each. */
    void declareParameters (qel::ExecutionContext& context) override;
};

} // namespace vimor
