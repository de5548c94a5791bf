// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/ReferencedMidiFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"

namespace vimor
{
using Loader = FileLoaderElement<Tool, MidiFileContent>;

void ReferencedMidiFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedMidiFile::transport, "StandalonePlayableCueTransport", "transport");
    c.variable<ReferencedMidiFile, FileReference> (&ReferencedMidiFile::file, "FileReference(MidiFileContent)", "file");
    c.variable (&ReferencedMidiFile::trackToChannel, "Boolean", "trackToChannel", { { "default", "True" } });
    c.variable (&ReferencedMidiFile::panic, "Trigger", "panic");
}

ReferencedMidiFile::ReferencedMidiFile()
{
    qel::parentDeclaredMembers (*this);
    trackToChannel.setValue (true, false);
}

MidiFilesControlDevice* ReferencedMidiFile::getDevice()
{
    return device.get();
}

void ReferencedMidiFile::positionChanged()
{
    const double position = transport.getPosition();
    const double from = previousPosition;
    // The position is followed even while nothing plays, so that an activation or a late content
    // does not send everything since the start at once.
    previousPosition = position;
    auto* content = getContent();
    if (! isActive() || content == nullptr)
        return;
    player.playRange (*content, from, position, trackToChannel.getValue(), device.get());
    // The transport moves itself (and is placed by its parents) under its updating flag; any other
    // move is a seek, after which nothing may keep sounding.
    if (! transport.isUpdating())
    {
        const qel::VolatileTransactionBuilder transaction (panic);
        panic.trig();
    }
}

void ReferencedMidiFile::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &transport && origin == &transport.position)
        positionChanged();
    else if (child == &trackToChannel || child == &panic)
        player.releaseHeldNotes (device.get());
    Loader::childChanged (child, origin);
}

void ReferencedMidiFile::onContentChanged()
{
    player.forgetHeldNotes();
    auto* content = getContent();
    const qel::VolatileTransactionBuilder transaction (transport);
    transport.length.setValue (content != nullptr ? content->getLastTimeStamp() : 0.0, true);
}

bool ReferencedMidiFile::preload()
{
    if (! Loader::preload())
        return false;
    device.set (MidiFilesControlDevice::find (this), false);
    return true;
}

void ReferencedMidiFile::unload()
{
    device.set (nullptr, false);
    Loader::unload();
}

bool ReferencedMidiFile::checkValidity (qel::SuccessStatus& result)
{
    // The class is secret, so the element check always ends in its warning: the missing device,
    // an error, is still looked for after a warning.
    const bool valid = Loader::checkValidity (result);
    if (! valid && ! result.isWarning())
        return false;
    if (isPreloaded() && device.get() == nullptr)
    {
        result.setError ("MidiFilesControlDevice is missing !");
        return false;
    }
    return valid;
}

//==============================================================================
juce::String MidiFileToReferencedMidiFile::toString() const
{
    return "Reference Midi File";
}

bool MidiFileToReferencedMidiFile::canConvertTyped (const MidiFile& file) const
{
    return qel::canConvertToClassNamed (file, "OwnedPointer(MidiFileContent)");
}

bool MidiFileToReferencedMidiFile::convertTyped (qel::ExecutionContext&, const MidiFile& file, qel::ObjectOwnedPointer& target) const
{
    auto* midi = static_cast<ReferencedMidiFile*> (qel::classOf<ReferencedMidiFile>()->createObject (nullptr));
    target.set (midi, true);
    midi->file.setFile (const_cast<MidiFile*> (&file));
    return true;
}

} // namespace vimor
