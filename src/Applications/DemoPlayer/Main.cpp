// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"

#include <juce_events/juce_events.h>

// Hands JUCE the function that creates the demo player's application, then lets JUCE's main() run
// it.
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &vimor::createDemoPlayerApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
