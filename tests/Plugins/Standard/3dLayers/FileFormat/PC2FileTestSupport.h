// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Point-cache files written by Debian's Python with numpy from the format's table: a 32-byte
// header of the given fields, then float32 samples (little-endian), cut or extended on request.
#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace pc2FileTestSupport
{
/** What to write. The samples are numSamples × numPoints × 3 floats unless floats says otherwise;
    sample s, point p, coordinate k holds s + p / 1000 + k / 4 (exact in float for small counts),
    or seeded normal draws when random. */
struct Pc2Fixture
{
    juce::String magicHex = "504f494e5443414348453200"; // "POINTCACHE2" and a zero byte
    int version = 1;
    std::int64_t numPoints = 2;
    float startFrame = 0.0f;
    juce::String sampleRate = "1.0";
    std::int64_t numSamples = 2;
    std::int64_t floats = -1;    // -1: the whole block
    std::int64_t keepBytes = -1; // -1: everything written
    int extraBytes = 0;
    bool random = false;
    juce::StringArray values; // when not empty: the floats written
};

inline const char* const writerScript = "import sys\n"
                                        "import numpy as np\n"
                                        "path, magic, version, points, start, rate, samples, floats, keep, extra, random, values = sys.argv[1:13]\n"
                                        "points, samples, floats = int(points), int(samples), int(floats)\n"
                                        "header = bytes.fromhex(magic) + np.array([int(version), points], '<i4').tobytes()\n"
                                        "header += np.array([float(start), float(rate)], '<f4').tobytes() + np.array([samples], '<i4').tobytes()\n"
                                        "if floats < 0:\n"
                                        "    floats = max(points, 0) * max(samples, 0) * 3\n"
                                        "if values != '-':\n"
                                        "    body = np.array([float(v) for v in values.split(',')], '<f4')\n"
                                        "elif random == '1':\n"
                                        "    body = np.random.default_rng(7).standard_normal(floats, dtype=np.float32).astype('<f4')\n"
                                        "else:\n"
                                        "    i = np.arange(floats)\n"
                                        "    per = max(points, 1) * 3\n"
                                        "    body = (i // per + (i % per // 3) / 1000.0 + (i % 3) / 4.0).astype('<f4')\n"
                                        "data = header + body.tobytes()\n"
                                        "if int(keep) >= 0:\n"
                                        "    data = data[:int(keep)]\n"
                                        "data += b'\\xab' * int(extra)\n"
                                        "open(path, 'wb').write(data)\n";

/** Writes fixture to file with /usr/bin/python3; false (with a test failure) when it fails. */
inline bool write (const juce::File& file, const Pc2Fixture& fixture)
{
    juce::ChildProcess python;
    juce::StringArray command { "/usr/bin/python3",
                                "-c",
                                writerScript,
                                file.getFullPathName(),
                                fixture.magicHex,
                                juce::String (fixture.version),
                                juce::String (fixture.numPoints),
                                juce::String (fixture.startFrame),
                                fixture.sampleRate,
                                juce::String (fixture.numSamples),
                                juce::String (fixture.floats),
                                juce::String (fixture.keepBytes),
                                juce::String (fixture.extraBytes),
                                fixture.random ? "1" : "0",
                                fixture.values.isEmpty() ? juce::String ("-") : fixture.values.joinIntoString (",") };
    if (! python.start (command, juce::ChildProcess::wantStdErr))
    {
        ADD_FAILURE() << "cannot run /usr/bin/python3";
        return false;
    }
    const auto errors = python.readAllProcessOutput();
    python.waitForProcessToFinish (60000);
    if (python.getExitCode() != 0)
    {
        ADD_FAILURE() << "numpy writer failed: " << errors;
        return false;
    }
    return true;
}

/** The value the writer stores at sample s, point p, coordinate k (not random). */
inline float expectedValue (std::int64_t s, std::int64_t p, int k)
{
    return (float) ((double) s + (double) p / 1000.0 + (double) k / 4.0);
}

} // namespace pc2FileTestSupport
