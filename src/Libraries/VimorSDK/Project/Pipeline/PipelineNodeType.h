// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
/** The kinds of node of the pipeline graph: "virtualScreen", "contentMap", "videoProjector",
    "processor" and "output". */
class PipelineNodeType : public qel::Enumeration
{
    QEL_OBJECT (PipelineNodeType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        virtualScreen,
        contentMap,
        videoProjector,
        processor,
        output
    };

    /** virtualScreen. */
    PipelineNodeType() noexcept : PipelineNodeType (virtualScreen) {}
    /** The value. */
    explicit PipelineNodeType (Value value) noexcept : Enumeration (staticMetaClass, value) {}
    /** Adds the values, in order. */
    static void addValues (qel::EnumerationClass& cls);
};

} // namespace vimor
