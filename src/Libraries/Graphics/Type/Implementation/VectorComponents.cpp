// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Implementation/VectorComponents.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Value/Real.h"

namespace graphics::vectorComponents
{
// Gives the vector types one shared way to copy, compare, print and load their components, which
// are passed as lists of object pointers. Components are paired by position, so callers must list
// both sides in the same order. Null entries are tolerated throughout.
void copy (std::initializer_list<const qel::Object*> source, std::initializer_list<qel::Object*> target)
{
    auto to = target.begin();
    // Stops at the end of the shorter list; surplus components on either side stay untouched.
    for (auto from = source.begin(); from != source.end() && to != target.end(); ++from, ++to)
    {
        const auto* component = *from;
        auto* destination = *to;
        if (component == nullptr || destination == nullptr || component == destination)
            continue;
        // The class has to be in place before copyTo writes the value into the component.
        if (destination->getStoredClass() == nullptr)
            destination->setClass (component->getClass());
        component->copyTo (*destination);
    }
}

bool equal (std::initializer_list<const qel::Object*> a, std::initializer_list<const qel::Object*> b)
{
    // Equal sizes also let the loop advance both iterators while testing only one for the end.
    if (a.size() != b.size())
        return false;
    auto other = b.begin();
    for (auto component = a.begin(); component != a.end(); ++component, ++other)
    {
        if (*component == nullptr || *other == nullptr)
        {
            // Two nulls count as equal, a null and an object as different.
            if (*component != *other)
                return false;
        }
        else if (! (*component)->equals (**other))
        {
            return false;
        }
    }
    return true;
}

juce::String join (std::initializer_list<const qel::Object*> components, const char* separator)
{
    juce::StringArray texts;
    // A null keeps its place as an empty text: 1, null, 3 joined by "-" gives "1--3".
    for (const auto* component : components)
        texts.add (component != nullptr ? component->toString() : juce::String());
    return texts.joinIntoString (separator);
}

double getReal (const qel::Object* component) noexcept
{
    // Number's is-a test is a bit test, where a C++ cast walks the class graph on every read of
    // every vector; a Real's getRealValue is its value.
    if (const auto* number = qel::dynamicCast<qel::Number> (component))
        return number->getRealValue();
    return 0.0;
}

void setReal (qel::Object* component, double value, bool notify)
{
    // Real is tried first because it is a Number too and only its setValue takes the notify flag.
    if (auto* real = dynamic_cast<qel::Real*> (component))
        real->setValue (value, notify);
    else if (auto* number = dynamic_cast<qel::Number*> (component); number != nullptr && number->getRealValue() != value)
        number->setRealValue (value);
}

// The real is read once and then spread: a bare 0.5 loaded into three components gives 0.5, 0.5,
// 0.5.
bool loadBareReal (qel::ObjectImporter& importer, std::initializer_list<qel::Object*> components)
{
    if (importer.getCurrentKind() != qel::State::Type::realType)
        return false;
    double value = 0.0;
    importer.readReal (value);
    for (auto* component : components)
        setReal (component, value, true);
    return true;
}

} // namespace graphics::vectorComponents
