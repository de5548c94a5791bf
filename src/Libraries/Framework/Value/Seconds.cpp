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
/** What the two casts of the walk up give for a C++ type: whether an object of the type may be
    viewed as a Rational, and whether it may be a TimeBaseProvider. */
struct TypeCasts
{
    const std::type_info* type = nullptr;
    bool mayBeRational = false;
    bool mayBeProvider = false;
};

/** The casts' answers per C++ type, kept per thread by their type_info's address. Two ways a set,
    so that two types met one after the other on every walk up cannot keep evicting each other
    wherever the linker placed their type_infos. Each object of the walk is looked up once, for
    both casts: nearly every one on the way up is neither. */
class TypeCastTable
{
public:
    TypeCasts of (const Object& object) noexcept
    {
        const auto& type = typeid (object);
        auto& set = sets[detail::addressSlot (&type, numSets)];
        if (set[0].type == &type)
            return set[0];
        if (set[1].type == &type)
            return set[1];
        const TypeCasts found { &type, dynamic_cast<const Rational*> (&object) != nullptr, dynamic_cast<const TimeBaseProvider*> (&object) != nullptr };
        set[1] = set[0];
        set[0] = found;
        return found;
    }

private:
    static constexpr std::size_t numSets = 128;
    std::array<std::array<TypeCasts, 2>, numSets> sets {};
};
} // namespace

TimeBaseSearch findTimeBaseSearch (Object* object)
{
    // A provider's getTimeBase may walk again: the answers are copied out of the table.
    thread_local TypeCastTable casts;
    auto current = object;
    auto currentCasts = current != nullptr ? casts.of (*current) : TypeCasts {};
    while (current != nullptr)
    {
        if (currentCasts.mayBeRational && detail::isKindOfLookedUp<Rational> (*current))
            return { static_cast<Rational*> (current), nullptr, nullptr };

        auto* owner = current->getParent();
        if (owner == nullptr)
            break;
        const auto ownerCasts = casts.of (*owner);
        if (ownerCasts.mayBeProvider)
            if (auto* provider = dynamic_cast<TimeBaseProvider*> (owner))
                return { nullptr, provider, current };
        current = owner;
        currentCasts = ownerCasts;
    }
    return {};
}

Rational* findTimeBase (const TimeBaseSearch& search)
{
    auto stop = search;
    while (stop.provider != nullptr)
    {
        if (auto* timeBase = stop.provider->getTimeBase (stop.asker))
            return timeBase;
        // Read again after the call, which may have moved the asker.
        stop = findTimeBaseSearch (stop.asker->getParent());
    }
    return stop.rational;
}

Rational* findTimeBase (Object* object)
{
    return findTimeBase (findTimeBaseSearch (object));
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
