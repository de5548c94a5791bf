// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Object/Implementation/ClassKindMemo.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportLookAhead.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace vimor
{
void CueTransport::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Cue Transport\"");
}

void CueTransport::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CueTransport::position, "Seconds", "position");
    c.variable (&CueTransport::length, "Seconds", "length");
    c.variable (&CueTransport::timeBase, "Option(VideoTimeBase)", "timeBase");
}

/** The climb of the last update to its context and on to the first owner it asks for a time base:
    the objects from the parent to the top, each with the class and the C++ type it had. The climb
    reads nothing else of them, so while the classes stay as they are and every object is where it
    was, as it was, it would stop where it stopped. */
struct CueTransport::ContextClimb
{
    struct Step
    {
        const qel::Object* object = nullptr;
        const qel::Class* cls = nullptr;
        const std::type_info* type = nullptr;
    };

    /** Whether a climb from parent now would pass the same steps. */
    bool holds (const qel::Object* parent) const
    {
        if (! known || classRevision != qel::getClassRevision() || classAdditions != qel::ClassRegistry::getClassAdditionCount())
            return false;
        const qel::Object* current = parent;
        for (const auto& step : steps)
        {
            if (current != step.object || current->getStoredClass() != step.cls || &typeid (*current) != step.type)
                return false;
            current = current->getParent();
        }
        return current == nullptr;
    }

    /** Keeps the steps from parent up and where the climb stopped; revision and additions are the
        counts read before it. */
    void remember (std::uint64_t revision, std::uint64_t additions, const qel::Object* parent, const qel::TimeBaseSearch& stop)
    {
        known = false;
        steps.clear();
        for (const qel::Object* current = parent; current != nullptr; current = current->getParent())
        {
            if (steps.size() == maxSteps)
                return; // climbed on every time
            steps.push_back ({ current, current->getStoredClass(), &typeid (*current) });
        }
        classRevision = revision;
        classAdditions = additions;
        search = stop;
        known = true;
    }

    static constexpr std::size_t maxSteps = 64;
    bool known = false;
    std::uint64_t classRevision = 0, classAdditions = 0;
    std::vector<Step> steps;
    qel::TimeBaseSearch search;
};

CueTransport::CueTransport()
{
    qel::parentDeclaredMembers (*this);
}

CueTransport::~CueTransport() = default;

CuePlayParameters* CueTransport::findPlayParameters() const
{
    if (auto* cue = qel::dynamicCast<Cue> (getParent()))
        return &cue->parameters;
    return nullptr;
}

TimeMarkerVector* CueTransport::findTimeMarkers() const
{
    auto* cue = qel::dynamicCast<Cue> (getParent());
    auto* markersClass = qel::classOf<TimeMarkerVector>();
    if (cue == nullptr || markersClass == nullptr)
        return nullptr;
    return static_cast<TimeMarkerVector*> (cue->findVariableOfClass (markersClass));
}

namespace
{
/** CueTransport::setState past its check for a state in force. */
[[gnu::noinline]] void changeCueTransportState (CueTransport& transport, AnimationState::Value s, bool fireTrigger)
{
    if (s != transport.getState() && ! transport.isUpdating())
    {
        ScopedUpdatingFlag updating (transport);
        transport.moveToWindowEdge (s);
        if (s == AnimationState::ready || s == AnimationState::finalized)
            if (auto* markers = transport.findTimeMarkers())
                markers->resetLoops();
    }
    transport.AnimationTransport::setState (s, fireTrigger);
}
} // namespace

void CueTransport::setState (AnimationState::Value s, bool fireTrigger)
{
    // Every cue a compound cue synchronises passes here each frame, mostly with the state it
    // has: with playing in step, nothing is written, and no frame is made.
    if (s == getState() && playing.getValue() == (s == AnimationState::playing))
        return;
    changeCueTransportState (*this, s, fireTrigger);
}

bool CueTransport::hasTimeMarkers() const
{
    return findTimeMarkers() != nullptr;
}

bool CueTransport::isPlaybackStateVariable (const qel::Object* object) const
{
    return object == &state || object == &position;
}

void CueTransport::seek (double value)
{
    const double clamped = std::isnan (value) ? 0.0 : juce::jlimit (0.0, getLength(), value);
    {
        ScopedUpdatingFlag updating (*this);
        position.setValue (clamped, true);
    }
    auto* caller = qel::getCurrentService();
    if (caller == nullptr || caller->getName() != "userinterface")
        return;
    if (auto* rendering = caller->findService ("rendering"))
    {
        CueTransportSeekMessage message (this, clamped);
        rendering->postMessage (message, nullptr);
    }
}

void CueTransport::getPlayWindow (double& start, double& end) const
{
    if (auto* parameters = findPlayParameters())
    {
        parameters->computePlayWindow (start, end);
        return;
    }
    start = 0.0;
    end = getLength();
}

void CueTransport::moveToWindowEdge (AnimationState::Value s)
{
    if (s != AnimationState::ready && s != AnimationState::finalized)
        return;
    double start = 0.0, end = 0.0;
    getPlayWindow (start, end);
    qel::VolatileTransactionBuilder transaction (position);
    position.setValue (s == AnimationState::ready ? start : end, true);
}

