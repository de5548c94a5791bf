// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Interval.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include <limits>

namespace vimor
{
using namespace numberComponents;

namespace
{
// Keeps four number components in step as one range, held both as center and size and as begin and
// end. An edit of one component arrives in childChanged, which first corrects the edited value and
// then rewrites the other pair. Methods that write several components at once set the visited
// flag, which makes childChanged return at once, so half-written states are not corrected. Loading
// and Vector2d conversion go through begin and end alone. The generated class at the end creates
// instances and exposes the components by index, so its declaration order has to match the Index
// enum.
qel::Class* differenceClassOf (qel::Class* valueClass)
{
    return valueClass != nullptr ? valueClass->getClassAttribute ("diff", nullptr) : nullptr;
}
} // namespace

Interval::Interval (qel::Class* valueClass, double center, double size, double begin, double end) : Object (staticMetaClass)
{
    // Only the size takes the difference class, because a size is a distance between two values.
    // The order follows the Index enum.
    qel::Class* classes[4] = { valueClass, differenceClassOf (valueClass), valueClass, valueClass };
    const double values[4] = { center, size, begin, end };
    qel::ScopedVisitedFlag guard (*this); // the values are taken as given
    for (int i = 0; i < 4; ++i)
    {
        createComponent (components[i], classes[i], this);
        setReal (components[i], values[i], true);
    }
}

Interval::~Interval()
{
    // Released in the reverse of the order in which they were created.
    for (int i = 3; i >= 0; --i)
        destroyHeldObject (components[i]);
}

double Interval::getCenter() const noexcept
{
    return getReal (components[centerIndex]);
}

double Interval::getSize() const noexcept
{
    return getReal (components[sizeIndex]);
}

double Interval::getBegin() const noexcept
{
    return getReal (components[beginIndex]);
}

double Interval::getEnd() const noexcept
{
    return getReal (components[endIndex]);
}

void Interval::setBeginEnd (double begin, double end)
{
    // An exact comparison: setting the same range again writes nothing and so notifies nobody.
    if (begin == getBegin() && end == getEnd())
        return;
    // Without the guard, childChanged would check the new begin against the old end: going from
    // 0..0.25 to 0.5..0.75, begin would be pulled back to 0.25. The guard also suspends the
    // ordering rule, so the caller must pass begin no greater than end.
    qel::ScopedVisitedFlag guard (*this);
    setReal (components[beginIndex], begin, true);
    setReal (components[endIndex], end, true);
    updateCenterSize();
}

void Interval::updateBeginEnd()
{
    // Both values are read before the first write, since a write to begin outside a guard can make
    // childChanged recompute center and size.
    const double center = getCenter(), size = getSize();
    setReal (components[beginIndex], center - size * 0.5, true);
    setReal (components[endIndex], center + size * 0.5, true);
}

void Interval::updateCenterSize()
{
    // Read up front for the same reason as in updateBeginEnd. Begin 0.25 and end 0.75 give size
    // 0.5 and center 0.5.
    const double begin = getBegin(), end = getEnd();
    setReal (components[sizeIndex], end - begin, true);
    setReal (components[centerIndex], (begin + end) * 0.5, true);
}

void Interval::reset()
{
    // The four values already agree with each other, so childChanged must not react to them one at
    // a time.
    qel::ScopedVisitedFlag guard (*this);
    setReal (components[centerIndex], 0.5, true);
    setReal (components[sizeIndex], 1.0, true);
    setReal (components[beginIndex], 0.0, true);
    setReal (components[endIndex], 1.0, true);
}

void Interval::setClass (qel::Class* cls)
{
    // The base call comes first because the component classes are then read from the class
    // returned by getClass.
    Object::setClass (cls);
    auto* own = getClass();
    auto* valueClass = own != nullptr ? own->getClassAttribute ("real", nullptr) : nullptr;
    qel::Class* classes[4] = { valueClass, differenceClassOf (valueClass), valueClass, valueClass };
    for (int i = 0; i < 4; ++i)
        createComponent (components[i], classes[i], this);
}

bool Interval::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector2d*> (&target) != nullptr || Object::canConvertTo (target);
}

bool Interval::load (qel::ObjectImporter& importer)
{
    const bool result = Object::load (importer);
    // loadVariable fills begin and end from the names "x" and "y", so the other pair has to be
    // derived from them afterwards.
    updateCenterSize();
    return result;
}

bool Interval::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "x")
        return importComponent (importer, components[beginIndex]);
    if (name == "y")
        return importComponent (importer, components[endIndex]);
    // Reported as handled although nothing is read, so the entry does not reach the base rule.
    if (name == "uniform")
        return true;
    return Object::loadVariable (importer, name);
}

