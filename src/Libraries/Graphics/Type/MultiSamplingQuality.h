// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Integer.h"

namespace graphics
{
/** A sample count for multisampled targets: from 1 (no multisampling), declared maximum 64. */
class MultiSamplingQuality : public qel::StrictlyPositiveInteger
{
    QEL_OBJECT (MultiSamplingQuality, qel::StrictlyPositiveInteger)

public:
    /** Declares the maximum 64. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** 1 sample. */
    MultiSamplingQuality() : MultiSamplingQuality (1) {}
    /** The sample count, stored unchanged. */
    explicit MultiSamplingQuality (int samples);
};

} // namespace graphics
