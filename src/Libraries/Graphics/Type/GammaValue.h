// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"

namespace graphics
{
/** A gamma exponent; 2.2 by default (the class attribute default). */
class GammaValue : public qel::Real
{
    QEL_OBJECT (GammaValue, qel::Real)

public:
    /** Declares the default 2.2. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** 2.2. */
    GammaValue() noexcept : GammaValue (2.2) {}
    /** The exponent, stored unchanged. */
    explicit GammaValue (double gamma) noexcept : qel::Real (staticMetaClass, gamma) {}
};

} // namespace graphics
