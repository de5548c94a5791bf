// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <vector>

namespace vimor
{
/**
    The template class generators of the function families (Function, ScalarFunction,
    BufferisableFunction, BufferScalarFunction, OwnedBufferScalarFunction, SampledRealFunction):
    each generated class has a base class expression naming the generator's parameters
    ("ScalarFunction({input=input,output=output})"), declares its attributes and member variables
    through the given functions, and creates instances through the factory (none: abstract).

    @code
    auto* generator = new FunctionClassGenerator ({ "input", "output" }, "Function({input=input,output=output})",
                                                  nullptr, &declareAttributes, &declareVariables);
    qel::Library::declareClassGenerator (library, "ScalarFunction", generator);
    @endcode
*/
class FunctionClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** Declares attributes or variables of a generated class. */
    using Declare = void (*) (qel::DeclarationContext&);
    /** Creates an instance of a generated class. */
    using Factory = qel::Object* (*) ();
    /** The own variable at index of an instance, for classes whose variables are not all member
        objects (held objects); null for none. */
    using Lookup = qel::Object* (*) (qel::Object& object, int ownIndex);

    /** Parameters (each of any class), base class expression, factory (null for abstract classes)
        and declaration functions (each may be null). */
    FunctionClassGenerator (std::vector<const char*> parameterNames, const char* baseClassText, Factory factory, Declare declareAttributes,
                            Declare declareVariables, Lookup lookup = nullptr);

    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares the parameters, each of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;

private:
    std::vector<const char*> parameterNames;
    const char* baseClassText;
    Factory factory;
    Declare attributes;
    Declare variables;
    Lookup lookup;
};

} // namespace vimor
