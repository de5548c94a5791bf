// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/OscControllerIdentifier.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"

#include <typeinfo>

namespace vimor
{
// Ties the OSC argument types to their registered names and to the classes of their values, and
// gives identifiers their text and copy. addValues numbers the names, and getValueClass switches
// on those same numbers, so the enum, the name list and the switch must change together. A new
// property likewise needs adding to both declareVariables and copyTo.
void OscValueType::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    // The position in the list gives the number: oscReal is fourth and gets 3, its value in the
    // Value enum.
    for (const char* name : { "oscVoid", "oscInteger", "oscString", "oscReal", "oscBlob", "oscColor" })
        cls.addValue (name, value++);
}

void OscControllerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OscControllerIdentifier::path, "String", "path");
    c.variable (&OscControllerIdentifier::type, "OscValueType", "type");
    c.variable (&OscControllerIdentifier::argumentIndex, "PositiveInteger", "argumentIndex");
}

OscControllerIdentifier::OscControllerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* OscControllerIdentifier::getValueClass() const
{
    switch ((OscValueType::Value) type.getValue())
    {
        case OscValueType::oscVoid:
            return qel::classOf<qel::Void>();
        case OscValueType::oscInteger:
            return qel::classOf<qel::Integer>();
        case OscValueType::oscString:
            return qel::classOf<qel::StringObject>();
        case OscValueType::oscReal:
            return qel::classOf<qel::Real>();
        case OscValueType::oscBlob:
            return qel::classOf<qel::UInt8Buffer>();
        case OscValueType::oscColor:
            return qel::classOf<qel::ColorWithAlpha>();
    }
    // Reached only when the stored number matches no enumerator; it then counts as no argument.
    return qel::classOf<qel::Void>();
}

juce::String OscControllerIdentifier::toString() const
{
    return type.toString() + " " + path.getValue() + " [" + juce::String (argumentIndex.getValue()) + "]";
}

void OscControllerIdentifier::copyTo (qel::Object& target) const
{
    // Copied for every argument received: the general copy reads each property through the
    // class's accessor table, on both sides.
    auto* cls = getClass();
    // The short path needs a target of exactly this C++ type, and both objects reporting the class
    // registered for it. Anything else may have properties that the three copies below would miss.
    // A copy onto itself also takes the general path.
    if (&target == this || typeid (target) != typeid (OscControllerIdentifier) || cls != qel::classOf<OscControllerIdentifier>() || target.getClass() != cls)
    {
        ControllerIdentifier::copyTo (target);
        return;
    }
    qel::ScopedObjectFlag visited (target, qel::Object::flagVisited);
    qel::detail::propagateStoredClass (*this, target);
    // The typeid test above has ruled out every other type, so this cast needs no check of its
    // own.
    auto& other = static_cast<OscControllerIdentifier&> (target);
    path.copyTo (other.path);
    type.copyTo (other.type);
    argumentIndex.copyTo (other.argumentIndex);
}

} // namespace vimor