void CueTransport::synchronize (AnimationState::Value s, double newPosition, CueTransportLookAhead* newLookAhead, int frameNumber)
{
    {
        ScopedUpdatingFlag updating (*this);
        setState (s, false);
        position.setValue (newPosition, true);
        setLookAhead (newLookAhead);
        synchronizedFrame = frameNumber;
    }
    // Every cue of a playing show passes here each frame: the is-a answer for the owner's class
    // is remembered (Cue has no ancestral bit, its test walks the class chain).
    if (auto* parent = getParent(); parent != nullptr)
        if (auto* cue = qel::detail::rememberedCast<Cue> (*parent))
            if (cue->activation.getValue() == qel::ActivationState::active)
                cue->applyIfNeeded();
}

CueTransportLookAhead* CueTransport::getLookAhead()
{
    return dynamic_cast<CueTransportLookAhead*> (lookAhead.get());
}

void CueTransport::setLookAhead (CueTransportLookAhead* predictor)
{
    // Every cue of a playing show passes here each frame: a stored predictor is what get()
    // returns, read in place (get is out of line).
    auto* stored = lookAhead.getStoredTarget();
    if ((stored != nullptr ? stored : lookAhead.get()) != predictor)
        lookAhead.set (predictor, false);
}

double CueTransport::getLookAheadSpeed (bool onlyWhenPlaying)
{
    auto* predictor = getLookAhead();
    if (predictor == nullptr || (onlyWhenPlaying && ! predictor->isPlaying()))
        return 0.0;
    return predictor->getSpeed();
}

qel::Object* CueTransport::findTimeBaseContext() const
{
    qel::Object* context = nullptr;
    auto* parent = getParent();
    // The first element above the parent (the grandparent, or one above it).
    if (parent != nullptr && parent->getParent() != nullptr)
        context = parent->findParentOfClass<Element>();
    if (context == nullptr && parent != nullptr)
        context = qel::dynamicCast<Device> (parent) != nullptr ? parent : parent->findParentOfClass<Device>();
    if (context == nullptr && parent != nullptr)
        context = qel::dynamicCast<DeviceConfiguration> (parent) != nullptr ? parent : parent->findParentOfClass<DeviceConfiguration>();
    return context;
}

void CueTransport::takeTimeBase (const qel::TimeBaseSearch& search)
{
    int p = 50, q = 1;
    // Without a provider to ask, the search's Rational is the answer (no call).
    if (auto* found = search.provider != nullptr ? qel::findTimeBase (search) : search.rational)
    {
        p = found->getNumerator();
        q = found->getDenominator();
    }
    auto* value = timeBase.get();
    if (value->getNumerator() != p || value->getDenominator() != q)
        value->setValue (p, q);
}

void CueTransport::updateTimeBase()
{
    if (timeBase.isEnabled())
        return;
    takeTimeBase (qel::findTimeBaseSearch (findTimeBaseContext()));
}

double CueTransport::getProgress() const
{
    if (getState() == AnimationState::finalized)
        return 1.0;
    if (getState() == AnimationState::ready || getLength() == 0.0)
        return 0.0;
    return juce::jlimit (0.0, getLength(), getPosition()) / getLength();
}

qel::Rational* CueTransport::getTimeBase (qel::Object*)
{
    return timeBase.get();
}

void CueTransport::update()
{
    if (timeBase.isEnabled())
        return;
    // Every cue of a playing show passes here each frame, and its owners seldom move: the climb
    // is made again only when something on the way up changed. The owner it stops at is asked
    // every time. The check makes no call, so it keeps no registers of its own.
    if (contextClimb != nullptr && contextClimb->holds (getParent())) [[likely]]
        return takeTimeBase (contextClimb->search);
    climbAndTakeTimeBase();
}

[[gnu::noinline]] void CueTransport::climbAndTakeTimeBase()
{
    if (contextClimb == nullptr)
        contextClimb = std::make_unique<ContextClimb>();
    auto* parent = getParent();
    const auto revision = qel::getClassRevision();
    const auto additions = qel::ClassRegistry::getClassAdditionCount();
    const auto stop = qel::findTimeBaseSearch (findTimeBaseContext());
    contextClimb->remember (revision, additions, parent, stop);
    takeTimeBase (stop);
}

void CueTransport::reactToPositionEdit()
{
    seek (getPosition());
    double start = 0.0, end = 0.0;
    getPlayWindow (start, end);
    if (getPosition() == end)
        setState (AnimationState::finalized, true);
    else if ((getState() == AnimationState::ready && getPosition() != start) || getState() == AnimationState::finalized)
        setState (AnimationState::paused, false);
    if (auto* markers = findTimeMarkers())
        markers->resetLoops();
}

