// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Forward declarations of the display environment's types, for headers that only pass them on.
#pragma once

namespace kedid
{
class Edid;
struct StandardTiming;
struct DisplayMode;
struct Resolution;
struct Position;
struct Bound;
struct Arrangement;
class RectanglePacker;
class ConcreteGraphicsEnvironment;
class GraphicsCard;
class DeviceOutput;
struct DeviceOutputSettings;
class X11ConcreteGraphicsEnvironment;
class X11GraphicsCard;
class X11DeviceOutput;
struct AdlFunctions;
class AMDConcreteGraphicsEnvironment;
class AMDGraphicsCard;
class AMDDeviceOutput;
class GraphicsEnvironment;
} // namespace kedid
