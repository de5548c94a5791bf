// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Edid/EdidTestBlocks.h"
#include "Libraries/DisplayEnvironment/Edid/Edid.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"
#include "Libraries/DisplayEnvironment/X11/X11ConcreteGraphicsEnvironment.h"
#include "PrivateXServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace x11ConcreteGraphicsEnvironmentTest
{
// Checks the X11 graphics environment against real X servers, and against a display name that has
// none. One test uses the server named by DISPLAY and compares the reported output with the size
// read over a separate connection. Another starts its own Xvfb, so that it can write an EDID
// property and read it back. Both look up the output named "screen" through the helper here, which
// yields null when no output matches. The tests initialise the environment, query it and then
// deinitialise it.
kedid::DeviceOutput* findOutput (const kedid::GraphicsCard& card, const std::string& name)
{
    for (uint64_t i = 0; i < card.getNumOutputs(); ++i)
        if (card.getOutput (i)->getEdidName() == name)
            return card.getOutput (i);
    return nullptr;
}

TEST (X11ConcreteGraphicsEnvironment, XvfbScreenIsOneCardWithAPluggedOutput)
{
    const char* display = std::getenv ("DISPLAY");
    // An unset DISPLAY and an empty one are treated alike.
    if (display == nullptr || *display == 0)
        VIMOR_SKIP_WITHOUT_X ("needs the X server the test command starts");
    int width = 0, height = 0;
    ASSERT_TRUE (privateXServer::readScreenSize (display, width, height));

    kedid::X11ConcreteGraphicsEnvironment environment;
    std::string message;
    ASSERT_TRUE (environment.initialize (message));
    ASSERT_EQ (environment.getNumGraphicsCards(), 1u);
    const auto* card = environment.getGraphicsCard (0);
    EXPECT_FALSE (card->getName().empty());
    // Mesa's software renderer works in system memory: no dedicated video memory.
    if (card->getName().find ("llvmpipe") != std::string::npos)
    {
        EXPECT_EQ (card->getVideoMemory(), 0u);
    }
    EXPECT_EQ (environment.getGraphicsCard (1), nullptr);
    // Valid indices end at the count minus one, so the count itself yields null, just as card
    // index 1 does with one card.
    EXPECT_EQ (card->getOutput (card->getNumOutputs()), nullptr);
    EXPECT_GT (card->getSharedSystemMemory(), 0u);

    const auto* output = findOutput (*card, "screen");
    ASSERT_NE (output, nullptr);
    EXPECT_TRUE (output->isPlugged());
    EXPECT_FALSE (output->hasForcedEdid());
    EXPECT_EQ (output->getPosition(), (kedid::Position { 0, 0 }));
    EXPECT_EQ (output->getResolution(), (kedid::Resolution { (uint64_t) width, (uint64_t) height }));
    EXPECT_EQ (output->getRefreshRate(), 0.0f); // Xvfb's mode has no timings
    EXPECT_TRUE (card->hasPluggedOrForcedOutput());

    std::string change;
    // Settings cannot be changed here: the output refuses and gives the reason in the string, and
    // the card refuses to apply.
    EXPECT_FALSE (card->getOutput (0)->setPosition (10, 10, change));
    EXPECT_EQ (change, "not supported");
    EXPECT_FALSE (environment.getGraphicsCard (0)->applyDisplaySettings (change));

    EXPECT_TRUE (environment.deinitialize());
    EXPECT_EQ (environment.getNumGraphicsCards(), 0u);
    // A second deinitialize has nothing left to shut down and reports false.
    EXPECT_FALSE (environment.deinitialize());
}

TEST (X11ConcreteGraphicsEnvironment, EdidPropertyReadsBackEqual)
{
    privateXServer::PrivateXServer server;
    ASSERT_TRUE (server.start (1280, 1024)) << "Xvfb did not start";

    // Bound to the private server by name, so the property written below does not touch the server
    // in DISPLAY.
    kedid::X11ConcreteGraphicsEnvironment environment (server.getDisplayName());
    std::string message;
    ASSERT_TRUE (environment.initialize (message));
    ASSERT_EQ (environment.getNumGraphicsCards(), 1u);
    auto* output = findOutput (*environment.getGraphicsCard (0), "screen");
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getResolution(), (kedid::Resolution { 1280, 1024 }));

    // Without an EDID property the caller's block stays as it was.
    const auto block = edidTestBlocks::makeBaseBlock ("XVFB");
    const kedid::Edid expected (block.size(), block.data());
    // A filled block must stay filled, and the empty one tried next must stay empty. Together they
    // show that the call neither clears its argument nor invents a block.
    kedid::Edid edid = expected;
    output->getEdid (edid);
    EXPECT_EQ (edid, expected);
    edid = kedid::Edid();
    output->getEdid (edid);
    EXPECT_TRUE (edid.isEmpty());

    // The property arrives over another connection after initialize, and the output returns it
    // without being initialised again.
    ASSERT_TRUE (privateXServer::setOutputEdid (server.getDisplayName(), "screen", block));
    output->getEdid (edid);
    EXPECT_EQ (edid, expected);
    EXPECT_EQ (edid.getName(), "XVFB");
    kedid::Edid monitor;
    output->getDefaultEdid (monitor);
    EXPECT_EQ (monitor, expected);
    EXPECT_TRUE (environment.deinitialize());
}

TEST (X11ConcreteGraphicsEnvironment, NoServerMeansNoCards)
{
    kedid::X11ConcreteGraphicsEnvironment environment (":1999");
    std::string message = "left over";
    // An unreachable server is not an error: initialize succeeds with zero cards, and deinitialize
    // below succeeds as well.
    EXPECT_TRUE (environment.initialize (message));
    EXPECT_EQ (environment.getNumGraphicsCards(), 0u);
    EXPECT_EQ (environment.getGraphicsCard (0), nullptr);
    EXPECT_EQ (environment.reservedStatus(), 0);
    EXPECT_TRUE (environment.printDisplayInformation());
    EXPECT_TRUE (environment.deinitialize());
}

} // namespace x11ConcreteGraphicsEnvironmentTest
