// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphicsEnvironment.h"

#include "Libraries/DisplayEnvironment/AMD/AMDConcreteGraphicsEnvironment.h"
#include "Libraries/DisplayEnvironment/Arrangement/ArrangementSolver.h"
#include "Libraries/DisplayEnvironment/Environment/DeviceOutput.h"
#include "Libraries/DisplayEnvironment/X11/X11ConcreteGraphicsEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kedid
{
namespace
{
bool sameBoundsIgnoringPositions (const Arrangement& a, const Arrangement& b)
{
    if (a.width != b.width || a.height != b.height || a.bounds.size() != b.bounds.size() || a.option != b.option)
        return false;
    for (size_t i = 0; i < a.bounds.size(); ++i)
        if (a.bounds[i].width != b.bounds[i].width || a.bounds[i].height != b.bounds[i].height || a.bounds[i].id != b.bounds[i].id)
            return false;
    return true;
}
} // namespace

GraphicsEnvironment::GraphicsEnvironment() = default;

GraphicsEnvironment::~GraphicsEnvironment()
{
    deinitialize();
}

void GraphicsEnvironment::useAdlFunctions (const AdlFunctions& functions)
{
    injectedAdl = std::make_unique<AdlFunctions> (functions);
}

void GraphicsEnvironment::useX11Display (const std::string& displayName)
{
    x11DisplayName = displayName;
}

bool GraphicsEnvironment::initialize (std::string& error, bool skipAmd)
{
    if (environment != nullptr)
    {
        error = "already initialized";
        return false;
    }
    if (! skipAmd)
    {
        auto amd = injectedAdl != nullptr ? std::make_unique<AMDConcreteGraphicsEnvironment> (*injectedAdl)
                                          : std::make_unique<AMDConcreteGraphicsEnvironment>();
        if (amd->initialize (error))
        {
            environment = std::move (amd);
            return true;
        }
    }
    auto x11 = std::make_unique<X11ConcreteGraphicsEnvironment> (x11DisplayName);
    if (! x11->initialize (error))
        return false;
    environment = std::move (x11);
    error.clear();
    return true;
}

bool GraphicsEnvironment::deinitialize()
{
    if (environment == nullptr)
        return false;
    const bool result = environment->deinitialize();
    environment.reset();
    return result;
}

uint64_t GraphicsEnvironment::getNumGraphicsCards() const
{
    return environment != nullptr ? environment->getNumGraphicsCards() : 0;
}

GraphicsCard* GraphicsEnvironment::getGraphicsCard (uint64_t index) const
{
    return environment != nullptr ? environment->getGraphicsCard (index) : nullptr;
}

GraphicsCard* GraphicsEnvironment::findGraphicsCard (const std::string& name, bool fallBackToFirst) const
{
    const int32_t index = findGraphicsCardIndex (name);
    if (index >= 0)
        return getGraphicsCard ((uint64_t) index);
    return fallBackToFirst ? getGraphicsCard (0) : nullptr;
}

int32_t GraphicsEnvironment::findGraphicsCardIndex (const std::string& name) const
{
    const uint64_t count = std::min<uint64_t> (getNumGraphicsCards(), (uint64_t) std::numeric_limits<int32_t>::max());
    for (uint64_t i = 0; i < count; ++i)
        if (const auto* card = getGraphicsCard (i); card != nullptr && card->getName() == name)
            return (int32_t) i;
    return -1;
}

bool GraphicsEnvironment::reservedQuery() const { return environment != nullptr && environment->reservedQuery(); }
bool GraphicsEnvironment::reservedFlag() const { return environment != nullptr && environment->reservedFlag(); }
int GraphicsEnvironment::reservedStatus() const { return environment != nullptr ? environment->reservedStatus() : 2; }
bool GraphicsEnvironment::printDisplayInformation() const { return environment != nullptr && environment->printDisplayInformation(); }

//==============================================================================
DeviceOutput* GraphicsEnvironment::findOutput (const DeviceOutputSettings& settings) const
{
    const auto* card = getGraphicsCard (settings.adapterIndex);
    return card != nullptr ? card->getOutput (settings.outputIndex) : nullptr;
}

bool GraphicsEnvironment::applyOutputSettings (std::vector<DeviceOutputSettings>& settings, std::string& error, int32_t sortOption)
{
    bool ok = true;

    for (auto& record : settings)
    {
        auto* output = findOutput (record);
        if (output == nullptr)
        {
            error = "No output " + std::to_string (record.outputIndex) + " on graphics card " + std::to_string (record.adapterIndex) + ".";
            ok = false;
            continue;
        }
        Edid current;
        output->getEdid (current);
        if (record.forcedEdid == output->hasForcedEdid() && record.edid == current && record.connectionType == output->getConnectionType() && record.numberOfLanes == output->getNumberOfLanes() && record.outputBandwidth == output->getOutputBandwidth() && record.bitRate == output->getBitRate() && record.colorDepth == output->getConnectionColorDepth())
            continue;
        if (record.forcedEdid)
        {
            if (! (output->setConnection (record.connectionType, record.numberOfLanes, record.bitRate, record.outputBandwidth, record.colorDepth, error) && output->forceEdid (record.edid, error, 3)))
                ok = false;
        }
        else if (! output->removeForcedEdid (error))
        {
            ok = false;
        }
    }

    for (auto& record : settings)
    {
        auto* output = findOutput (record);
        if (output == nullptr || ! (output->hasForcedEdid() || output->isPlugged()))
            continue;
        if (record.resolution.width == 0 || record.resolution.height == 0 || record.frequency == 0.0f)
            continue;
        if (record.resolution == output->getResolution() && record.frequency == output->getRefreshRate())
            continue;
        if (! output->setResolutionAndRefreshRate (record.resolution, record.frequency, error))
            ok = false;
    }

    std::vector<Bound> bounds;
    for (auto& record : settings)
    {
        auto* output = findOutput (record);
        if (output == nullptr || ! (output->hasForcedEdid() || output->isPlugged()))
            continue;
        record.capture (record.adapterIndex, record.outputIndex, *output);
        const auto* card = getGraphicsCard (record.adapterIndex);
        if (card->isEnabled() && (record.forcedEdid || record.plugged))
            bounds.emplace_back (record.resolution.width, record.resolution.height, record.position.x, record.position.y,
                                 (int32_t) (record.outputIndex + 10 * record.adapterIndex), &record);
    }

    if (currentArrangement.width == 0 && currentArrangement.height == 0 && ! bounds.empty())
    {
        int64_t left = std::numeric_limits<int64_t>::max(), top = std::numeric_limits<int64_t>::max();
        int64_t right = std::numeric_limits<int64_t>::min(), bottom = std::numeric_limits<int64_t>::min();
        for (const auto& bound : bounds)
        {
            left = std::min<int64_t> (left, bound.x);
            top = std::min<int64_t> (top, bound.y);
            right = std::max<int64_t> (right, bound.x + (int64_t) bound.width);
            bottom = std::max<int64_t> (bottom, bound.y + (int64_t) bound.height);
        }
        currentArrangement.width = (uint64_t) std::llabs (right - left);
        currentArrangement.height = (uint64_t) std::llabs (bottom - top);
        currentArrangement.bounds = bounds;
        currentArrangement.rightmostBound = Bound (0, 0, 0, 0, -1, nullptr);
        currentArrangement.option = 0;
    }

    if (! arrangeOutputs (bounds, sortOption, error))
        return false;
    return ok;
}

bool GraphicsEnvironment::arrangeOutputs (const std::vector<Bound>& bounds, int32_t sortOption, std::string& error)
{
    Arrangement result;
    result.option = 1;
    if (! findArrangement (bounds, error, sortOption, 1.0f, 8192, 8192, result))
        return false;
    if (! sameBoundsIgnoringPositions (result, currentArrangement) && ! setArrangement (result, error))
        return false;
    for (const auto& bound : bounds)
    {
        auto* record = static_cast<DeviceOutputSettings*> (bound.payload);
        if (record == nullptr)
            continue;
        if (const auto* output = findOutput (*record); output != nullptr)
            record->capture (record->adapterIndex, record->outputIndex, *output);
    }
    return true;
}

bool GraphicsEnvironment::setArrangement (const Arrangement& arrangement, std::string& error)
{
    for (const auto& bound : arrangement.bounds)
    {
        auto* record = static_cast<DeviceOutputSettings*> (bound.payload);
        if (record == nullptr)
            continue;
        record->position = { bound.x, bound.y };
        auto* output = findOutput (*record);
        if (output == nullptr)
            continue;
        output->setPosition (bound.x, bound.y, error);
        if (bound.x == 0 && bound.y == 0)
            output->setAsPrimary (error);
    }

    const uint64_t numCards = getNumGraphicsCards();
    for (uint64_t c = 0; c < numCards; ++c)
    {
        auto* card = getGraphicsCard (c);
        if (card == nullptr || card->isEnabled())
            continue;
        for (uint64_t o = 0; o < card->getNumOutputs(); ++o)
        {
            auto* output = card->getOutput (o);
            const Position position = output->getPosition();
            const Resolution resolution = output->getResolution();
            output->setPosition ((int32_t) (-(int64_t) std::abs ((int64_t) position.x) - (int64_t) resolution.width),
                                 (int32_t) (-(int64_t) std::abs ((int64_t) position.y) - (int64_t) resolution.height), error);
        }
    }

    for (const bool enabledPass : { true, false })
        for (uint64_t c = 0; c < numCards; ++c)
            if (auto* card = getGraphicsCard (c); card != nullptr && card->isEnabled() == enabledPass)
                if (! card->applyDisplaySettings (error))
                    return false;

    currentArrangement = arrangement;

    for (uint64_t c = 0; c < numCards; ++c)
    {
        auto* card = getGraphicsCard (c);
        if (card != nullptr && ! card->isEnabled())
        {
            if (auto* first = card->getOutput (0); first != nullptr)
                first->setAsPrimary (error);
            break;
        }
    }
    for (uint64_t c = 0; c < numCards; ++c)
        if (auto* card = getGraphicsCard (c); card != nullptr && ! card->refreshDisplayModes (error))
            return false;
    return true;
}

bool GraphicsEnvironment::hasSameBoundSizes (const Arrangement& arrangement) const
{
    auto given = arrangement.bounds;
    for (const auto& current : currentArrangement.bounds)
    {
        const auto match = std::find_if (given.begin(), given.end(), [&current] (const Bound& b) {
            return b.width == current.width && b.height == current.height;
        });
        if (match != given.end())
            given.erase (match);
    }
    return given.empty();
}

} // namespace kedid
