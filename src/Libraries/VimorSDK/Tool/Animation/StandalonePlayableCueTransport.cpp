// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"

namespace vimor
{
// Gives a cue transport a player of its own and keeps the two connected. Setting a player or
// changing the length arrives in childChanged, which points the player back at this transport and
// copies the length into the player's parameters. Loading first turns a state of the older format
// into a player, then runs the base load and links a player that is not linked yet. The static
// helpers start from an object's variable "transport" and give null when it is of another class.
void StandalonePlayableCueTransport::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Transport\"");
}

void StandalonePlayableCueTransport::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandalonePlayableCueTransport::player, "OwnedPointer(StandalonePlayer)", "player",
                { { "displayInElementTree", "True" }, { "displayTypeSelector", "False" } });
}

StandalonePlayableCueTransport::StandalonePlayableCueTransport()
{
    qel::parentDeclaredMembers (*this);
}

StandalonePlayableCueTransport::~StandalonePlayableCueTransport()
{
    // The player points back at this transport, so it is released here, before members and base
    // class are destroyed.
    player.set (nullptr, false);
}

void StandalonePlayableCueTransport::ensurePlayer()
{
    // An existing player is kept together with its parameters, so repeated calls change nothing.
    if (player.get() == nullptr)
        player.set (new StandalonePlayer(), true);
}

StandalonePlayableCueTransport* StandalonePlayableCueTransport::getStandaloneTransport (const qel::Object& element)
{
    return qel::dynamicCast<StandalonePlayableCueTransport> (element.findVariable ("transport"));
}

qel::OwnedPointer<StandalonePlayer>* StandalonePlayableCueTransport::getStandalonePlayerPointer (const qel::Object& element)
{
    auto* transport = getStandaloneTransport (element);
    return transport != nullptr ? &transport->player : nullptr;
}

StandalonePlayer* StandalonePlayableCueTransport::getStandalonePlayer (const qel::Object& element)
{
    auto* transport = getStandaloneTransport (element);
    return transport != nullptr ? transport->getPlayer() : nullptr;
}

CuePlayParameters* StandalonePlayableCueTransport::findPlayParameters() const
{
    auto* p = player.get();
    return p != nullptr ? &p->parameters : nullptr;
}

bool StandalonePlayableCueTransport::isOlderFormat (const qel::State& state) const
{
    // Name and type must both match: a "speed" saved as anything but a real number is no sign of
    // the older format.
    const auto holds = [&state] (const char* name, qel::State::Type type) {
        auto* value = state.findVariablePointer (name);
        return value != nullptr && value->getType() == type;
    };
    if (holds ("pause", qel::State::Type::booleanType) || holds ("looping", qel::State::Type::booleanType) || holds ("speed", qel::State::Type::realType))
        return true;
    // The document's version is consulted on the data service thread only; on other threads the
    // entries tested above decide alone.
    if (! isDataServiceThread())
        return false;

    const Document* document = nullptr;
    // Climbs to the nearest Document above; a transport outside a document counts as current.
    for (auto* above = getParent(); above != nullptr && document == nullptr; above = above->getParent())
        document = qel::dynamicCast<Document> (above);
    if (document == nullptr)
        return false;
    const int major = document->softwareVersion.getMajorVersion();
    const int minor = document->softwareVersion.getMinorVersion();
    // Versions 1.0 to 7.3 are older: 7.3 converts, while 7.4, 8.0 and 0.9 do not.
    return (major >= 1 && major <= 6) || (major == 7 && minor <= 3);
}

