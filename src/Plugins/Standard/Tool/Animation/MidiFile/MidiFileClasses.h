// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

#include <vector>

namespace vimor
{
/** Declares in library, in this order, MidiFileContent, MidiFile, MidiFileFormat,
    ReferencedMidiFile and MidiFileToReferencedMidiFile, and answers them in that order; the
    library removes them, last first. */
std::vector<qel::Class*> declareMidiFileClasses (qel::Library& library);

} // namespace vimor
