// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/FunctionClassGenerator.h"

namespace vimor
{
namespace
{
/** An abstract class of functions, derived from Object. */
class FunctionClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Object"); }
    // Gives null, in step with isAbstract: the class only serves as a base and has no instances of
    // its own.
    qel::Object* createInstance() const override { return nullptr; }
    bool isAbstract() const override { return true; }
};
} // namespace

qel::TemplateGeneratedClass* FunctionClassGenerator::createGeneratedClass()
{
    return new FunctionClass();
}

void FunctionClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // These names are the keys of the class expression, as in
    // {input=Percentage,output=ColorWithAlpha}, so they must stay in step with it.
    declareParameter ("input", "Object");
    declareParameter ("output", "Object");
}

} // namespace vimor
