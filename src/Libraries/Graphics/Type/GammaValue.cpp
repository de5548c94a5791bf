// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GammaValue.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace graphics
{
// Supplies the class-level default as text; it must match the 2.2 in GammaValue's default
// constructor.
void GammaValue::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("default", "2.2");
}

} // namespace graphics
