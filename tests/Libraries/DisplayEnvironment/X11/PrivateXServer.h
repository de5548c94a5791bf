// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Support/X11TestSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace privateXServer
{
/** An Xvfb of the test's own on a display it chooses itself, stopped on destruction. */
class PrivateXServer
{
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;

    /** Starts the server with one screen of the given size; false when none could be started. */
    bool start (int width, int height);
    /** The display name, for example ":131". */
    const std::string& getDisplayName() const noexcept { return displayName; }

private:
    std::unique_ptr<vimor::test::PrivateXServer> server;
    std::string displayName;
};

/** The size of screen 0 of a display; false when the display cannot be opened. */
bool readScreenSize (const std::string& displayName, int& width, int& height);

/** Sets the "EDID" property of a RandR output; false when the output or the server is missing. */
bool setOutputEdid (const std::string& displayName, const std::string& outputName, const std::vector<uint8_t>& bytes);

} // namespace privateXServer
