// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"

namespace vimor
{
class FrameInformation;

/** What a video output shows: its content, a test pattern, black or white. */
class VideoSignalMode : public qel::Enumeration
{
    QEL_OBJECT (VideoSignalMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        content,
        testPattern,
        black,
        white
    };
    /** Adds the values. */
    static void addValues (qel::EnumerationClass& cls);
    /** content. */
    VideoSignalMode() noexcept : Enumeration (staticMetaClass, content) {}
};

/**
    What a video output shows in place of its content, and whether it holds its last picture.
    The device deinitialises it in its deinitialize and updates it in its update.

    @code
    monitor.signalMode.setValue (vimor::VideoSignalMode::black);
    monitor.selectSource (false);   // VideoSignalMonitor::Source::black
    @endcode
*/
class VideoSignalMonitor : public qel::Object
{
    QEL_OBJECT (VideoSignalMonitor, qel::Object)

public:
    /** Declares signalMode and freeze. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Content, not frozen. */
    VideoSignalMonitor();

    /** The pictures the monitor can show. */
    enum class Source
    {
        content,
        testPattern,
        black,
        white
    };

    /** The picture for the mode: the content, black, white, or the test pattern when one yields
        a picture (white otherwise). */
    Source selectSource (bool testPatternAvailable) const;
    /** Whether the output holds a frozen picture: true from the first output after freeze was
        turned on until freeze is turned off. */
    bool hasFrozenPicture() const noexcept { return frozen; }
    /** The output took its picture: while freezing, the picture is held from now on. */
    void pictureOutput();

    /** Releases the frozen picture (from the device's deinitialize). */
    void deinitializeMonitor();
    /** The per-frame work (from the device's update). */
    void updateMonitor (FrameInformation& frame);
    /** Turning freeze on or off releases the frozen picture: the next output captures afresh. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** What the output shows. */
    VideoSignalMode signalMode;
    /** Hold the last picture. */
    qel::Boolean freeze;

private:
    bool frozen = false;
};

} // namespace vimor
