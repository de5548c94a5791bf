// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace platform
{
/** What a window asks of its frame buffer: the colour, alpha and depth bits are minimums. */
struct FramebufferRequest
{
    /** Floating-point colour components instead of normalised integers. */
    bool floatingPoint = false;
    /** Bits per colour channel. */
    int redBits = 8, greenBits = 8, blueBits = 8;
    /** Alpha bits. */
    int alphaBits = 0;
    /** Depth-buffer bits. */
    int depthBits = 16;
    /** Samples per pixel; a multisampled buffer is asked for from 2 samples on. */
    int samples = 0;
    /** Swaps exchange the buffers (copy when false); asked only where the server lets a
        client choose the swap method. */
    bool swapExchange = true;
};

/** The frame buffer a window got, as eleven values read from the server. */
struct FramebufferDescription
{
    /** 1 when double buffered. */
    int doubleBuffered = 0;
    /** 1 when stereo. */
    int stereo = 0;
    /** Red + green + blue bits (alpha is not counted). */
    int colorBits = 0;
    /** Bits of each channel. */
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    /** Depth-buffer bits. */
    int depthBits = 0;
    /** Stencil bits. */
    int stencilBits = 0;
    /** Auxiliary colour buffers. */
    int auxBuffers = 0;
    /** Samples per pixel (0 when not multisampled). */
    int samples = 0;
};

/** The OpenGL context a native context is made as. */
struct GLContextRequest
{
    /** The version asked for. */
    int majorVersion = 3, minorVersion = 3;
    /** The compatibility profile instead of the core profile. */
    bool compatibilityProfile = false;
    /** No deprecated functionality. */
    bool forwardCompatible = false;
    /** A debug context (dropped again when the driver refuses it). */
    bool debug = false;
};

/** A thread's current OpenGL binding as the window system knows it, kept as plain values so that
    callers need no window-system header. All zero when nothing is current. */
struct GLCurrentBinding
{
    /** The connection (Display* or EGLDisplay). */
    void* display = nullptr;
    /** The context (GLXContext or EGLContext). */
    void* context = nullptr;
    /** The draw and read drawables (GLX ids) or surfaces (EGLSurface values). */
    std::uint64_t drawDrawable = 0, readDrawable = 0;
};

} // namespace platform
