// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Parameter/ParameterCurve.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"

namespace vimor
{
// Turns a number that changes over time into a sampled function. A change of the target only
// raises a flag; postUpdate takes the sample, trims the deque from its old end and copies the rest
// into the buffer of the values object. That object is created in setClass from the class's
// "value" attribute, so samples reach a function only once a generated class is set. The deque of
// doubles is the source, and the buffer is a float copy rewritten from it.
void ParameterCurve::declareVariables (qel::DeclarationContext& c)
{
    c.variable<ParameterCurve, qel::ObjectWeakPointer> (&ParameterCurve::target, "ObjectWeakPointer", "target");
    c.variable (&ParameterCurve::historySize, "PositiveInteger", "historySize", { { "default", "256" } });
    c.variable (&ParameterCurve::updateOnlyChanges, "Boolean", "updateOnlyChanges", { { "default", "False" } });
}

void ParameterCurve::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.getClass().declareVariable (c.getContext(), "OwnedBufferScalarFunction({input=PositiveInteger,output=value})", "values", true, {});
}

qel::Object* ParameterCurve::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    // Index 0 matches the single variable that declareGeneratedVariables declares, so the two must
    // change together.
    return ownIndex == 0 ? static_cast<ParameterCurve&> (object).values : nullptr;
}

ParameterCurve::ParameterCurve()
{
    target.setParent (this);
    qel::parentDeclaredMembers (*this);
}

ParameterCurve::~ParameterCurve()
{
    detachFromAll();
    destroyHeldObject (values);
}

void ParameterCurve::setClass (qel::Class* cls)
{
    Tool::setClass (cls);
    // A later call keeps the existing object, and the plain class gets none, which is why
    // getValues can return null.
    if (values != nullptr || cls == nullptr || cls == staticMetaClass)
        return;
    auto* valueClass = cls->getClassAttribute ("value", qel::classOf<qel::Real>());
    auto* functionClass = qel::findClassByName ("OwnedBufferScalarFunction({input=PositiveInteger,output=" + valueClass->getName() + "})");
    if (functionClass != nullptr && ! functionClass->isAbstract())
        holdObject (values, functionClass->createObject (this));
}

OwnedBufferScalarFunction* ParameterCurve::getValues() const
{
    return qel::dynamicCast<OwnedBufferScalarFunction> (values);
}

bool ParameterCurve::activate()
{
    synchronizeTarget();
    return true;
}

void ParameterCurve::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &target)
    {
        updateTarget();
    }
    else if (child == &historySize && isActive())
    {
        // Trimming cannot wait for postUpdate: with updateOnlyChanges on, that leaves the history
        // alone until the target changes.
        trimHistory();
        writeValues();
    }
    Tool::childChanged (child, origin);
}

void ParameterCurve::targetChanged()
{
    // Several changes within one frame merge into this flag and so give one sample.
    if (isActive())
        targetChangedFlag = true;
}

void ParameterCurve::trimHistory()
{
    const auto limit = (size_t) std::max (0, historySize.getValue());
    // With a limit of 3 and samples 5, 6, 7, 8, the 5 is dropped; a limit of 0 empties the deque.
    while (history.size() > limit)
        history.pop_front();
}

void ParameterCurve::writeValues()
{
    auto* function = getValues();
    if (function == nullptr)
        return;
    auto& buffer = function->values;
    const auto count = (std::uint64_t) history.size();
    bool changed = false;
    if (buffer.getNumElements() != count)
    {
        buffer.resize (count, false);
        changed = true;
    }
    if (count > 0)
    {
        auto* samples = static_cast<float*> (buffer.lockForWriting());
        for (size_t i = 0; i < history.size(); ++i)
        {
            // Narrowed before the comparison: 0.1 as a double differs from 0.1 as a float, so an
            // unchanged sample would otherwise count as changed.
            const auto sample = (float) history[i];
            changed = changed || samples[i] != sample;
            samples[i] = sample;
        }
        buffer.unlockForWriting (samples);
    }
    // Signalled after unlocking and only on a difference, so a constant target with a full history
    // causes no further notifications.
    if (changed)
        buffer.changed();
}

void ParameterCurve::postUpdate (FrameInformation& frame)
{
    Tool::postUpdate (frame);
    if (! updateOnlyChanges.getValue() || targetChangedFlag)
    {
        if (isAttached())
        {
            if (auto* number = qel::dynamicCast<qel::Number> (getTarget()))
            {
                if (historySize.getValue() != 0)
                    history.push_back (number->getRealValue());
                trimHistory();
            }
        }
        else
        {
            history.clear();
        }
        writeValues();
        targetChangedFlag = false;
    }
    // Inputs are sample indices, so 256 samples span 0 to 255.
    if (auto* function = getValues())
        function->setSpan (0.0, (double) history.size() - 1.0);
}

bool ParameterCurve::checkValidity (qel::SuccessStatus& result)
{
    if (target.get() == nullptr)
    {
        result.setError ("No target");
        return false;
    }
    if (qel::dynamicCast<qel::Number> (target.get()) == nullptr)
    {
        result.setError ("Target is not a number");
        return false;
    }
    return Tool::checkValidity (result);
}

juce::String ParameterCurve::getDefaultLabel() const
{
    auto* recorded = const_cast<qel::ObjectWeakPointer&> (target).get();
    return (recorded != nullptr ? recorded->getFriendlyName() : juce::String ("<detached>")) + " Curve";
}

void ParameterCurve::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&target);
    Tool::declareVariableDependencies (declarator);
}

} // namespace vimor
