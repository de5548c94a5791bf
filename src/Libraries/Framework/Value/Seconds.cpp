// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Timecode.h"

#include <array>
#include <cstddef>
#include <typeinfo>

namespace qel
{
namespace
{
/** C++ types a cast is known to fail for, kept per thread by their type_info's address. Two ways a
    set, so that two types met one after the other on every walk up cannot keep evicting each
    other wherever the linker placed their type_infos. */
class FailedCastTypes
{
public:
    bool contains (const std::type_info& type) const noexcept
    {
        const auto& set = sets[detail::addressSlot (&type, numSets)];
        return set[0] == &type || set[1] == &type;
    }

    void add (const std::type_info& type) noexcept
    {
        auto& set = sets[detail::addressSlot (&type, numSets)];
        set[1] = set[0];
        set[0] = &type;
    }

private:
    static constexpr std::size_t numSets = 128;
    std::array<std::array<const std::type_info*, 2>, numSets> sets {};
};

/** object as a TimeBaseProvider. Most owners on the way up are not providers, and the failing
    cross-cast walks the whole base graph of the object's type: the types known not to provide
    skip the cast (a type with two type_infos only takes two entries). Providers are cast as ever. */
TimeBaseProvider* asTimeBaseProvider (Object& object)
{
    thread_local FailedCastTypes notProviders;
    const auto& type = typeid (object);
    if (notProviders.contains (type))
        return nullptr;
    auto* provider = dynamic_cast<TimeBaseProvider*> (&object);
    if (provider == nullptr)
        notProviders.add (type);
    return provider;
}

/** Whether object may be a Rational: false for the C++ types known not to derive from Rational
    (an object of such a type cannot be viewed as a Rational, whatever its class). Nearly every
    owner on the way up is of such a type, and the class test costs more than this one. */
bool mayBeRational (const Object& object)
{
    thread_local FailedCastTypes notRationals;
    const auto& type = typeid (object);
    if (notRationals.contains (type))
        return false;
    if (dynamic_cast<const Rational*> (&object) != nullptr)
        return true;
    notRationals.add (type);
    return false;
}
} // namespace

Rational* findTimeBase (Object* object)
{
    for (auto* current = object; current != nullptr; current = current->getParent())
    {
        if (mayBeRational (*current) && detail::isKindOfLookedUp<Rational> (*current))
            return static_cast<Rational*> (current);

        if (auto* owner = current->getParent())
            if (auto* provider = asTimeBaseProvider (*owner))
                if (auto* timeBase = provider->getTimeBase (current))
                    return timeBase;
    }

    return nullptr;
}

float findFrameRate (Object* object)
{
    auto* timeBase = findTimeBase (object);
    return timeBase != nullptr ? timeBase->getFrameRate() : Timecode::defaultFrameRate;
}

//==============================================================================
Seconds::Seconds (int hours, int minutes, int seconds, double frames, double frameRate) noexcept
    : PositiveReal (staticMetaClass, hours * 3600.0 + minutes * 60.0 + seconds + (frameRate != 0.0 ? frames / frameRate : 0.0))
{
}

void Seconds::declareAttributes (DeclarationContext& c)
{
    c.attribute ("unit", "\"s\"");
    c.attribute ("allowedCharacters", "\"0123456789:.o+\"");
}

double Seconds::getPrecision() const
{
    const float rate = findFrameRate (const_cast<Seconds*> (this));
    return rate != 0.0f ? 1.0 / rate : 0.0;
}

bool Seconds::parseValue (const juce::String& text, juce::String& error, const VariableSignature*)
{
    double seconds = 0.0;

    if (! Timecode::parse (text, findFrameRate (this), seconds, error))
        return false;

    setRealValue (seconds);
    return true;
}

juce::String Seconds::toString() const
{
    return Timecode::formatDuration (getValue(), findFrameRate (const_cast<Seconds*> (this)));
}

bool Seconds::load (ObjectImporter& importer)
{
    if (importer.getCurrentKind() == State::Type::variablesType && importer.getNumVariables() > 0 && importer.getVariableName (0) == "time")
    {
        ObjectImporter::VariableScope scope (importer, 0);
        return PositiveReal::load (importer);
    }

    return PositiveReal::load (importer);
}

std::int64_t Seconds::getHours() const noexcept { return Timecode::getHours (getValue()); }
std::int64_t Seconds::getMinutes() const noexcept { return Timecode::getMinutes (getValue()); }
std::int64_t Seconds::getSecondsInMinute() const noexcept { return Timecode::getSecondsInMinute (getValue()); }
int Seconds::getFrameInSecond (double frameRate) const noexcept { return Timecode::getFrameInSecond (getValue(), frameRate); }
std::int64_t Seconds::getFrameCount (double frameRate) const noexcept { return Timecode::getFrameCount (getValue(), frameRate); }

juce::String Seconds::toTimecodeText (int minimumFields) const
{
    return Timecode::format (getValue(), findFrameRate (const_cast<Seconds*> (this)), minimumFields);
}

//==============================================================================
juce::String RelativeTime::toString() const
{
    const double value = getValue();

    if (value > -0.001 && value < 0.001)
        return "0";

    return juce::RelativeTime (value).getDescription();
}

} // namespace qel
