// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void VideoOutput::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"source\"");
    c.attribute ("canHavePresets", "False");
}

void VideoOutput::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VideoOutput::source, "WeakPointer(Element)", "source",
                { { "textWhenEmpty", "\"< Not connected >\"" }, { "defaultValueWidget", "\"PipelineSourceWeakPointerDefaultWidget\"" } });
    c.variable (&VideoOutput::outputDevice, "VideoOutputDeviceSelector", "outputDevice");
}

VideoOutput::VideoOutput()
{
    source.setParent (this);
    outputDevice.setParent (this);
}

} // namespace vimor
