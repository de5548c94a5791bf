// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/ParameterTrack.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"

namespace vimor
{
namespace
{
// Applies a curve over time to one parameter: applyAtPosition evaluates the track's function and
// writes the result, or, when the parameter is the position of a CueTransport, synchronises that
// transport instead. In that second case the track's look-ahead chains two predictions: the source
// look-ahead of the enclosing cue gives a time, and the curve maps it to a position. The
// look-ahead finds the curve through its parent, so it works only while parented to a track.
// Concrete track classes come from a class generator registered at the end.
Function* functionOfTrack (const qel::Object* track)
{
    auto* owner = dynamic_cast<const ParameterTrack*> (track);
    return owner != nullptr ? owner->getFunction() : nullptr;
}

qel::Object* createParameterTrack()
{
    return new ParameterTrack();
}
} // namespace

//==============================================================================
double PositionTrackCueTransportLookAhead::getSpeed()
{
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    // Without a source the slope is taken at time 0 and the source speed counts as 1.
    const double a = source != nullptr ? source->predictPosition (0.0) : 0.0;
    double factor = 1.0;
    double y0 = 0.0, y1 = 0.0;
    // Chain rule with a forward difference: for a curve y = 2t and a source at 3 s with speed 1,
    // y0 is 6 and y1 is 6.002, so the factor is 2 and the driven transport runs at speed 2. If
    // either evaluation fails the factor stays 1 and the source's speed passes through unchanged.
    if (auto* function = functionOfTrack (getParent()); function != nullptr && function->evaluateScalar (a, y0) && function->evaluateScalar (a + 0.001, y1))
        factor = (y1 - y0) / 0.001;
    return (source != nullptr ? source->getSpeed() : 1.0) * factor;
}

double PositionTrackCueTransportLookAhead::predictPosition (double secondsAhead)
{
    auto* source = dynamic_cast<CueTransportLookAhead*> (sourceLookAhead.get());
    // secondsAhead is counted in the source's terms and goes only to the source; the curve is then
    // read at the time the source predicts, not at the present time plus secondsAhead.
    const double a = source != nullptr ? source->predictPosition (secondsAhead) : 0.0;
    qel::Seconds value;
    if (auto* function = functionOfTrack (getParent()); function != nullptr && function->evaluate (a, value))
        return value.getValue();
    return 0.0;
}

//==============================================================================
void ParameterTrack::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("displayInElementTree", "False");
}

void ParameterTrack::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // Both variables depend on the parameters "input" and "output" of the generated class, so they
    // are declared for the generator and not for the abstract class.
    c.readOnlyVariable (&ParameterTrack::targetParameter, "WeakPointer(output)", "targetParameter", { { "advanced", "True" } });
    c.variable (&ParameterTrack::function, "OwnedPointer(Function({input=input, output=output}))", "function");
}

ParameterTrack::ParameterTrack()
{
    qel::parentDeclaredMembers (*this);
    function.setFlag (qel::Object::flagPropagateChildrenChanges);
    // The look-ahead reaches the curve by casting its parent to ParameterTrack; without this
    // parent it would predict 0.
    lookAhead.setParent (this);
}

ParameterTrack::~ParameterTrack()
{
    // Members are destroyed in reverse order of declaration, so without this the function would
    // outlive lookAhead.
    function.set (nullptr, false);
}

Function* ParameterTrack::getFunction() const
{
    return qel::dynamicCast<Function> (function.get());
}

void ParameterTrack::applyAtPosition (double position, AnimationState::Value state)
{
    auto* parameter = targetParameter.get();
    auto* curve = getFunction();
    if (parameter == nullptr || curve == nullptr)
        return;
    // The test compares addresses, so other variables of a transport, such as its length, are
    // automated by the plain write below.
    if (auto* transport = dynamic_cast<CueTransport*> (parameter->getParent()); transport != nullptr && parameter == &transport->position)
    {
        auto* cue = dynamic_cast<Cue*> (getParent());
        if (cue == nullptr)
            cue = findParentOfClass<Cue>();
        if (cue == nullptr)
            return;
        // The source must be set before predictPosition reads it. The position argument is not
        // used on this path: the value is the curve at the time the cue's own look-ahead predicts
        // for now, and the same look-ahead is handed on to the driven transport.
        lookAhead.sourceLookAhead.set (cue->transport.getLookAhead(), true);
        transport->synchronize (state, lookAhead.predictPosition (0.0), &lookAhead, getFrameNumber());
        return;
    }
    qel::VolatileTransactionBuilder transaction (*parameter);
    curve->evaluate (position, *parameter);
}

void ParameterTrack::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only two combinations are adjusted. An active function in a track that is not active drops
    // to activationRequested, and a requested function in an active track rises to active; other
    // pairs stay as they are.
    if (child == &function && isRenderingServiceThread() && isInitialized())
        if (auto* curve = getFunction())
        {
            using Activation = qel::ActivationState;
            const auto own = editable.getValue();
            const auto its = curve->editable.getValue();
            if (own != Activation::active && its == Activation::active)
                curve->editable.setValue (Activation::activationRequested);
            else if (own == Activation::active && its == Activation::activationRequested)
                curve->editable.setValue (Activation::active);
        }
    Element::childChanged (child, origin);
}

void ParameterTrack::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&targetParameter);
    Element::declareVariableDependencies (declarator);
}

Canvas* ParameterTrack::getCanvasOf (qel::Object* child)
{
    auto* curve = function.get();
    // The child may be the pointer itself or the function it holds. Without a target parameter
    // both fall back to the track's own canvas.
    if (auto* parameter = targetParameter.get(); parameter != nullptr && child != nullptr && (child == &function || (curve != nullptr && child == curve)))
        return findCanvas (parameter);
    return findCanvas (this);
}

juce::String ParameterTrack::getDefaultLabel() const
{
    auto* parameter = const_cast<qel::ObjectWeakPointer&> (targetParameter).get();
    if (parameter == nullptr)
        return "<Disconnected Track>";
    // A parameter "Opacity" inside an element with the full name "Layer" gives "Track Layer ->
    // Opacity"; outside an element it gives "Track Opacity".
    juce::String name = parameter->getFriendlyName();
    if (auto* element = parameter->findParentOfClass<Element>())
        name = element->getFullName() + " -> " + name;
    return "Track " + name;
}

void declareParameterTrackClasses (qel::Library& library)
{
    // The class and the generator share one name. The class is abstract, so tracks are created by
    // the generator through createParameterTrack.
    qel::declareClass<ParameterTrack> (library, "ParameterTrack", "Element", { .isAbstract = true });
    qel::Library::declareClassGenerator (library, "ParameterTrack",
                                         new FunctionClassGenerator ({ "input", "output" }, "ParameterTrack", &createParameterTrack, nullptr,
                                                                     &ParameterTrack::declareGeneratedVariables));
}

} // namespace vimor
