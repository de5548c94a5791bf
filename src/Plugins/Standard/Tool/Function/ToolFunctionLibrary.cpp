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
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include <new>

namespace vimor
{
namespace
{
// Builds the function library from three child libraries, a set of plain classes and, for most of
// the function types, a class generator that shares the plain class's name. A generator gets the
// names of its type parameters, a text describing the base class, a factory and the callbacks that
// declare attributes and variables. createObject supplies the factory for each of them. The
// constructor runs in a fixed order: children first, then each class directly before its
// generator.
template <class T>
qel::Object* createObject()
{
    // C++ has no pointer to a constructor, so each generator is given the address of an instance
    // of this template instead. The object is returned with no parent set here.
    return new T();
}
} // namespace

ToolFunctionLibrary::ToolFunctionLibrary()
{
    // Static storage keeps the table alive after the constructor returns, and constexpr builds it
    // without any work at run time.
    static constexpr ChildLibrary children[] = { { "Shape", &create<ToolFunctionShapeLibrary> },
                                                 { "Color", &create<ToolFunctionColorLibrary> },
                                                 { "Noise", &create<ToolFunctionNoiseLibrary> } };
    // The children come first, so the shape, color and noise classes are registered before the
    // functions below.
    addChildLibraries (children);

    // Shared by the classes declared as abstract below.
    const qel::ClassOptions abstract { .isAbstract = true };
    // The parameter names of the generators that take both types. In a base text such as
    // {input=input,output=output} the left side is the base's parameter and the right side one of
    // these names, so the spelling must agree in both places.
    const std::vector<const char*> inputOutput { "input", "output" };

    qel::declareClass<ConstantFunction> (*this, "ConstantFunction", "ScalarFunction", abstract);
    // The last argument, getGeneratedVariable, is optional: the constant, parametric parameters
    // and separate functions pass one, while the others stop after the variable callback. The
    // generator is handed over as a raw pointer and is not deleted here.
    qel::Library::declareClassGenerator (*this, "ConstantFunction", new FunctionClassGenerator (inputOutput, "Function({input=input,output=output})", &createObject<ConstantFunction>, &ConstantFunction::declareGeneratedAttributes, &ConstantFunction::declareGeneratedVariables, &ConstantFunction::getGeneratedVariable));
    // Registered ahead of the parametric function classes that follow.
    qel::declareEnumeration<FunctionWrapMode> (*this, "FunctionWrapMode");
    qel::declareClass<ParametricScalarFunctionParameters> (*this, "ParametricScalarFunctionParameters", "Object", abstract);
    // The base text is the plain class's own name without parameters, unlike the generators whose
    // base is a parameterised function type.
    qel::Library::declareClassGenerator (*this, "ParametricScalarFunctionParameters",
                                         new FunctionClassGenerator (inputOutput, "ParametricScalarFunctionParameters", &createObject<ParametricScalarFunctionParameters>,
                                                                     &ParametricScalarFunctionParameters::declareAttributes,
                                                                     &ParametricScalarFunctionParameters::declareGeneratedVariables,
                                                                     &ParametricScalarFunctionParameters::getGeneratedVariable));
    qel::declareClass<ParametricScalarFunction> (*this, "ParametricScalarFunction", "ScalarFunction", abstract);
    qel::Library::declareClassGenerator (*this, "ParametricScalarFunction",
                                         new FunctionClassGenerator (inputOutput, "ScalarFunction({input=input,output=output})", &createObject<ParametricScalarFunction>,
                                                                     &ParametricScalarFunction::declareGeneratedAttributes, &ParametricScalarFunction::declareGeneratedVariables));
    qel::declareClass<FalloffFunction> (*this, "FalloffFunction", "ScalarFunction", abstract);
    // The output is fixed to Percentage in the base text, which leaves input as the one parameter
    // name.
    qel::Library::declareClassGenerator (*this, "FalloffFunction", new FunctionClassGenerator ({ "input" }, "ScalarFunction({input=input,output=Percentage})", &createObject<FalloffFunction>, &FalloffFunction::declareGeneratedAttributes, &FalloffFunction::declareGeneratedVariables));
    // Both types are fixed, so this class has no generator and serves as the named base of the two
    // tone functions below.
    qel::declareClass<PercentageFunction> (*this, "PercentageFunction", "ScalarFunction({input=Percentage,output=Percentage})", abstract);
    // Concrete and backed by a shader source, so the abstract options are not used here.
    qel::declareClass<ColorLevelFunction> (*this, "ColorLevelFunction", "PercentageFunction", withToolShaderSource ("Function/ColorLevelFunction.kglsl"));
    qel::declareClass<ToneBalanceFunction> (*this, "ToneBalanceFunction", "PercentageFunction", withToolShaderSource ("Function/ToneBalanceFunction.kglsl"));
    qel::declareClass<ComponentFunction> (*this, "ComponentFunction", "Function");
    // The variable callback is declareVariables, where the other generators pass
    // declareGeneratedVariables. ComponentFunction is also the one function with an input and
    // output generator whose plain class is not declared abstract.
    qel::Library::declareClassGenerator (*this, "ComponentFunction", new FunctionClassGenerator (inputOutput, "Function({input=input,output=output})", &createObject<ComponentFunction>, &ComponentFunction::declareGeneratedAttributes, &ComponentFunction::declareVariables));
    qel::declareClass<SeparateFunction> (*this, "SeparateFunction", "BufferisableFunction", abstract);
    qel::Library::declareClassGenerator (*this, "SeparateFunction",
                                         new FunctionClassGenerator (inputOutput, "BufferisableFunction({input=input,output=output})", &createObject<SeparateFunction>,
                                                                     &SeparateFunction::declareGeneratedAttributes, &SeparateFunction::declareGeneratedVariables,
                                                                     &SeparateFunction::getGeneratedVariable));
    // The fileContent attribute names the same UInt8Buffer type that BinaryFileFormat's base takes
    // as its parameter, so the two have to change together.
    qel::declareClass<BinaryFile> (*this, "BinaryFile", "DataFile", { .attributes = { { "fileContent", "UInt8Buffer" } } });
    qel::declareClass<BinaryFileFormat> (*this, "BinaryFileFormat", "FileFormat(UInt8Buffer)");
    qel::declareClass<BinaryFileFunction> (*this, "BinaryFileFunction", "BufferScalarFunction");
    // The input is fixed to Seconds, and the single parameter target takes the place of the
    // output.
    qel::Library::declareClassGenerator (*this, "BinaryFileFunction", new FunctionClassGenerator ({ "target" }, "BufferScalarFunction({input=Seconds,output=target})", &createObject<BinaryFileFunction>, &BinaryFileFunction::declareGeneratedAttributes, &BinaryFileFunction::declareGeneratedVariables));
}

juce::String ToolFunctionLibrary::getName() const
{
    return "Function";
}

} // namespace vimor
