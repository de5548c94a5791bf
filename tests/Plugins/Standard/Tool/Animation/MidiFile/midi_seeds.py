# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Writes FuzzMidiFileSeeds/: small standard MIDI files, byte by byte, each showing one thing the
# format allows (read as mido reads them) or one thing it does not (refused):
#   /usr/bin/python3 midi_seeds.py FOLDER
import os
import struct
import sys


def vlq(value):
    out = [value & 0x7f]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7f))
        value >>= 7
    return bytes(out)


def chunk(kind, data):
    return kind + struct.pack('>L', len(data)) + data


def header(fmt=1, tracks=2, division=96, extra=b''):
    return chunk(b'MThd', struct.pack('>HHH', fmt, tracks, division) + extra)


def track(*events):
    """events: (delta, bytes) pairs; an end of track follows."""
    data = b''.join(vlq(delta) + message for delta, message in events)
    return chunk(b'MTrk', data + b'\x00\xff\x2f\x00')


TEMPO = (0, b'\xff\x51\x03\x07\xa1\x20')          # 500,000 us a quarter note
NOTES = [(0, b'\x90\x3c\x64'), (96, b'\x80\x3c\x40'), (48, b'\x90\x40\x50'), (96, b'\x90\x40\x00')]
SECOND = [(10, b'\xc1\x05'), (86, b'\x91\x30\x46'), (200, b'\x81\x30\x00')]

SEEDS = {
    # Read as the format allows.
    'long-header.mid': header(extra=b'\x00\x00\x00\x00') + track(TEMPO, *NOTES) + track(*SECOND),
    'bytes-after-last-track.mid': header() + track(TEMPO, *NOTES) + track(*SECOND) + b'\x00' * 7 + b'padding',
    'unknown-chunk-between-tracks.mid': header() + track(TEMPO, *NOTES) + chunk(b'XFIH', b'\x01\x02\x03\x04\x05') + track(*SECOND),
    'sysex-without-f7.mid': header(tracks=1) + track(TEMPO, (0, b'\xf0\x03\x43\x12\x00'), *NOTES),
    'sysex-in-packets.mid': header(tracks=1) + track(
        TEMPO, (0, b'\xf0\x03\x43\x12\x00'), (48, b'\x90\x3c\x64'), (48, b'\xf7\x06\x43\x12\x00\x43\x12\x00'),
        (48, b'\xf7\x04\x43\x12\x00\xf7'), (48, b'\x80\x3c\x40'), (24, b'\x90\x41\x50'), (24, b'\x80\x41\x00')),
    'escape-event.mid': header(tracks=1) + track(TEMPO, (0, b'\xf7\x03\x43\x12\x00'), (24, b'\xf7\x01\x7f'), *NOTES),
    'escape-event-clock.mid': header(tracks=1) + track(TEMPO, (0, b'\xf7\x02\xf3\x01'), (24, b'\xf7\x01\xf8'), *NOTES),
    'smpte-29.97-drop-frame.mid': header(tracks=1, division=0xe328) + track(*NOTES, (1201, b'\x90\x48\x40'), (40, b'\x80\x48\x00')),
    'smpte-25.mid': header(tracks=1, division=0xe704) + track(*NOTES),
    'running-status.mid': header(fmt=0, tracks=1) + track(TEMPO, (0, b'\x90\x3c\x64'), (24, b'\x40\x64'), (24, b'\x3c\x00'), (24, b'\x40\x00'),
                                                          (0, b'\xff\x51\x03\x0f\x42\x40'), (96, b'\x90\x43\x64'), (96, b'\x43\x00')),
    'riff-wrapped.mid': b'RIFF' + struct.pack('<L', 0) + b'RMIDdata' + struct.pack('<L', 0) + header(tracks=1) + track(TEMPO, *NOTES),
    # Refused.
    'short-header.mid': chunk(b'MThd', b'\x00\x01\x00\x01') + track(*NOTES),
    'format-3.mid': header(fmt=3, tracks=1) + track(*NOTES),
    'track-cut-short.mid': header(tracks=1) + track(*NOTES)[:-6],
    'smpte-10-frames.mid': header(tracks=1, division=0xf628) + track(*NOTES),
}

if __name__ == '__main__':
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
