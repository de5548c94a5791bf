// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Parameter/ToolParameterLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Plugins/Standard/Tool/Parameter/MatFile.h"
#include "Plugins/Standard/Tool/Parameter/ParameterBank.h"
#include "Plugins/Standard/Tool/Parameter/ParameterCurve.h"

namespace vimor
{
namespace
{
// Registers the parameter classes with the framework by name, each with the name of its base class
// and, for some, attributes. Parameter and ParameterCurve are registered as abstract and paired
// with a generator that builds their typed variants on a "value" type, using the factory template
// here to make the C++ object.
template <class T>
qel::Object* createObject()
{
    return new T();
}
} // namespace

ToolParameterLibrary::ToolParameterLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ParameterBankPreset> (*this, "ParameterBankPreset", "Preset");
    qel::declareClass<ParameterBankPresets> (*this, "ParameterBankPresets", "ObjectPresets");
    qel::declareClass<ParameterBankPresetSelector> (*this, "ParameterBankPresetSelector", "MirrorablePresetSelector");
    qel::declareClass<Parameter> (*this, "Parameter", "Element", abstract);
    // The generator receives the static functions that declare and look up the generated members;
    // Parameter also supplies generated attributes, where ParameterCurve passes null.
    qel::Library::declareClassGenerator (*this, "Parameter", new FunctionClassGenerator ({ "value" }, "Parameter", &createObject<Parameter>, &Parameter::declareGeneratedAttributes, &Parameter::declareGeneratedVariables, &Parameter::getGeneratedVariable));
    qel::declareClass<ParameterCurve> (*this, "ParameterCurve", "Tool", abstract);
    qel::Library::declareClassGenerator (*this, "ParameterCurve", new FunctionClassGenerator ({ "value" }, "ParameterCurve", &createObject<ParameterCurve>, nullptr, &ParameterCurve::declareGeneratedVariables, &ParameterCurve::getGeneratedVariable));
    qel::declareClass<MatFileContent> (*this, "MatFileContent", "Object");
    // The inner quotes belong to the attribute text, which makes the extension a quoted string,
    // unlike the bare class name given for fileContent.
    qel::declareClass<MatFile> (*this, "MatFile", "DataFile", { .attributes = { { "fileContent", "MatFileContent" }, { "extension", "\"mat\"" } } });
    qel::declareClass<MatFileFormat> (*this, "MatFileFormat", "FileFormat(MatFileContent)", { .attributes = { { "secret", "True" } } });
    qel::declareClass<ReferencedMatFileParameter> (*this, "ReferencedMatFileParameter", "Tool");
    // The converter's type text names MatFile and ReferencedMatFileParameter, so it comes after
    // both declarations.
    qel::declareClass<MatFileToReferencedMatFileParameter> (*this, "MatFileToReferencedMatFileParameter",
                                                            "Converter({source=MatFile, target=OwnedPointer(ReferencedMatFileParameter)})");
    qel::declareClass<ParameterBank> (*this, "ParameterBank", "Bank", { .attributes = { { "friendlyName", "\"Parameters\"" } } });
}

juce::String ToolParameterLibrary::getName() const
{
    return "Parameter";
}

} // namespace vimor
