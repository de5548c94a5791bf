// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include <algorithm>
#include <limits>

namespace vimor
{
namespace
{
/** The real value of component i of value (the value itself for a number at 0); false when there is none. */
bool componentValue (const qel::Object* value, int i, double& result)
{
    if (value == nullptr)
        return false;
    // A number counts as its own component 0, which lets index 0 work on scalar functions too. The
    // const_cast only serves the cast helper, as the value is just read.
    if (auto* number = qel::dynamicCast<qel::Number> (const_cast<qel::Object*> (value)); number != nullptr && i == 0)
    {
        result = number->getRealValue();
        return true;
    }
    // The range is checked first, so getComponent is only asked for a component that exists.
    if (i < 0 || i >= value->getNumComponents())
        return false;
    auto* component = qel::dynamicCast<qel::Number> (value->getComponent (i));
    if (component == nullptr)
        return false;
    result = component->getRealValue();
    return true;
}
} // namespace

void ComponentFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/ComponentFunction.kglsl");
}

void ComponentFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    declareAttributes (c);
    c.attribute ("friendlyName", "\"Component\"");
    c.attribute ("creatableInteractively", "False");
}

void ComponentFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ComponentFunction::function, "WeakPointer(Function)", "function");
    c.variable (&ComponentFunction::index, "PositiveInteger", "index");
}

ComponentFunction::ComponentFunction()
{
    qel::parentDeclaredMembers (*this);
}

ComponentFunction::~ComponentFunction()
{
    // Gives back the reference taken in evaluateScalar; scratch is still null when no evaluation
    // ever created it.
    if (scratch != nullptr)
        scratch->releaseReference();
}

bool ComponentFunction::evaluateScalar (double x, double& result)
{
    auto* source = function.get();
    // A function that refers to itself would recurse without end, since source->evaluate leads
    // back here.
    if (source == nullptr || source == this)
        return false;
    auto* outputClass = source->getOutputClass();
    // An abstract output class has no instances, so there would be nothing to evaluate into.
    if (outputClass == nullptr || outputClass->isAbstract())
        return false;
    // The scratch object is kept between calls, so repeated evaluation over many x creates it only
    // once per output class.
    if (scratch == nullptr || scratch->getClass() != outputClass)
    {
        if (scratch != nullptr)
            scratch->releaseReference();
        // Assigned straight after the old object is released, so a failed creation leaves null
        // rather than a stale pointer, and the next call tries again.
        scratch = outputClass->createObject (nullptr);
        if (scratch == nullptr)
            return false;
        scratch->addReference();
    }
    // Both steps must succeed: an index of 5 on an output with four components gives false even
    // though the source was evaluated.
    return source->evaluate (x, *scratch) && componentValue (scratch, index.getValue(), result);
}

bool ComponentFunction::evaluate (double x, qel::Object& output)
{
    double y;
    if (! evaluateScalar (x, y))
        return false;
    if (auto* number = qel::dynamicCast<qel::Number> (&output))
        number->setRealValue (y);
    return true;
}

bool ComponentFunction::getInputBounds (double& min, double& max)
{
    auto* source = function.get();
    // The bounds pass through unchanged because x is handed to the source as it is; only the
    // output is narrowed to one component.
    return source != nullptr && source != this && source->getInputBounds (min, max);
}

qel::Object* ComponentFunction::getLengthVariable()
{
    auto* source = function.get();
    return source != nullptr && source != this ? source->getLengthVariable() : nullptr;
}

bool ComponentFunction::computeValueRange (double& min, double& max)
{
    auto* keys = qel::dynamicCast<KeyframeFunction> (function.get());
    if (keys == nullptr)
        return false;
    // Starts from an inverted range, so the first usable key sets both ends. Key components 3, -1
    // and 7 end as min -1 and max 7.
    min = std::numeric_limits<double>::max();
    max = std::numeric_limits<double>::lowest();
    for (auto* element : keys->getKeys().getElements())
    {
        double v;
        if (auto* key = qel::dynamicCast<Keyframe> (element); key != nullptr && componentValue (key->key, index.getValue(), v))
        {
            min = std::min (min, v);
            max = std::max (max, v);
        }
    }
    // Without a usable key the range is still inverted and the result is false; min and max have
    // been overwritten by then, so callers must not read them.
    return max >= min;
}

} // namespace vimor
