// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/SetupParameters.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"

namespace vimor
{
// Declares and fills the pipeline-wide defaults, and adapts documents saved in older forms while
// they load. The quality values are given twice, as default text in the declarations and as values
// set in the constructor, so the two must be changed together. On loading, load sets a fallback
// for old states before the base import, and loadVariable renames or drops old variable names
// before handing the rest to Element.
void SetupParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SetupParameters::defaultTarget, "SceneTargetWeakPointer", "defaultTarget");
    c.variable (&SetupParameters::defaultContentQuality, "RenderingParameters", "defaultContentQuality",
                { { "canBeAutomatic", "False" }, { "default", "{pixelType = \"hdr16Bits\", gammaValue = 1.0}" } });
    c.variable (&SetupParameters::defaultProcessorQuality, "RenderingParameters", "defaultProcessorQuality",
                { { "canBeAutomatic", "False" }, { "default", "{pixelType = \"clamped8Bits\", gammaValue = 2.2}" } });
    c.variable (&SetupParameters::timeBase, "VideoTimeBase", "timeBase", { { "default", "{p=50,q=1}" } });
}

SetupParameters::SetupParameters()
{
    qel::parentDeclaredMembers (*this);
    // Same values as the default texts in declareVariables: hdr16Bits with 1.0 for content,
    // clamped8Bits with 2.2 for processors.
    defaultContentQuality.pixelType.setValue (graphics::PixelType::hdr16Bits);
    defaultContentQuality.gammaValue.setValue (1.0);
    defaultProcessorQuality.pixelType.setValue (graphics::PixelType::clamped8Bits);
    defaultProcessorQuality.gammaValue.setValue (2.2);
}

bool SetupParameters::load (qel::ObjectImporter& importer)
{
    // Must run before Element::load, so that a gamma stored in the state replaces the 2.2;
    // afterwards it would overwrite the stored value.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getVersion() == 0)
        defaultContentQuality.gammaValue.setValue (2.2);
    return Element::load (importer);
}

bool SetupParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Returning true without importing discards the value and keeps the name from reaching
    // Element::loadVariable.
    for (const char* dropped : { "defaultTargetForCompos", "defaultTextureResolution", "defaultOutputResolution", "defaultVideoProjectorResolution",
                                 "defaultLedScreenResolution" })
        if (name == dropped)
            return true;
    if (name == "defaultTargetInScenes")
        return importer.importObject (defaultTarget);
    return Element::loadVariable (importer, name);
}

} // namespace vimor
