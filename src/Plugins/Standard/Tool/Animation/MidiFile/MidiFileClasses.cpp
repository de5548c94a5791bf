// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFileClasses.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/ReferencedMidiFile.h"

namespace vimor
{
// Declares the MIDI file classes in the given library, together with the class names, type strings
// and attributes they go by.
std::vector<qel::Class*> declareMidiFileClasses (qel::Library& library)
{
    // Entries in braces are evaluated from left to right, so a class is declared after those of
    // this list that its strings name: MidiFileContent before MidiFile and MidiFileFormat, the
    // converter last.
    return {
        qel::declareClass<MidiFileContent> (library, "MidiFileContent", "Object"),
        qel::declareClass<MidiFile> (library, "MidiFile", "DataFile", { .attributes = { { "fileContent", "MidiFileContent" }, { "extension", "\"mid\"" } } }),
        qel::declareClass<MidiFileFormat> (library, "MidiFileFormat", "FileFormat(MidiFileContent)"),
        qel::declareClass<ReferencedMidiFile> (library, "ReferencedMidiFile", "Tool", { .attributes = { { "secret", "True" } } }),
        qel::declareClass<MidiFileToReferencedMidiFile> (library, "MidiFileToReferencedMidiFile", "Converter({source=MidiFile, target=OwnedPointer(ReferencedMidiFile)})", { .attributes = { { "secret", "True" } } }),
    };
}

} // namespace vimor
