// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Platform/SwapPacer.h"

#include <cstdint>
#include <string>

namespace platform
{
class X11Display;

/** Where and how an X11Window is made. */
struct X11WindowOptions
{
    /** The title (WM_NAME and _NET_WM_NAME). */
    std::string title;
    /** Position and size in pixels of the parent (the desktop for top-level windows). */
    int x = 0, y = 0, width = 1, height = 1;
    /** Kept above other windows. */
    bool topMost = true;
    /** An X window to be a child of; 0 for a top-level window. */
    std::uint64_t parent = 0;
};

/** What a window's event queue held when it was drained. */
struct X11WindowEvents
{
    /** RandR screen-change events (the desktop's outputs or modes changed). */
    int screenChanges = 0;
    /** The pointer moved over the window. */
    bool pointerMoved = false;
};

/**
    A borderless X11 window with a GLX drawable of a frame-buffer configuration, for one OpenGL
    output: placed exactly where asked, never given the input focus (neither when mapped nor when
    clicked), optionally kept above other windows, left out of task bars; closing requests of the
    window manager are ignored. Buffer swaps are paced to the display when the driver offers no
    swap control (see SwapPacer).

    @code
    platform::X11Window window (display);
    platform::X11Window::Failure failure;
    if (! window.create (config, { .title = "Output", .x = 100, .y = 50, .width = 320, .height = 240 }, failure))
        return report (failure);
    window.setVisible (true);
    // each frame: draw with a context current on window.getDrawable(), then
    window.swapBuffers();
    auto events = window.drainEvents();
    @endcode

    A window is used on one thread (the rendering thread); its display may be shared.
*/
class X11Window
{
public:
    /** The step at which create failed. */
    enum class Failure
    {
        none,
        /** The configuration has no X visual. */
        noVisual,
        /** The X server refused the window. */
        window,
        /** The X server refused the GLX drawable of the window. */
        drawable
    };

    /** A window to be made on display (which must outlive it). */
    explicit X11Window (X11Display& display) noexcept;
    /** Destroys the window. */
    ~X11Window();
    X11Window (const X11Window&) = delete;
    X11Window& operator= (const X11Window&) = delete;

    /** Makes the window, unmapped, with config's visual and a GLX drawable. False, with the failed
        step in failure and nothing left behind, when the display is closed or a step fails. */
    bool create (void* config, const X11WindowOptions& options, Failure& failure);
    /** Destroys the window and its drawable, cursor and colormap; nothing when none. */
    void destroy();
    /** Whether the window exists. */
    bool exists() const noexcept { return window != 0; }

    /** The X window id, or 0. */
    std::uint64_t getHandle() const noexcept { return window; }
    /** The GLX drawable's id to make contexts current on, or 0. */
    std::uint64_t getDrawable() const noexcept { return drawable; }

    /** Sets the title. */
    void setTitle (const std::string& title);
    /** Moves and resizes the window (sizes below 1 become 1) and keeps it above other windows
        or not. */
    void place (int x, int y, int width, int height, bool topMost);
    /** Maps (showing it without focusing it) or unmaps the window. */
    void setVisible (bool visible);
    /** Whether the window is mapped. */
    bool isVisible() const noexcept { return mapped; }
    /** Brings the window in front of its siblings, without focusing it. */
    void raise();

    /** Removes every event waiting for this window (and only those) from the queue and tells
        what they were. */
    X11WindowEvents drainEvents();
    /** When the pointer is inside the window, moves it just outside, through the nearest edge
        that leads to a point of the screen; true when it moved. */
    bool ejectPointer();
    /** Shows an invisible pointer over the window, or the parent's pointer again. */
    void setBlankCursor (bool blank);

    /** Whether the driver controls the swap interval (GLX_EXT_swap_control is listed). */
    bool hasDriverSwapControl() const noexcept { return driverSwapControl; }
    /** Whether the interval -1 (adaptive: late frames do not wait) is available: always with the
        pacer, with the driver's swap control when it lists GLX_EXT_swap_control_tear. */
    bool hasAdaptiveSwapControl() const noexcept { return adaptiveSwapControl; }
    /** Sets the swap interval: the driver's when it has swap control, else the pacer's. False when
        the driver refuses it (or -1 without adaptive swap control). */
    bool setSwapInterval (int interval);
    /** The current swap interval. */
    int getSwapInterval() const;
    /** Presents the back buffer of the context current on this window's drawable, then paces
        when the driver has no swap control. */
    void swapBuffers();
    /** The number of swaps presented by every window of the process so far. */
    static std::uint64_t getTotalSwapCount() noexcept;

private:
    void setAboveState (bool above);
    void updateRefreshRate();

    X11Display& display;
    void* config = nullptr;
    std::uint64_t window = 0, drawable = 0, colormap = 0, blankCursor = 0;
    int x = 0, y = 0, width = 1, height = 1;
    bool mapped = false, topMost = true, cursorBlank = false;
    bool driverSwapControl = false, adaptiveSwapControl = false;
    SwapPacer pacer;
};

} // namespace platform