void CueTransport::jumpToMarker (bool backward)
{
    auto* markers = findTimeMarkers();
    if (markers == nullptr)
        return;
    auto* marker = markers->findNextMarker (getPosition(), false, backward, false);
    if (marker == nullptr)
        return;
    auto* loop = dynamic_cast<LoopTimelineAction*> (marker->action.get());
    if (loop != nullptr && loop->terminationBehavior.get() == LoopTerminationBehavior::finishLoopAndContinue && ! loop->ignoreNextTime.getValue())
    {
        // The loop finishes its pass instead of the transport jumping.
        loop->ignoreNextTime.setValue (true, true);
        return;
    }
    ScopedUpdatingFlag updating (*this);
    seek (marker->getPosition());
    if (getState() == AnimationState::playing && marker->breaking.getValue())
        setState (AnimationState::paused, true);
}

void CueTransport::childChanged (qel::Object* child, qel::Object* origin)
{
    // Every move of the play head under the updating flag passes here: it reaches the base with
    // no frame made.
    if (child == &state || ! isUpdating())
        return reactToEdit (child, origin);
    AnimationTransport::childChanged (child, origin);
}

[[gnu::noinline]] void CueTransport::reactToEdit (qel::Object* child, qel::Object* origin)
{
    // An edit or a mirrored change of state always moves the play head, even while updating.
    if (child == &state && isRenderingServiceThread())
        moveToWindowEdge (getState());

    if (! isUpdating())
    {
        if (child == &position)
            reactToPositionEdit();
        else if (child == &previous || child == &next)
            jumpToMarker (child == &previous);
    }

    AnimationTransport::childChanged (child, origin);
}

bool CueTransport::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "pause")
        if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::booleanType)
        {
            if (saved->getBoolean())
                setState (AnimationState::playing, false);
            return true;
        }
    if (name == "timeBase")
    {
        // An enabled frame rate that is not positive is refused; the rate in force stays. A
        // disabled one follows the context anyway.
        const bool wasEnabled = timeBase.isEnabled();
        const int p = timeBase->getNumerator(), q = timeBase->getDenominator();
        const bool ok = AnimationTransport::loadVariable (importer, name);
        if (! timeBase.isEnabled() || (timeBase->getNumerator() > 0 && timeBase->getDenominator() > 0))
            return ok;
        importer.getContext().error ("Invalid frame rate " + timeBase->toString() + " in " + getClassName() + "::timeBase, kept " + juce::String (p) + "/" + juce::String (q));
        timeBase->setValue (p, q);
        timeBase.enabled.setValue (wasEnabled, true);
        return false;
    }
    if (name == "linkWithActivation" || name == "rewindOnActivation" || name == "backward" || name == "forward")
        return true;
    return AnimationTransport::loadVariable (importer, name);
}

qel::Object* CueTransport::getVariableByName (const juce::String& name) const
{
    if (name == "looping" || name == "speed" || name == "playParameters")
    {
        auto* parameters = findPlayParameters();
        if (parameters == nullptr)
            return nullptr;
        if (name == "looping")
            return &parameters->looping;
        if (name == "speed")
            return &parameters->speed;
        return parameters;
    }
    return AnimationTransport::getVariableByName (name);
}

bool CueTransport::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! AnimationTransport::isVariableEditable (variable, declarator))
        return false;
    if (variable == &finalize)
    {
        auto isFinite = [] (double x) { return std::isfinite (x) && x != CuePlayParameters::infiniteLength; };
        if (isFinite (getLength()))
            return true;
        auto* parameters = findPlayParameters();
        return parameters != nullptr && parameters->out.isEnabled() && isFinite (parameters->getOut());
    }
    if (variable == &previous || variable == &next)
    {
        auto* markers = findTimeMarkers();
        return markers == nullptr || const_cast<TimeMarkerVector*> (markers)->findNextMarker (getPosition(), false, variable == &previous, false) != nullptr;
    }
    if (variable == &length)
    {
        if (qel::dynamicCast<ClockDevice> (getParent()) != nullptr)
            return true;
        auto* cue = qel::dynamicCast<Cue> (getParent());
        return cue != nullptr && cue->isLengthEditable();
    }
    if (variable == &timeBase)
    {
        auto* signature = getVariableSignatureInParent();
        return signature != nullptr && signature->getAttributes().getBoolean ("timeBaseEditable", false);
    }
    return true;
}

bool CueTransport::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! AnimationTransport::isVariableVisible (variable, declarator))
        return false;
    if (variable == &play || variable == &pause || variable == &playing)
        return qel::dynamicCast<Cue> (getParent()) != nullptr || qel::dynamicCast<ClockDevice> (getParent()) != nullptr;
    return true;
}

bool CueTransport::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const qel::Real*> (&target) != nullptr || AnimationTransport::canConvertTo (target);
}

void CueTransport::convertTo (qel::Object& target) const
{
    if (auto* real = dynamic_cast<qel::Real*> (&target))
    {
        const_cast<CueTransport*> (this)->updateTimeBase();
        real->setValue (getPosition(), true);
        return;
    }
    AnimationTransport::convertTo (target);
}

void CueTransport::initializeVariables()
{
    AnimationTransport::initializeVariables();
    if (isRenderingServiceThread())
        updateTimeBase();
}

} // namespace vimor
