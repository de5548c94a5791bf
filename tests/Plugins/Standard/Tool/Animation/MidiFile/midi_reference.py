# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Reference MIDI files and their event times, by mido (Debian's python3-mido):
#   /usr/bin/python3 midi_reference.py write OUT   writes the two-track test file to OUT, then dumps it
#   /usr/bin/python3 midi_reference.py dump FILE   dumps FILE
# A dump is "length SECONDS", then one line per event: "TRACK SECONDS HEX" (HEX: the message's
# bytes; "ff" for a meta message), tracks in order, events in file order.
# mido 1.2 stops at a chunk that is not a track and reads an SMPTE division as ticks per beat: the
# dump hands mido the file without such chunks, as the format asks a reader to skip them, and
# times SMPTE files itself (-29 being 29.97 frames a second).
import io
import struct
import sys

import mido


def write(path):
    mid = mido.MidiFile(type=1, ticks_per_beat=480)
    # Track 0: tempo changes off the beat, notes on channel 1, a note that is never released.
    t0 = mido.MidiTrack()
    t0.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))
    t0.append(mido.Message('note_on', channel=0, note=60, velocity=100, time=0))
    t0.append(mido.Message('note_on', channel=0, note=64, velocity=90, time=120))   # running status
    t0.append(mido.Message('note_off', channel=0, note=60, velocity=0, time=580))
    t0.append(mido.MetaMessage('set_tempo', tempo=750000, time=0))                   # at tick 700
    t0.append(mido.Message('note_on', channel=0, note=64, velocity=0, time=250))    # note-on 0 as off
    t0.append(mido.Message('control_change', channel=0, control=7, value=64, time=300))
    t0.append(mido.MetaMessage('set_tempo', tempo=400000, time=33))                  # at tick 1283
    t0.append(mido.Message('note_on', channel=0, note=67, velocity=80, time=500))   # never released
    t0.append(mido.Message('control_change', channel=0, control=7, value=100, time=2000))
    t0.append(mido.MetaMessage('end_of_track', time=7000))
    mid.tracks.append(t0)
    # Track 1: notes on channel 5, one of them held across the middle of the file.
    t1 = mido.MidiTrack()
    t1.append(mido.Message('program_change', channel=4, program=3, time=10))
    t1.append(mido.Message('note_on', channel=4, note=48, velocity=70, time=950))
    t1.append(mido.Message('note_on', channel=4, note=50, velocity=70, time=0))
    t1.append(mido.Message('note_off', channel=4, note=48, velocity=0, time=480))
    t1.append(mido.Message('pitchwheel', channel=4, pitch=1000, time=240))
    t1.append(mido.Message('note_on', channel=4, note=52, velocity=60, time=1000))
    t1.append(mido.Message('note_off', channel=4, note=52, velocity=0, time=9000))
    t1.append(mido.Message('note_off', channel=4, note=50, velocity=0, time=1))
    mid.tracks.append(t1)
    mid.save(path)


def tracks_only(data):
    """The file's bytes without the chunks after the header that are not tracks."""
    size = struct.unpack('>L', data[4:8])[0]
    kept, offset = [data[:8 + size]], 8 + size
    while offset + 8 <= len(data):
        kind, length = data[offset:offset + 4], struct.unpack('>L', data[offset + 4:offset + 8])[0]
        if kind == b'MTrk':
            kept.append(data[offset:offset + 8 + length])
        offset += 8 + length
    return b''.join(kept)


def dump(path):
    with open(path, 'rb') as f:
        mid = mido.MidiFile(file=io.BytesIO(tracks_only(f.read())))
    # The tempo map of all tracks, as a type 1 file's conductor track sets it.
    tempos = []
    for track in mid.tracks:
        tick = 0
        for msg in track:
            tick += msg.time
            if msg.type == 'set_tempo':
                tempos.append((tick, msg.tempo))
    tempos.sort(key=lambda x: x[0])

    def seconds(tick):
        if mid.ticks_per_beat < 0:
            frames, ticks_per_frame = -(mid.ticks_per_beat >> 8), mid.ticks_per_beat & 0xff
            return tick / ((30000 / 1001 if frames == 29 else frames) * ticks_per_frame)
        total, last, tempo = 0.0, 0, 500000
        for at, value in tempos:
            if at >= tick:
                break
            total += mido.tick2second(at - last, mid.ticks_per_beat, tempo)
            last, tempo = at, value
        return total + mido.tick2second(tick - last, mid.ticks_per_beat, tempo)

    lines, length = [], 0.0
    for index, track in enumerate(mid.tracks):
        tick = 0
        for msg in track:
            tick += msg.time
            text = 'ff' if msg.is_meta else msg.bin().hex()
            lines.append('%d %.12f %s' % (index, seconds(tick), text))
            length = max(length, seconds(tick))
    print('length %.12f' % (length if mid.ticks_per_beat < 0 else mid.length))
    print('\n'.join(lines))


if __name__ == '__main__':
    if sys.argv[1] == 'write':
        write(sys.argv[2])
        dump(sys.argv[2])
    else:
        dump(sys.argv[2])
