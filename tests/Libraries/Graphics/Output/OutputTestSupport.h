// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Loads the output library for the window tests, sets window configurations through their
// variables as documents do, and records what an execution context reports.
#pragma once

#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Output/GraphicsOutputLibrary.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"

namespace outputtest
{
/** Adds the graphics libraries and "Output" unless they are there already. */
inline void ensureOutputLibrary()
{
    graphicstest::ensureGraphicsLibraries();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("Output") == nullptr)
        top.addChildLibrary (new graphics::GraphicsOutputLibrary());
}

/** Sets an integer variable reached by a path of variable names, notifying. */
inline void setInteger (qel::Object& root, std::initializer_list<const char*> path, int value)
{
    qel::Object* object = &root;
    for (const char* name : path)
    {
        object = object->findVariable (name);
        ASSERT_NE (object, nullptr) << name;
    }
    auto* integer = dynamic_cast<qel::Integer*> (object);
    ASSERT_NE (integer, nullptr);
    integer->setValue (value, true);
}

/** Sets the bounds of a window configuration. */
inline void setBounds (graphics::GraphicsWindowConfiguration& configuration, int x, int y, int width, int height)
{
    setInteger (configuration, { "bounds", "position", "x" }, x);
    setInteger (configuration, { "bounds", "position", "y" }, y);
    setInteger (configuration, { "bounds", "size", "width" }, width);
    setInteger (configuration, { "bounds", "size", "height" }, height);
}

/** Keeps every report of a context as a line: "[Section", "]", "Error: text", "Warning: text". */
class RecordingView : public qel::ExecutionContextView
{
public:
    explicit RecordingView (juce::StringArray& lines) : lines (lines) {}
    void beginSection (const juce::String& name) override { lines.add ("[" + name); }
    void endSection() override { lines.add ("]"); }
    void warning (const juce::String& text) override { lines.add ("Warning: " + text); }
    void error (const juce::String& text) override { lines.add ("Error: " + text); }
    void information (const juce::String& text) override { lines.add ("Information: " + text); }

private:
    juce::StringArray& lines;
};

/** An execution context whose reports end up in lines. */
class RecordingContext : public qel::ExecutionContext
{
public:
    RecordingContext() { addView (new RecordingView (lines)); }
    juce::StringArray lines;
};

} // namespace outputtest
