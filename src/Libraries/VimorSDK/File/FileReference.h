// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
/**
    Names a file of the data root by path from inside an element and registers itself as a user
    of the file it resolves to. Only the class exists so far: files list their users by it.
*/
class FileReference : public qel::Object
{
    QEL_OBJECT (FileReference, qel::Object)

public:
    /** Declares friendlyName = "File Selector". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An empty reference. */
    FileReference();
};

} // namespace vimor
