// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Edid.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace kedid
{
namespace
{
constexpr size_t baseBlockSize = 128;
constexpr size_t detailedTiming0 = 54;
constexpr size_t descriptorSize = 18;
constexpr size_t standardTimingsOffset = 38;
constexpr size_t maxStandardTimings = 8;
constexpr uint8_t nameTag = 0xFC;
constexpr uint8_t rangeLimitsTag = 0xFD;
constexpr size_t nameLength = 13;

struct Section
{
    const char* name;
    size_t offset, length;
};

constexpr Section sections[] = {
    { "header", 0, 8 },
    { "vendor/product identification", 8, 10 },
    { "edid struct version/revision", 18, 2 },
    { "basic display parameters/features", 20, 5 },
    { "color characteristics", 25, 10 },
    { "established timings", 35, 3 },
    { "standard timing identification", 38, 16 },
    { "detailed timing 0", 54, 18 },
    { "detailed timing 1", 72, 18 },
    { "detailed timing 2", 90, 18 },
    { "detailed timing 3", 108, 18 },
    { "extensions", 126, 1 },
    { "checksum", 127, 1 },
};

const char* const emptyMessage = "The edid is empty. You can't edit this one.";
} // namespace

Edid::Edid (uint64_t newSize, const uint8_t* bytes)
{
    takeBytes (newSize, bytes);
}

Edid::Edid (const Edid& other)
{
    *this = other;
}

Edid& Edid::operator= (const Edid& other)
{
    if (this == &other)
        return *this;
    size = other.size;
    if (other.data != nullptr)
    {
        if (data == nullptr)
            data = std::make_unique<uint8_t[]> (storedSize);
        std::memcpy (data.get(), other.data.get(), storedSize);
    }
    else
    {
        data.reset();
    }
    establishedTimings = other.establishedTimings;
    standardTimings = other.standardTimings;
    return *this;
}

Edid::Edid (Edid&& other) noexcept
    : size (std::exchange (other.size, 0)),
      data (std::move (other.data)),
      establishedTimings (std::exchange (other.establishedTimings, 0)),
      standardTimings (std::move (other.standardTimings))
{
    other.standardTimings.clear();
}

Edid& Edid::operator= (Edid&& other) noexcept
{
    if (this != &other)
    {
        size = std::exchange (other.size, 0);
        data = std::move (other.data);
        establishedTimings = std::exchange (other.establishedTimings, 0);
        standardTimings = std::move (other.standardTimings);
        other.standardTimings.clear();
    }
    return *this;
}

Edid::~Edid() = default;

bool Edid::operator== (const Edid& other) const noexcept
{
    if (isEmpty() || other.isEmpty())
        return isEmpty() == other.isEmpty();
    return size == other.size && std::memcmp (data.get(), other.data.get(), getStoredSize()) == 0;
}

size_t Edid::getStoredSize() const noexcept
{
    return data != nullptr ? (size_t) std::min<uint64_t> (size, storedSize) : 0;
}

void Edid::takeBytes (uint64_t newSize, const uint8_t* bytes)
{
    auto buffer = std::make_unique<uint8_t[]> (storedSize);
    std::memset (buffer.get(), 0, storedSize);
    if (bytes != nullptr)
        std::memcpy (buffer.get(), bytes, (size_t) std::min<uint64_t> (newSize, storedSize));
    data = std::move (buffer);
    size = newSize;
    readTimings();
}

void Edid::readTimings()
{
    establishedTimings = (uint32_t) data[35] | (uint32_t) data[36] << 8 | (uint32_t) data[37] << 16;
    standardTimings.clear();
    for (size_t i = 0; i < maxStandardTimings; ++i)
    {
        const uint8_t first = data[standardTimingsOffset + 2 * i];
        const uint8_t second = data[standardTimingsOffset + 2 * i + 1];
        if (first == 0x01 && second == 0x01)
            continue;
        standardTimings.push_back ({ (uint64_t) first * 8 + 248, (uint32_t) (second >> 6), (uint32_t) (second & 0x3F) + 60 });
    }
}

//==============================================================================
bool Edid::isDescriptor (int slot) const noexcept
{
    if (data == nullptr || slot < 0 || slot > 3)
        return false;
    const uint8_t* d = data.get() + detailedTiming0 + descriptorSize * (size_t) slot;
    return d[0] == 0 && d[1] == 0 && d[2] == 0 && d[4] == 0;
}

const uint8_t* Edid::findDescriptor (uint8_t tag) const noexcept
{
    for (int slot = 0; slot < 4; ++slot)
    {
        const uint8_t* d = data.get() + detailedTiming0 + descriptorSize * (size_t) slot;
        if (isDescriptor (slot) && d[3] == tag)
            return d;
    }
    return nullptr;
}

const uint8_t* Edid::findMonitorName() const noexcept
{
    const uint8_t* descriptor = findDescriptor (nameTag);
    return descriptor != nullptr ? descriptor + 5 : nullptr;
}

std::string Edid::getName() const
{
    if (isEmpty())
        return "<Bad EDID>";
    const uint8_t* field = findMonitorName();
    if (field == nullptr)
        return "<Unnamed EDID?>";
    std::string name;
    for (size_t i = 0; i < nameLength && field[i] != 0x0A && field[i] != 0; ++i)
        name += (char) field[i];
    return name;
}

Resolution Edid::getPreferredResolution() const noexcept
{
    const size_t d = detailedTiming0;
    return { (uint64_t) byteAt (d + 2) | (uint64_t) (byteAt (d + 4) >> 4) << 8,
             (uint64_t) byteAt (d + 5) | (uint64_t) (byteAt (d + 7) >> 4) << 8 };
}

std::pair<uint64_t, uint64_t> Edid::getBlanking() const noexcept
{
    const size_t d = detailedTiming0;
    return { (uint64_t) byteAt (d + 3) | (uint64_t) (byteAt (d + 4) & 0x0F) << 8,
             (uint64_t) byteAt (d + 6) | (uint64_t) (byteAt (d + 7) & 0x0F) << 8 };
}

std::pair<uint64_t, uint64_t> Edid::getSyncOffset() const noexcept
{
    const size_t d = detailedTiming0;
    return { (uint64_t) byteAt (d + 8) | (uint64_t) ((byteAt (d + 11) >> 6) & 3) << 8,
             (uint64_t) (byteAt (d + 10) >> 4) | (uint64_t) ((byteAt (d + 11) >> 2) & 3) << 4 };
}

std::pair<uint64_t, uint64_t> Edid::getSyncPulseWidth() const noexcept
{
    const size_t d = detailedTiming0;
    return { (uint64_t) byteAt (d + 9) | (uint64_t) ((byteAt (d + 11) >> 4) & 3) << 8,
             (uint64_t) (byteAt (d + 10) & 0x0F) | (uint64_t) (byteAt (d + 11) & 3) << 4 };
}

std::pair<uint64_t, uint64_t> Edid::getImageSize() const noexcept
{
    const size_t d = detailedTiming0;
    return { (uint64_t) byteAt (d + 12) | (uint64_t) (byteAt (d + 14) >> 4) << 8,
             (uint64_t) byteAt (d + 13) | (uint64_t) (byteAt (d + 14) & 0x0F) << 8 };
}

uint32_t Edid::getStereoMode() const noexcept
{
    const uint8_t flags = byteAt (detailedTiming0 + 17);
    return (uint32_t) (((flags >> 6) & 1) << 3 | ((flags >> 5) & 1) << 2 | (flags & 1));
}

uint32_t Edid::getPixelClock() const noexcept
{
    return (uint32_t) byteAt (detailedTiming0) | (uint32_t) byteAt (detailedTiming0 + 1) << 8;
}

float Edid::getRefreshRate() const noexcept
{
    const auto active = getPreferredResolution();
    const auto blanking = getBlanking();
    const auto horizontalTotal = (uint16_t) (active.width + blanking.first);
    const auto verticalTotal = (uint16_t) (active.height + blanking.second);
    const uint64_t pixels = (uint64_t) horizontalTotal * verticalTotal;
    if (pixels == 0)
        return 0.0f;
    return (float) (getPixelClock() * 10000u) / (float) pixels;
}

uint32_t Edid::getMaxPixelClock() const noexcept
{
    if (isEmpty())
        return 0;
    const uint8_t* descriptor = findDescriptor (rangeLimitsTag);
    return descriptor != nullptr ? (uint32_t) descriptor[9] * 1000 : 0;
}

std::array<char, 4> Edid::getManufacturerId() const noexcept
{
    const uint8_t high = byteAt (8), low = byteAt (9);
    return { (char) (0x40 + ((high >> 2) & 0x1F)), (char) (0x40 + (((high & 3) << 3) | (low >> 5))), (char) (0x40 + (low & 0x1F)), 0 };
}

double Edid::getGamma() const noexcept
{
    return isEmpty() ? 0.0 : (byteAt (23) + 100) / 100.0;
}

std::array<uint16_t, 8> Edid::getChromaticity() const noexcept
{
    const uint8_t lowBits[8] = {
        (uint8_t) (byteAt (25) >> 6), (uint8_t) (byteAt (25) >> 4), (uint8_t) (byteAt (25) >> 2), byteAt (25),
        (uint8_t) (byteAt (26) >> 6), (uint8_t) (byteAt (26) >> 4), (uint8_t) (byteAt (26) >> 2), byteAt (26)
    };
    std::array<uint16_t, 8> values {};
    for (size_t i = 0; i < 8; ++i)
        values[i] = (uint16_t) (byteAt (27 + i) << 2 | (lowBits[i] & 3));
    return values;
}

uint8_t Edid::computeChecksum() const noexcept
{
    unsigned sum = 0;
    for (size_t i = 0; i < baseBlockSize - 1; ++i)
        sum += byteAt (i);
    return (uint8_t) (256 - sum % 256);
}

bool Edid::isChecksumValid() const noexcept
{
    if (isEmpty())
        return false;
    unsigned sum = 0;
    for (size_t i = 0; i < baseBlockSize; ++i)
        sum += data[i];
    return sum % 256 == 0;
}

bool Edid::getSupportedModes (std::vector<DisplayMode>& modes) const
{
    if (isEmpty())
        return false;
    for (const auto& timing : establishedTimingTable)
        if ((establishedTimings & timing.mask) != 0)
            modes.push_back (timing.mode);
    for (const auto& timing : standardTimings)
        modes.push_back ({ timing.width, timing.getHeight(), (float) timing.refreshRate });
    const auto preferred = getPreferredResolution();
    const DisplayMode preferredMode { preferred.width, preferred.height, getRefreshRate() };
    if (std::find (modes.begin(), modes.end(), preferredMode) == modes.end())
        modes.push_back (preferredMode);
    std::sort (modes.begin(), modes.end());
    return true;
}

std::string Edid::getDataText() const
{
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (const auto& section : sections)
    {
        text += '\t';
        text += section.name;
        text += ":  ";
        if (data != nullptr)
        {
            for (size_t i = 0; i < section.length; ++i)
            {
                const uint8_t value = data[section.offset + i];
                text += hex[value >> 4];
                text += hex[value & 0x0F];
                text += ' ';
            }
        }
        text += '\n';
    }
    return text;
}

//==============================================================================
bool Edid::refuseEmpty (std::string& message) const
{
    if (! isEmpty())
        return false;
    message = emptyMessage;
    return true;
}

void Edid::updateChecksum() noexcept
{
    data[baseBlockSize - 1] = computeChecksum();
}

void Edid::writeEstablishedTimings() noexcept
{
    if (data == nullptr)
        return;
    data[35] = (uint8_t) (establishedTimings & 0xFF);
    data[36] = (uint8_t) ((establishedTimings >> 8) & 0xFF);
    data[37] = (uint8_t) ((establishedTimings >> 16) & 0xFF);
    updateChecksum();
}

void Edid::writeStandardTimings() noexcept
{
    if (data == nullptr)
        return;
    for (size_t i = 0; i < maxStandardTimings; ++i)
    {
        uint8_t* entry = data.get() + standardTimingsOffset + 2 * i;
        if (i < standardTimings.size())
        {
            const auto& timing = standardTimings[i];
            const uint32_t refreshCode = timing.refreshRate < 60 ? 0 : timing.refreshRate > 123 ? 63
                                                                                                : timing.refreshRate - 60;
            entry[0] = (uint8_t) (timing.width / 8 - 31);
            entry[1] = (uint8_t) ((timing.aspectRatio & 3) << 6 | refreshCode);
        }
        else
        {
            entry[0] = 0x01;
            entry[1] = 0x01;
        }
    }
    updateChecksum();
}

bool Edid::addEstablishedTimings (uint32_t mask, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    establishedTimings |= mask & 0xFFFFFF;
    writeEstablishedTimings();
    return true;
}

bool Edid::removeEstablishedTimings (uint32_t mask, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    establishedTimings &= ~mask;
    writeEstablishedTimings();
    return true;
}

bool Edid::setEstablishedTimings (uint32_t mask, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    establishedTimings = mask & 0xFFFFFF;
    writeEstablishedTimings();
    return true;
}

bool Edid::clearEstablishedTimings (std::string& message)
{
    return setEstablishedTimings (0, message);
}

bool Edid::addStandardTiming (const StandardTiming& timing, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    if (standardTimings.size() >= maxStandardTimings)
    {
        message = "You can't add more standard timings. You're limited to 8.";
        return false;
    }
    const auto preferred = getPreferredResolution();
    if (preferred.width < timing.width || preferred.height < timing.getHeight())
        message = "CAUTION: The resolution that you want add is bigger than the edid preferred resolution. That can cause problems with the OS.";
    standardTimings.push_back (timing);
    writeStandardTimings();
    return true;
}

bool Edid::removeStandardTiming (size_t index, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    if (index < standardTimings.size())
    {
        standardTimings.erase (standardTimings.begin() + (std::ptrdiff_t) index);
        writeStandardTimings();
    }
    return true;
}

bool Edid::clearStandardTimings (std::string& message)
{
    if (refuseEmpty (message))
        return false;
    standardTimings.clear();
    writeStandardTimings();
    return true;
}

uint16_t Edid::pixelClockFor (uint64_t width, uint64_t height, float refreshRate) const noexcept
{
    const auto blanking = getBlanking();
    const uint64_t pixels = (width + blanking.first) * (height + blanking.second);
    const double clock = (double) ((float) pixels * refreshRate) / 10000.0;
    // Out-of-range rates (infinite, negative, NaN) must not reach the integer conversion.
    if (! (clock >= 0.0))
        return 0;
    if (clock >= 18446744073709551615.0)
        return 0xFFFF;
    return (uint16_t) ((uint64_t) clock & 0xFFFF);
}

bool Edid::setPreferredResolution (uint64_t width, uint64_t height, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    std::vector<DisplayMode> modes;
    if (getSupportedModes (modes) && ! modes.empty())
    {
        modes.pop_back();
        std::sort (modes.begin(), modes.end(), [] (const DisplayMode& a, const DisplayMode& b) { return b < a; });
        if (! modes.empty() && (width < modes.front().width || height < modes.front().height))
            message = "CAUTION: The resolution that you want set is not the biggest of the Edid. That can cause problems with the OS.";
    }
    const float refreshRate = getRefreshRate();
    uint8_t* d = data.get() + detailedTiming0;
    d[2] = (uint8_t) (width & 0xFF);
    d[4] = (uint8_t) ((d[4] & 0x0F) | ((width >> 8) & 0x0F) << 4);
    d[5] = (uint8_t) (height & 0xFF);
    d[7] = (uint8_t) ((d[7] & 0x0F) | ((height >> 8) & 0x0F) << 4);
    const uint16_t clock = pixelClockFor (width, height, refreshRate);
    d[0] = (uint8_t) (clock & 0xFF);
    d[1] = (uint8_t) (clock >> 8);
    updateChecksum();
    return true;
}

bool Edid::setRefreshRate (float refreshRate, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    const auto active = getPreferredResolution();
    const uint16_t clock = pixelClockFor (active.width, active.height, refreshRate);
    data[detailedTiming0] = (uint8_t) (clock & 0xFF);
    data[detailedTiming0 + 1] = (uint8_t) (clock >> 8);
    updateChecksum();
    return true;
}

bool Edid::setName (const std::string& name, std::string& message)
{
    if (refuseEmpty (message))
        return false;
    if (name.size() >= 14)
    {
        message = "The edid is too long";
        return false;
    }
    const uint8_t* field = findMonitorName();
    if (field == nullptr)
    {
        message = "The edid has no monitor name to change.";
        return false;
    }
    uint8_t* target = data.get() + (field - data.get());
    for (size_t i = 0; i < nameLength; ++i)
        target[i] = i < name.size() ? (uint8_t) name[i] : 0x0A;
    updateChecksum();
    return true;
}

bool Edid::loadFromFile (const std::string& path, std::string& message)
{
    if (path.size() < 4 || path.compare (path.size() - 4, 4, ".bin") != 0)
    {
        message = "The file that you try to use is not a .bin file.";
        return false;
    }
    std::error_code error;
    if (std::filesystem::is_directory (path, error))
    {
        message = "Unable to open file.";
        return false;
    }
    std::ifstream file (path, std::ios::binary);
    if (! file.is_open())
    {
        message = "Unable to open file.";
        return false;
    }
    file.seekg (0, std::ios::end);
    const std::streamoff length = file.tellg();
    if (length < 0)
    {
        message = "Unable to open file.";
        return false;
    }
    size = (uint64_t) length;
    if (length < (std::streamoff) baseBlockSize)
    {
        message = "Invalid file.";
        return false;
    }
    uint8_t bytes[storedSize] = {};
    file.seekg (0, std::ios::beg);
    file.read (reinterpret_cast<char*> (bytes), (std::streamsize) std::min<uint64_t> (size, storedSize));
    takeBytes (size, bytes);
    return true;
}

//==============================================================================
std::ostream& operator<< (std::ostream& stream, const Edid& edid)
{
    const auto active = edid.getPreferredResolution();
    const auto blanking = edid.getBlanking();
    const auto syncOffset = edid.getSyncOffset();
    const auto syncPulse = edid.getSyncPulseWidth();
    stream << "Edid\n--------------------------\n"
           << "  Name: " << edid.getName() << "\n"
           << "  Size: " << edid.getSize() << "\n"
           << "  Active Res X: " << active.width << "\n"
           << "  Active Res Y: " << active.height << "\n"
           << "  Blanck X: " << blanking.first << "\n"
           << "  Blanck Y: " << blanking.second << "\n"
           << "  Synchro Offset X: " << syncOffset.first << "\n"
           << "  Synchro Offset Y: " << syncOffset.second << "\n"
           << "  Synchro Pulse Width X: " << syncPulse.first << "\n"
           << "  Synchro Pulse Width Y: " << syncPulse.second << "\n"
           << "  Refresh Rate: " << edid.getRefreshRate() << "\n"
           << "  Pixel Clock: " << edid.getPixelClock() << "\n"
           << "  Max Pixel Clock: " << edid.getMaxPixelClock() << "\n"
           << "  Establish Timings: \n";
    for (const auto& timing : establishedTimingTable)
        if ((edid.getEstablishedTimings() & timing.mask) != 0)
            stream << "    " << timing.name << "\n";
    stream << "  Standard Timings: \n";
    for (const auto& timing : edid.getStandardTimings())
        stream << "    TIMING_" << timing.width << "_X_" << timing.getHeight() << "_" << timing.refreshRate << "HZ\n";
    stream << "  Data: \n"
           << edid.getDataText();
    return stream;
}

} // namespace kedid
