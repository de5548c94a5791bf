// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
/**
    The options of a document import (DataRootDirectory::importDocument). This base has none;
    subclasses add what a kind of document needs, for example the target mappings of scenes. An
    import always carries one, copied into the message when the import is posted to the data
    service, so the caller may release its options at once.
*/
class DocumentImportOptions : public qel::Object
{
    QEL_OBJECT (DocumentImportOptions, qel::Object)

public:
    /** Options without settings. */
    DocumentImportOptions();
};

} // namespace vimor
