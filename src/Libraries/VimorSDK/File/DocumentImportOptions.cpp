// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/File/DocumentImportOptions.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Defines the constructor of the options base class, which sets nothing itself.
DocumentImportOptions::DocumentImportOptions() = default;

} // namespace vimor
