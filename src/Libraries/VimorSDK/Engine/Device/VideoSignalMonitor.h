// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"

#include <memory>
#include <utility>

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
class FrameInformation;
class Texture;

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
    monitor.selectSourceKind (false);                               // Source::black
    auto* shown = monitor.getOutputTexture (context, fitted, { 1280, 720 }); // the opaque black node
    @endcode
*/
class VideoSignalMonitor : public qel::Object
{
    QEL_OBJECT (VideoSignalMonitor, qel::Object)

public:
    /** Declares signalMode, freeze and testPattern (read-only, a TestPatternLayerGenerator by
        default: empty when no plugin declares that class). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Content, not frozen. */
    VideoSignalMonitor();
    /** Releases the frozen picture. */
    ~VideoSignalMonitor() override;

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
    Source selectSourceKind (bool testPatternAvailable) const;
    /** The node the monitor shows for its mode: content itself in content mode, else a helper
        carrier over the black or white node, or the test pattern's texture (white when the
        generator yields none), that takes over content's helpers. */
    Texture* selectSource (Texture* content);
    /** The node to output for content: the selected source, or while freezing the picture
        captured at the first output after freeze was turned on (drawn over opaque black into a
        frame buffer of the given size on context). Null when there is nothing to show or the
        frame buffer cannot be prepared. The test pattern generator is bound to the engine on the
        first call (and updated once when active). */
    Texture* getOutputTexture (graphics::GraphicsContext* context, Texture* content, std::pair<int, int> resolution);
    /** Whether the output holds a frozen picture: true from the first output after freeze was
        turned on until freeze is turned off. */
    bool hasFrozenPicture() const noexcept { return frozen; }

    /** Releases the frozen picture and unbinds the test pattern (from the device's deinitialize). */
    void deinitializeMonitor();
    /** Updates the test pattern once it is bound (from the device's update). */
    void updateMonitor (FrameInformation& frame);
    /** Turning freeze on or off releases the frozen picture: the next output captures afresh. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** What the output shows. */
    VideoSignalMode signalMode;
    /** Hold the last picture. */
    qel::Boolean freeze;
    /** The layer generator shown in testPattern mode. */
    qel::ObjectOwnedPointer testPattern;

private:
    struct Pictures;
    std::unique_ptr<Pictures> pictures;
    bool frozen = false;
    bool releaseNeeded = false;
    bool testPatternBound = false;

    void bindTestPattern();
};

} // namespace vimor
