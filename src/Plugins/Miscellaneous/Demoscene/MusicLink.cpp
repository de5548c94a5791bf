// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/MusicLink.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/OggMusic.h"

namespace vimor
{
// Republishes one analysis record per frame through twelve slave links, so that other values can
// follow the music. postUpdate picks the record, either from the linked music or the shared zero
// record, and sendRecord copies its fields into the links. A further link would need a member, a
// declaration here and a line in sendRecord.
void MusicLink::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MusicLink::music, "WeakPointer(OggMusic)", "music");
    // The twelve links share this attribute list; music is declared without it.
    const std::initializer_list<qel::AttributeText> shown { { "displayInElementTree", "True" } };
    c.variable (&MusicLink::bassBrutLeft, "SlaveRealLink", "bassBrutLeft", shown);
    c.variable (&MusicLink::bassBrutRight, "SlaveRealLink", "bassBrutRight", shown);
    c.variable (&MusicLink::noiseBrutLeft, "SlaveRealLink", "noiseBrutLeft", shown);
    c.variable (&MusicLink::noiseBrutRight, "SlaveRealLink", "noiseBrutRight", shown);
    c.variable (&MusicLink::bassIntegratedLeft, "SlaveRealLink", "bassIntegratedLeft", shown);
    c.variable (&MusicLink::bassIntegratedRight, "SlaveRealLink", "bassIntegratedRight", shown);
    c.variable (&MusicLink::noiseIntegratedLeft, "SlaveRealLink", "noiseIntegratedLeft", shown);
    c.variable (&MusicLink::noiseIntegratedRight, "SlaveRealLink", "noiseIntegratedRight", shown);
    c.variable (&MusicLink::bassL11A11, "SlaveRealLink", "bassL11A11", shown);
    c.variable (&MusicLink::bassM11A11, "SlaveRealLink", "bassM11A11", shown);
    c.variable (&MusicLink::bassH11A11, "SlaveRealLink", "bassH11A11", shown);
    c.variable (&MusicLink::beatCounter, "SlaveRealLink", "beatCounter", shown);
}

MusicLink::MusicLink()
{
    qel::parentDeclaredMembers (*this);
}

MusicLink::~MusicLink()
{
    music.set (nullptr, false);
}

void MusicLink::postUpdate (FrameInformation& frame)
{
    Tool::postUpdate (frame);
    auto* source = music.get();
    // Without music the zero record is still sent, so the links drop to 0 rather than hold the
    // values of the last frame. The pointer is read anew each frame because it is weak and can
    // become null in between.
    sendRecord (source != nullptr ? source->getCurrentAnalysis() : MusicBuffer::getZeroRecord());
}

// Pairs each link with the record field of the same name. The three bass averages go out high
// first, although they are declared low first.
void MusicLink::sendRecord (const MusicAnalysisRecord& record)
{
    bassBrutLeft.setSlaveValue (record.bassBrutLeft);
    bassBrutRight.setSlaveValue (record.bassBrutRight);
    noiseBrutLeft.setSlaveValue (record.noiseBrutLeft);
    noiseBrutRight.setSlaveValue (record.noiseBrutRight);
    bassIntegratedLeft.setSlaveValue (record.bassIntegratedLeft);
    bassIntegratedRight.setSlaveValue (record.bassIntegratedRight);
    noiseIntegratedLeft.setSlaveValue (record.noiseIntegratedLeft);
    noiseIntegratedRight.setSlaveValue (record.noiseIntegratedRight);
    bassH11A11.setSlaveValue (record.bassH11A11);
    bassM11A11.setSlaveValue (record.bassM11A11);
    bassL11A11.setSlaveValue (record.bassL11A11);
    beatCounter.setSlaveValue (record.beatCounter);
}

} // namespace vimor
