// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/ToolFunctionLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Plugins/Standard/Tool/Function/BinaryFileFunction.h"
#include "Plugins/Standard/Tool/Function/Color/ToolFunctionColorLibrary.h"
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"
#include "Plugins/Standard/Tool/Function/Noise/ToolFunctionNoiseLibrary.h"
#include "Plugins/Standard/Tool/Function/PercentageFunctions.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"
#include "Plugins/Standard/Tool/Function/Shape/ToolFunctionShapeLibrary.h"

#include <new>

namespace vimor
{
namespace
{
template <class T>
qel::Object* create()
{
    return new T();
}
} // namespace

ToolFunctionLibrary::ToolFunctionLibrary()
{
    addChildLibrary (new (std::nothrow) ToolFunctionShapeLibrary());
    addChildLibrary (new (std::nothrow) ToolFunctionColorLibrary());
    addChildLibrary (new (std::nothrow) ToolFunctionNoiseLibrary());

    const qel::ClassOptions abstract { .isAbstract = true };
    const std::vector<const char*> inputOutput { "input", "output" };

    declare (qel::declareClass<ConstantFunction> (*this, "ConstantFunction", "ScalarFunction", abstract));
    declareGenerator ("ConstantFunction", new FunctionClassGenerator (inputOutput, "Function({input=input,output=output})", &create<ConstantFunction>,
                                                                      &ConstantFunction::declareGeneratedAttributes, &ConstantFunction::declareGeneratedVariables,
                                                                      &ConstantFunction::getGeneratedVariable));
    declare (qel::declareEnumeration<FunctionWrapMode> (*this, "FunctionWrapMode"));
    declare (qel::declareClass<ParametricScalarFunctionParameters> (*this, "ParametricScalarFunctionParameters", "Object", abstract));
    declareGenerator ("ParametricScalarFunctionParameters",
                      new FunctionClassGenerator (inputOutput, "ParametricScalarFunctionParameters", &create<ParametricScalarFunctionParameters>,
                                                  &ParametricScalarFunctionParameters::declareAttributes,
                                                  &ParametricScalarFunctionParameters::declareGeneratedVariables,
                                                  &ParametricScalarFunctionParameters::getGeneratedVariable));
    declare (qel::declareClass<ParametricScalarFunction> (*this, "ParametricScalarFunction", "ScalarFunction", abstract));
    declareGenerator ("ParametricScalarFunction",
                      new FunctionClassGenerator (inputOutput, "ScalarFunction({input=input,output=output})", &create<ParametricScalarFunction>,
                                                  &ParametricScalarFunction::declareGeneratedAttributes, &ParametricScalarFunction::declareGeneratedVariables));
    declare (qel::declareClass<FalloffFunction> (*this, "FalloffFunction", "ScalarFunction", abstract));
    declareGenerator ("FalloffFunction", new FunctionClassGenerator ({ "input" }, "ScalarFunction({input=input,output=Percentage})", &create<FalloffFunction>,
                                                                     &FalloffFunction::declareGeneratedAttributes, &FalloffFunction::declareGeneratedVariables));
    declare (qel::declareClass<PercentageFunction> (*this, "PercentageFunction", "ScalarFunction({input=Percentage,output=Percentage})", abstract));
    declare (qel::declareClass<ColorLevelFunction> (*this, "ColorLevelFunction", "PercentageFunction"));
    declare (qel::declareClass<ToneBalanceFunction> (*this, "ToneBalanceFunction", "PercentageFunction"));
    declare (qel::declareClass<ComponentFunction> (*this, "ComponentFunction", "Function"));
    declareGenerator ("ComponentFunction", new FunctionClassGenerator (inputOutput, "Function({input=input,output=output})", &create<ComponentFunction>,
                                                                       &ComponentFunction::declareGeneratedAttributes, &ComponentFunction::declareVariables));
    declare (qel::declareClass<SeparateFunction> (*this, "SeparateFunction", "BufferisableFunction", abstract));
    declareGenerator ("SeparateFunction",
                      new FunctionClassGenerator (inputOutput, "BufferisableFunction({input=input,output=output})", &create<SeparateFunction>,
                                                  &SeparateFunction::declareGeneratedAttributes, &SeparateFunction::declareGeneratedVariables,
                                                  &SeparateFunction::getGeneratedVariable));
    declare (qel::declareClass<BinaryFile> (*this, "BinaryFile", "DataFile"));
    declare (qel::declareClass<BinaryFileFormat> (*this, "BinaryFileFormat", "FileFormat(UInt8Buffer)"));
    declare (qel::declareClass<BinaryFileFunction> (*this, "BinaryFileFunction", "BufferScalarFunction"));
    declareGenerator ("BinaryFileFunction", new FunctionClassGenerator ({ "target" }, "BufferScalarFunction({input=Seconds,output=target})",
                                                                        &create<BinaryFileFunction>, &BinaryFileFunction::declareGeneratedAttributes,
                                                                        &BinaryFileFunction::declareGeneratedVariables));
}

ToolFunctionLibrary::~ToolFunctionLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        if (it->first != nullptr)
            removeClass (it->first);
        else
            removeClassGenerator (it->second);
    }
    for (const char* name : { "Noise", "Color", "Shape" })
        removeChildLibrary (name);
}

juce::String ToolFunctionLibrary::getName() const
{
    return "Function";
}

void ToolFunctionLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ cls, {} });
}

void ToolFunctionLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    qel::Library::declareClassGenerator (*this, name, generator);
    registrations.push_back ({ nullptr, name });
}

} // namespace vimor
