// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
void MultiSamplingQuality::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("maximum", "64");
}

MultiSamplingQuality::MultiSamplingQuality (int samples) : qel::StrictlyPositiveInteger (samples)
{
    // The base stores its own class; this one is the more derived.
    setClass (staticMetaClass);
}

} // namespace graphics
