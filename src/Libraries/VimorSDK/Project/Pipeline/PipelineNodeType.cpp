// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/PipelineNodeType.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the node kinds under names spelled like their enumerators and in the same order, so
// virtualScreen is 0 and output is 4.
void PipelineNodeType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("virtualScreen", virtualScreen);
    cls.addValue ("contentMap", contentMap);
    cls.addValue ("videoProjector", videoProjector);
    cls.addValue ("processor", processor);
    cls.addValue ("output", output);
}

} // namespace vimor