void StandalonePlayableCueTransport::convertOlderFormat (qel::ObjectImporter& importer, const qel::State& state)
{
    qel::Seconds oldLength (getLength());
    importer.readVariable ("length", oldLength);

    // Starts as paused, the value that holds unless reading "pause" replaces it.
    qel::Boolean paused (true);
    importer.readVariable ("pause", paused);
    if (paused.getValue())
        setState (AnimationState::paused, true);

    // The player is filled completely before it is handed to the pointer, so the reactions to the
    // new player see finished parameters.
    auto* newPlayer = new StandalonePlayer();
    importer.readVariable ("speed", newPlayer->parameters.speed);
    importer.readVariable ("looping", newPlayer->parameters.looping);

    juce::String link ("linkedWithActivation");
    if (auto* saved = state.findVariablePointer ("linkWithActivation"); saved != nullptr && saved->getType() == qel::State::Type::stringType)
        link = saved->getString();
    bool rewind = true;
    if (auto* saved = state.findVariablePointer ("rewindOnActivation"); saved != nullptr && saved->getType() == qel::State::Type::booleanType)
        rewind = saved->getBoolean();
    // A state with neither entry keeps both defaults and so restarts with activation. A false
    // "rewindOnActivation" or another link value leaves the launch mode of the new player
    // untouched.
    if (rewind && (link == "linkedWithActivation" || link == "bidirectionalLinkedWithActivation"))
        newPlayer->parameters.launchMode.setValue (AnimationLaunchMode::restartWithActivation);

    newPlayer->parameters.targetLength.setValue (oldLength.getValue(), true);
    player.set (newPlayer, true);
}

bool StandalonePlayableCueTransport::load (qel::ObjectImporter& importer)
{
    // Conversion comes before the base load, and the result reports the base load alone.
    if (auto* saved = importer.getCurrentState(); saved != nullptr && saved->getType() == qel::State::Type::variablesType && isOlderFormat (*saved))
        convertOlderFormat (importer, *saved);
    const bool ok = CueTransport::load (importer);
    // Linking is skipped when the player already targets this transport, as after a conversion
    // whose notification has linked it.
    if (player.get() != nullptr && player->getTargetTransport() != this)
        linkPlayer(); // a loaded player arrives without notification
    return ok;
}

void StandalonePlayableCueTransport::linkPlayer()
{
    // Precondition: a player is set; both callers test for it.
    auto* p = player.get();
    p->targetTransport.set (this, true);
    // The player is initialised here only on the rendering service thread and only when the
    // transport is held by a dynamic variable. The engine comes from the nearest Element above;
    // without one the player is linked but not initialised.
    if (isRenderingServiceThread() && dynamic_cast<qel::DynamicVariable*> (getParent()) != nullptr)
    {
        Element* element = nullptr;
        for (auto* above = getParent(); above != nullptr && element == nullptr; above = above->getParent())
            element = qel::dynamicCast<Element> (above);
        if (element != nullptr)
            p->initializeForRendering (element->getEngine(), false);
    }
}

void StandalonePlayableCueTransport::childChanged (qel::Object* child, qel::Object* origin)
{
    if (auto* p = player.get())
    {
        // The link is made before the length is copied. A changed length skips the link and only
        // updates the target length: setting the length to 8 s makes targetLength 8 s as well.
        if (child == &player)
            linkPlayer();
        if (child == &player || child == &length)
        {
            qel::VolatileTransactionBuilder transaction (p->parameters);
            p->parameters.targetLength.setValue (getLength(), true);
        }
    }
    CueTransport::childChanged (child, origin);
}

void StandalonePlayableCueTransport::convertFrom (const qel::Object& source)
{
    auto* other = dynamic_cast<const CueTransport*> (&source);
    auto* transportClass = qel::classOf<CueTransport>();
    if (other == nullptr || transportClass == nullptr)
        return;
    ScopedUpdatingFlag guard (*this);
    // The count comes from CueTransport, not from this class, so an index means the same variable
    // on both sides and the player stays out of the copy.
    const int count = transportClass->getNumVariableSignatures();
    for (int i = 0; i < count; ++i)
        if (auto* from = other->getVariable (i), *to = getVariable (i); from != nullptr && to != nullptr)
            from->copyTo (*to);
}

bool StandalonePlayableCueTransport::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &play || variable == &pause || variable == &playing)
    {
        // The dependency is declared before the result is computed, so it is recorded even when
        // the variable is hidden. These three variables go straight to the AnimationTransport
        // check, bypassing the one of CueTransport.
        declarator.declareDependency (const_cast<qel::OwnedPointer<StandalonePlayer>*> (&player));
        return AnimationTransport::isVariableVisible (variable, declarator) && player.get() != nullptr;
    }
    return CueTransport::isVariableVisible (variable, declarator);
}

} // namespace vimor
