// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"

namespace vimor
{
/** The depth-buffer settings of a renderer that draws in 3D: depth test, depth writes, and the
    alpha below which fragments are discarded (no alpha test at 0). */
class RendererDepthSettings : public qel::Object
{
    QEL_OBJECT (RendererDepthSettings, qel::Object)

public:
    /** Declares test, write and alphaThreshold. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Test and write on, threshold 0.01. */
    RendererDepthSettings();

    /** Whether fragments are depth tested. */
    qel::Boolean test { true };
    /** Whether fragments write depth. */
    qel::Boolean write { true };
    /** The alpha below which fragments are discarded. */
    qel::Percentage alphaThreshold { 0.01 };
};

} // namespace vimor
