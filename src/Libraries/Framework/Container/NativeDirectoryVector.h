// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/NativeFile.h"

namespace qel
{
/** An owned vector of native directories (class "NativeDirectoryVector"), such as the media
    folders of a configuration. */
class NativeDirectoryVector : public OwnedVector<NativeDirectory>
{
    QEL_OBJECT (NativeDirectoryVector, OwnedVector<NativeDirectory>)

public:
    /** An empty vector. */
    NativeDirectoryVector() noexcept : OwnedVector<NativeDirectory> (staticMetaClass) {}
};

} // namespace qel
