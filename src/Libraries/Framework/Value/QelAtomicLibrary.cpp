// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/QelAtomicLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"

namespace qel
{
// Registers the meta-classes of the basic value types under their names and takes them out again
// on destruction. The constructor lists each class after the parent it names, except for Object,
// which is not declared by this library. The destructor walks the same classes backwards, so a
// subclass goes before its parent. The generic enumeration is created and wired by hand, and so
// needs its own steps on both sides. A new class belongs below its parent in the list.
QelAtomicLibrary::QelAtomicLibrary()
{
    // The qel:: prefix matters: inside this class a plain declareClass would find the member of
    // Library, which hides the namespace template.
    qel::declareClass<Void> (*this, "Void", "Object");
    qel::declareClass<Trigger> (*this, "Trigger", "Object");
    qel::declareClass<AsyncTrigger> (*this, "AsyncTrigger", "Object");
    qel::declareClass<Boolean> (*this, "Boolean", "Object");

    // The generic enumeration is an enumeration meta-class without elements.
    auto* enumerationClass = new EnumerationClass();
    // Set by hand because this meta-class is created directly instead of through the template. The
    // destructor recognises the generic enumeration by this pointer.
    Enumeration::staticMetaClass = enumerationClass;
    Library::declareClass (*this, "Enumeration", enumerationClass);
    // The generator shares the name of the class but is registered by a call of its own, so it
    // also has to be removed by a call of its own.
    Library::declareClassGenerator (*this, "Enumeration", new EnumerationClassGenerator());

    qel::declareClass<Number> (*this, "Number", "Object");
    qel::declareClass<Integer> (*this, "Integer", "Number");
    qel::declareClass<PositiveInteger> (*this, "PositiveInteger", "Integer");
    // The fixed-width variants are siblings under PositiveInteger; none is a subclass of a wider
    // one.
    qel::declareClass<PositiveInteger7Bits> (*this, "PositiveInteger7Bits", "PositiveInteger");
    qel::declareClass<PositiveInteger8Bits> (*this, "PositiveInteger8Bits", "PositiveInteger");
    qel::declareClass<PositiveInteger9Bits> (*this, "PositiveInteger9Bits", "PositiveInteger");
    qel::declareClass<PositiveInteger14Bits> (*this, "PositiveInteger14Bits", "PositiveInteger");
    qel::declareClass<StrictlyPositiveInteger> (*this, "StrictlyPositiveInteger", "PositiveInteger");
    qel::declareClass<BoundedPositiveInteger> (*this, "BoundedPositiveInteger", "PositiveInteger");
    qel::declareClass<Real> (*this, "Real", "Number");
    qel::declareClass<PositiveReal> (*this, "PositiveReal", "Real");
    // Parent of both bounded percentages, as in the C++ hierarchy, so it has to precede them.
    qel::declareClass<UnboundedPercentage> (*this, "UnboundedPercentage", "Real");
    qel::declareClass<Percentage> (*this, "Percentage", "UnboundedPercentage");
    qel::declareClass<SignedPercentage> (*this, "SignedPercentage", "UnboundedPercentage");
    qel::declareClass<Angle> (*this, "Angle", "Real");
    qel::declareClass<SignedAngle> (*this, "SignedAngle", "Angle");
    qel::declareClass<SingleTurnAngle> (*this, "SingleTurnAngle", "Angle");
    qel::declareClass<PositiveAngle> (*this, "PositiveAngle", "Angle");
    qel::declareClass<Meters> (*this, "Meters", "Real");
    qel::declareClass<Millimeters> (*this, "Millimeters", "Real");
    // The positive lengths and pixels sit under their signed unit class and not under
    // PositiveReal, so each declares its own minimum of 0.0.
    qel::declareClass<PositiveMeters> (*this, "PositiveMeters", "Meters");
    qel::declareClass<PositiveMillimeters> (*this, "PositiveMillimeters", "Millimeters");
    qel::declareClass<Pixels> (*this, "Pixels", "Real");
    qel::declareClass<PositivePixels> (*this, "PositivePixels", "Pixels");
    qel::declareClass<Seconds> (*this, "Seconds", "PositiveReal");
    qel::declareClass<LuminousPower> (*this, "LuminousPower", "PositiveReal");
    qel::declareClass<Illuminance> (*this, "Illuminance", "PositiveReal");
    qel::declareClass<Brightness> (*this, "Brightness", "PositiveReal");
    qel::declareClass<Frequency> (*this, "Frequency", "PositiveReal");
    qel::declareClass<Decibel> (*this, "Decibel", "PositiveReal");
    qel::declareClass<RelativeTime> (*this, "RelativeTime", "Real");
    // The registered name is String although the C++ type is StringObject; the subclasses below
    // must name their parent by the registered name.
    qel::declareClass<StringObject> (*this, "String", "Object");
    qel::declareClass<ConfigurableString> (*this, "ConfigurableString", "String");
    qel::declareClass<StringWithChoices> (*this, "StringWithChoices", "ConfigurableString");
    qel::declareClass<MultiLineString> (*this, "MultiLineString", "String");
    qel::declareClass<SourceCode> (*this, "SourceCode", "MultiLineString");
    qel::declareClass<NameableObject> (*this, "NameableObject", "Object");
    qel::declareClass<ClassObject> (*this, "ClassObject", "Object");
}

QelAtomicLibrary::~QelAtomicLibrary()
{
    // Exact reverse of declaration; the generator sits between Number and Enumeration.
    const auto classes = getClasses();

    // Walks the list taken before the first removal, so removeClass does not change what is being
    // iterated. SourceCode, for example, goes before MultiLineString, and that before String.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        Class* cls = *it;
        // Worked out before the removal, so that cls need not be looked at again once removeClass
        // has run.
        const bool isGenericEnumeration = cls == Enumeration::staticMetaClass;

        // The constructor added the generator right after the class, so here it goes right before
        // it.
        if (isGenericEnumeration)
            removeClassGenerator ("Enumeration");

        removeClass (cls);

        // Cleared only after removeClass, so the pointer still holds while the class is being
        // removed.
        if (isGenericEnumeration)
            Enumeration::staticMetaClass = nullptr;
    }
}

juce::String QelAtomicLibrary::getName() const
{
    return "Atomic";
}

Library* createQelAtomicLibrary()
{
    // No pointer is kept here; the library lives until its receiver deletes it.
    return new QelAtomicLibrary();
}

} // namespace qel
