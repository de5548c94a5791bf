// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Output/GraphicsOutput.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"

#include <cstdint>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class NativeGraphicsContext;

/**
    An output window with its configuration (name, card, bounds, synchronisation, device
    parameters...). The generic window has no platform surface: it cannot open, and its update
    only runs the callback. The platform window of a graphics device derives from it.

    @code
    auto* window = device.createWindow();
    window->configuration.bounds.size.width.setValue (1280, true);
    window->ensureOpen (&context);
    @endcode
*/
class GraphicsWindow : public GraphicsOutput
{
    QEL_OBJECT (GraphicsWindow, GraphicsOutput)

public:
    /** Declares configuration. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A window of default configuration (active synchronisation, top-most). */
    GraphicsWindow() : GraphicsWindow (staticMetaClass) {}
    ~GraphicsWindow() override;

    /** The window's configuration, owned; its name is the window's name. */
    GraphicsWindowConfiguration configuration;

    /** The bounds' width and height. */
    glm::ivec2 getSize() const override;
    /** False: the generic window has no surface. */
    bool open (qel::ExecutionContext& context) override;
    /** Nothing. */
    void close (qel::ExecutionContext& context) override;
    /** Has the callback render into the window; nothing without callback. */
    void update (GraphicsContext& context) override;

    /** The platform window's handle (an X window id); 0 here. */
    virtual std::uint64_t getNativeWindowHandle() const;
    /** The window's native context; null here. */
    virtual NativeGraphicsContext* getNativeContext() const;
    /** Describes the video memory of the window's buffers into description: here an estimate
        from the configuration (front, back, multisample, depth and four auxiliary buffers). */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& description);

protected:
    /** A window of the given class. */
    explicit GraphicsWindow (qel::Class* cls);

    /** Appends a buffer block of width × max (samples, 1) × height × componentSize bytes, with
        the properties "Width", "Height", "Component size" and "Multi sampling". */
    static void addBufferBlock (qel::MemoryBlockDescription& description, const juce::String& name, int width, int height, int componentSize, int samples);
};

} // namespace graphics
