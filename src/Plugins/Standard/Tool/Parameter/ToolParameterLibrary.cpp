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
template <class T>
qel::Object* create()
{
    return new T();
}
} // namespace

ToolParameterLibrary::ToolParameterLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareClass<ParameterBankPreset> (*this, "ParameterBankPreset", "Preset"));
    declare (qel::declareClass<ParameterBankPresets> (*this, "ParameterBankPresets", "ObjectPresets"));
    declare (qel::declareClass<ParameterBankPresetSelector> (*this, "ParameterBankPresetSelector", "MirrorablePresetSelector"));
    declare (qel::declareClass<Parameter> (*this, "Parameter", "Element", abstract));
    declareGenerator ("Parameter", new FunctionClassGenerator ({ "value" }, "Parameter", &create<Parameter>, &Parameter::declareGeneratedAttributes,
                                                               &Parameter::declareGeneratedVariables, &Parameter::getGeneratedVariable));
    declare (qel::declareClass<ParameterCurve> (*this, "ParameterCurve", "Tool", abstract));
    declareGenerator ("ParameterCurve", new FunctionClassGenerator ({ "value" }, "ParameterCurve", &create<ParameterCurve>, nullptr,
                                                                    &ParameterCurve::declareGeneratedVariables, &ParameterCurve::getGeneratedVariable));
    declare (qel::declareClass<MatFileContent> (*this, "MatFileContent", "Object"));
    declare (qel::declareClass<MatFile> (*this, "MatFile", "DataFile"));
    declare (qel::declareClass<MatFileFormat> (*this, "MatFileFormat", "FileFormat(MatFileContent)"));
    declare (qel::declareClass<ReferencedMatFileParameter> (*this, "ReferencedMatFileParameter", "Tool"));
    declare (qel::declareClass<MatFileToReferencedMatFileParameter> (*this, "MatFileToReferencedMatFileParameter",
                                                                     "Converter({source=MatFile, target=OwnedPointer(ReferencedMatFileParameter)})"));
    declare (qel::declareClass<ParameterBank> (*this, "ParameterBank", "Bank"));
}

ToolParameterLibrary::~ToolParameterLibrary()
{
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        if (it->first != nullptr)
            removeClass (it->first);
        else
            removeClassGenerator (it->second);
    }
}

juce::String ToolParameterLibrary::getName() const
{
    return "Parameter";
}

void ToolParameterLibrary::declare (qel::Class* cls)
{
    registrations.push_back ({ cls, {} });
}

void ToolParameterLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    qel::Library::declareClassGenerator (*this, name, generator);
    registrations.push_back ({ nullptr, name });
}

} // namespace vimor
