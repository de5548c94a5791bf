// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Plugins/Miscellaneous/Demoscene/SlaveRealLink.h"

namespace vimor
{
class OggMusic;
struct MusicAnalysisRecord;

/**
    Twelve live numbers from a music's analysis: every frame, the record at the music's play
    position goes out through twelve slave links (bass and noise levels of both channels, their
    running sums, the three bass averages and the beat count). Without music, or outside the
    analysed range, every link receives 0.

    @code
    musicLink.music.set (oggMusic, true);
    musicLink.bassBrutLeft.targets.append (opacityTarget, true);
    @endcode
*/
class MusicLink : public Tool
{
    /** Declares music and the twelve links. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MusicLink, Tool);
    /** No music. */
    MusicLink();
    /** Releases the music. */
    ~MusicLink() override;

    /** The base post-update, then the record of music's position into the twelve links. */
    void postUpdate (FrameInformation& frame) override;
    /** Sends the fields of record to the twelve links, in member order. */
    void sendRecord (const MusicAnalysisRecord& record);

    /** False: not profiled per frame. */
    bool isFrameProfiled() const override { return false; }
    /** True, nothing to load. */
    bool preload() override { return true; }
    /** Nothing. */
    void unload() override {}
    /** True, nothing to start. */
    bool activate() override { return true; }
    /** Nothing. */
    void deactivate() override {}

    /** The music whose analysis is shown. */
    qel::WeakPointer<OggMusic> music;
    /** The bass levels of the left and right channels. */
    SlaveRealLink bassBrutLeft, bassBrutRight;
    /** The noise levels of the left and right channels. */
    SlaveRealLink noiseBrutLeft, noiseBrutRight;
    /** The running sums of the bass levels. */
    SlaveRealLink bassIntegratedLeft, bassIntegratedRight;
    /** The running sums of the noise levels. */
    SlaveRealLink noiseIntegratedLeft, noiseIntegratedRight;
    /** The averaged high, middle and low bass of the statistics window; held in this order and
        declared low first. */
    SlaveRealLink bassH11A11, bassM11A11, bassL11A11;
    /** The number of beats so far. */
    SlaveRealLink beatCounter;
};

} // namespace vimor
