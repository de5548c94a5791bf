// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"

namespace vimor
{
namespace
{
// Builds classes for a template class generator out of plain function pointers, so one C++ class
// serves several function families. The generator keeps the base class text and the callbacks and
// passes them unchanged to each class it creates; that class then finds its base by name, declares
// its attributes and variables and makes its instances through them. The parameter names and the
// base text are held as bare pointers, so the strings must outlive the generator and its classes.
class GeneratedFunctionClass : public qel::TemplateGeneratedClass
{
public:
    GeneratedFunctionClass (const char* baseClassText, FunctionClassGenerator::Factory factory, FunctionClassGenerator::Declare attributes,
                            FunctionClassGenerator::Declare variables, FunctionClassGenerator::Lookup lookup)
        : baseClassText (baseClassText), factory (factory), attributes (attributes), variables (variables), lookup (lookup)
    {
    }

    qel::Class* getBaseClass() const override { return findClassByName (baseClassText); }
    qel::Object* createInstance() const override { return factory != nullptr ? factory() : nullptr; }
    bool isAbstract() const override { return factory == nullptr; }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        if (attributes != nullptr)
        {
            qel::DeclarationContext declaration (*this, context, nullptr);
            attributes (declaration);
        }
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // Starting from an empty list keeps a repeated declaration from adding the same accessors
        // twice.
        accessors.clear();
        if (variables == nullptr)
            return;
        qel::DeclarationContext declaration (*this, context, &accessors);
        variables (declaration);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Inherited variables come first in the index. With five inherited variables, index 7
        // reaches the lookup as own index 2, while index 3 goes through the accessors. The lookup
        // must therefore number its variables in the order they were declared.
        const int firstOwn = getFirstOwnVariable();
        if (lookup != nullptr && index >= firstOwn)
            return lookup (*object, index - firstOwn);
        return getVariableThroughAccessors (object, index, accessors);
    }

private:
    const char* baseClassText;
    FunctionClassGenerator::Factory factory;
    FunctionClassGenerator::Declare attributes;
    FunctionClassGenerator::Declare variables;
    FunctionClassGenerator::Lookup lookup;
    std::vector<qel::VariableAccessor> accessors;
};
} // namespace

FunctionClassGenerator::FunctionClassGenerator (std::vector<const char*> names, const char* base, Factory newFactory, Declare declareAttributes,
                                                Declare declareVariables, Lookup newLookup)
    : parameterNames (std::move (names)), baseClassText (base), factory (newFactory), attributes (declareAttributes), variables (declareVariables),
      lookup (newLookup)
{
}

qel::TemplateGeneratedClass* FunctionClassGenerator::createGeneratedClass()
{
    return new GeneratedFunctionClass (baseClassText, factory, attributes, variables, lookup);
}

void FunctionClassGenerator::declareParameters (qel::ExecutionContext&)
{
    for (auto* name : parameterNames)
        declareParameter (name, "Object");
}

} // namespace vimor