int Interval::getNumComponents() const
{
    // Code that walks components sees begin and end only; center and size follow from them.
    return 2;
}

qel::Object* Interval::getComponent (int index) const
{
    return components[index == 0 ? beginIndex : endIndex];
}

void Interval::childChanged (qel::Object* child, qel::Object*)
{
    // Set while this object writes its own components; returning here keeps those writes from
    // triggering further corrections.
    if (hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);

    // When the center is not a Number, these limits leave the range practically unbounded.
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    if (const auto* center = dynamic_cast<const qel::Number*> (components[centerIndex]))
    {
        minimum = center->getMinimum();
        maximum = center->getMaximum();
    }

    const bool isCenter = child == components[centerIndex];
    const bool isSize = child == components[sizeIndex];
    const bool isBegin = child == components[beginIndex];
    const bool isEnd = child == components[endIndex];

    // Only an edit of begin or end can be corrected for order, and the edited side gives way. With
    // end 0.5, a begin of 0.7 becomes 0.5 and the size becomes 0.
    const bool reversed = getBegin() > getEnd();
    if (reversed && isBegin)
        setReal (components[beginIndex], getEnd(), true);
    else if (reversed && isEnd)
        setReal (components[endIndex], getBegin(), true);
    else if (isCenter)
    {
        // Moving the center keeps the size and stops the range at the bound. With size 0.5 and
        // maximum 1, a center of 0.9 becomes 0.75, giving 0.5 to 1.
        const double half = getSize() * 0.5;
        if (getCenter() + half > maximum)
            setReal (components[centerIndex], maximum - half, true);
        else if (getCenter() - half < minimum)
            setReal (components[centerIndex], minimum + half, true);
    }
    else if (isSize)
    {
        // Changing the size keeps the center and shrinks the size instead. With center 0.75 and
        // maximum 1, a size of 1 becomes 0.5.
        if (getCenter() + getSize() * 0.5 > maximum)
            setReal (components[sizeIndex], (maximum - getCenter()) * 2.0, true);
        // Reads the size again, so a value already cut at the maximum is cut further if it still
        // passes the minimum.
        if (getCenter() - getSize() * 0.5 < minimum)
            setReal (components[sizeIndex], (getCenter() - minimum) * 2.0, true);
    }

    // Runs after the corrections, so the other pair is derived from the corrected value.
    if (isCenter || isSize)
        updateBeginEnd();
    else if (isBegin || isEnd)
        updateCenterSize();
}

void Interval::convertTo (qel::Object& target) const
{
    if (auto* vector = dynamic_cast<graphics::Vector2d*> (&target))
    {
        vector->setValue (getBegin(), getEnd(), true);
        return;
    }
    Object::convertTo (target);
}

bool Interval::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector2d*> (&source) != nullptr;
}

void Interval::convertFrom (const qel::Object& source)
{
    const auto* vector = dynamic_cast<const graphics::Vector2d*> (&source);
    if (vector == nullptr)
        return;
    // Taken before begin is written, so no reaction to that write can alter it.
    const double end = vector->y.getValue();
    setReal (components[beginIndex], vector->x.getValue(), true);
    setReal (components[endIndex], end, true);
}

bool Interval::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
class IntervalClassGenerator::IntervalClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Interval"); }
    qel::Object* createInstance() const override { return new Interval(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::declareFriendlyNameExpression (*this, context, "%1 Interval", "Interval");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // The order is the index that getVariable receives: center, size, begin, end.
        declare (context, "real", "center", "0.5");
        declare (context, "real:diff", "size", "1.0");
        declare (context, "real", "begin", {});
        declare (context, "real", "end", "1.0");
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        // The upper check is needed because getComponentObject answers an index past 3 with the
        // end component, not null.
        return own < 4 ? static_cast<Interval*> (object)->getComponentObject (own) : nullptr;
    }

private:
    void declare (qel::ExecutionContext& context, const juce::String& classText, const juce::String& name, const juce::String& defaultText)
    {
        qel::StateMapHost attributes;
        // An empty text leaves the "default" attribute out altogether, as for begin.
        if (defaultText.isNotEmpty())
            attributes.setState ("default", qel::State::parse (context, defaultText, "Declaration of " + getName() + "::" + name + "::default"));
        declareVariable (context, classText, name, false, attributes);
    }
};

qel::TemplateGeneratedClass* IntervalClassGenerator::createGeneratedClass()
{
    return new IntervalClass();
}

void IntervalClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("real", "Object");
}

} // namespace vimor
