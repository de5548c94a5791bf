// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the engine's per-frame device work asks about sharing devices with other programs and
// reaching theirs: which devices it publishes and how, which remote selections get a local
// device, and which session member is this program.
#pragma once

namespace juce
{
class String;
}

namespace qel
{
class Class;
}

namespace vimor
{
class Device;
class DeviceConfiguration;
class Engine;
class RemoteDeviceIdentifier;

/** The class a device is published under: the class attribute deviceBaseClass of the concrete
    companion class "<device class>Server"; null when there is no such companion or attribute. */
qel::Class* findPublishedDeviceClass (const Device& device);

/** Whether the engine publishes the device of configuration: its sharing mode is not none and its
    device has a published class. A device shared with the full network is published only while
    the engine's network is on. */
bool isPublishedDevice (Engine& engine, const DeviceConfiguration& configuration, const Device& device);

/** Whether a published device is visible beyond the current session (mode fullNetwork). */
bool isVisibleInFullNetwork (const DeviceConfiguration& configuration);

/** Whether a remote selection wants a local device: it names another machine that is an
    authenticated peer of the engine, and the engine's factory named by its factory makes devices
    of a class that is neither a video output nor a video input (or of no known class). */
bool wantsRemoteDevice (Engine& engine, const RemoteDeviceIdentifier& identifier);

/** Whether the session member at host and port is this program: an empty host with port 1, or
    this computer's host name with the data service's local port. */
bool isThisProgram (const juce::String& host, int port, const juce::String& localHostName, int localPort);

} // namespace vimor
