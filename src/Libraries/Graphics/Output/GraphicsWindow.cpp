// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Output/GraphicsWindow.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"

#include <algorithm>

namespace graphics
{
// Implements the window that has no platform surface. Its size and memory estimate are read from
// the configuration alone, and drawing is handed on to the callback. The platform queries answer 0
// or null for a derived window to override.
void GraphicsWindow::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GraphicsWindow::configuration, "GraphicsWindowConfiguration", "configuration");
}

GraphicsWindow::GraphicsWindow (qel::Class* cls) : GraphicsOutput (cls)
{
    qel::parentDeclaredMembers (*this);
}

GraphicsWindow::~GraphicsWindow() = default;

glm::ivec2 GraphicsWindow::getSize() const
{
    const auto& size = configuration.bounds.getSize();
    return { size.getWidth(), size.getHeight() };
}

bool GraphicsWindow::open (qel::ExecutionContext&)
{
    // The base therefore never marks this window open: render tries again on each frame and still
    // goes on to update, so the callback runs all the same.
    return false;
}

void GraphicsWindow::close (qel::ExecutionContext&)
{
}

void GraphicsWindow::update (GraphicsContext& context)
{
    if (auto* target = callback.get())
        target->render (context, *this);
}

std::uint64_t GraphicsWindow::getNativeWindowHandle() const
{
    return 0;
}

NativeGraphicsContext* GraphicsWindow::getNativeContext() const
{
    return nullptr;
}

void GraphicsWindow::addBufferBlock (qel::MemoryBlockDescription& description, const juce::String& name, int width, int height, int componentSize, int samples)
{
    // Each factor is clamped and widened before multiplying: a negative size gives an empty block
    // instead of a huge unsigned number, and large products do not overflow int. For example, 1920
    // × 1080 with 4 bytes and 4 samples gives 33177600 bytes, and with 0 samples, counted as 1,
    // 8294400.
    const auto size = (std::uint64_t) std::max (width, 0) * (std::uint64_t) std::max (samples, 1) * (std::uint64_t) std::max (height, 0) * (std::uint64_t) std::max (componentSize, 0);
    auto* block = new qel::MemoryBlockDescription (name, size);
    // The properties show the values as passed, so a block without multisampling lists 0 samples
    // although its size counts 1.
    block->addProperty ("Width", juce::String (width));
    block->addProperty ("Height", juce::String (height));
    block->addProperty ("Component size", juce::String (componentSize));
    block->addProperty ("Multi sampling", juce::String (samples));
    description.addSubBlock (block);
}

void GraphicsWindow::describeMemoryUsage (qel::MemoryBlockDescription& description)
{
    const int width = configuration.bounds.getSize().getWidth();
    const int height = configuration.bounds.getSize().getHeight();
    const auto& parameters = configuration.graphicsDeviceParameters;
    const int samples = (int) parameters.multiSampling.getValue();
    const int depthBits = parameters.depthBufferBits.getValue();

    description.identifier.setValue (configuration.getName(), true);
    description.addProperty ("Width", juce::String (width));
    description.addProperty ("Height", juce::String (height));
    description.addProperty ("Multi sampling", juce::String (samples));
    addBufferBlock (description, "Front Buffer", width, height, 4, 0);
    addBufferBlock (description, "Back Buffer", width, height, 4, 0);
    if (samples != 0)
        addBufferBlock (description, "Multisample Buffer", width, height, 4, samples);
    // The bit count only decides whether there is a depth block; its size takes 3 bytes per
    // sample. At 1280 × 720 with 4 samples that is 11059200 bytes.
    if (depthBits != 0)
        addBufferBlock (description, "Depth Buffer", width, height, 3, samples);
    for (int i = 1; i <= 4; ++i)
        addBufferBlock (description, "Aux. Buffer " + juce::String (i), width, height, 4, 0);
}

} // namespace graphics
