// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/FileReference.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void FileReference::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"File Selector\"");
}

FileReference::FileReference() = default;

} // namespace vimor
