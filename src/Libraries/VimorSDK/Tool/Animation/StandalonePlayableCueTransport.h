// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayer.h"

namespace vimor
{
/**
    A cue transport that carries its own player: elements that need time of their own (noise,
    particles, playable clocks) embed one, and its player moves it every frame.

    @code
    // an element declares: c.variable (&Noise::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=+oo}" } });
    transport.ensurePlayer();
    transport.play.trig();
    @endcode

    The transport owns its player; setting a player links it to the transport and keeps its
    target length equal to the transport's length.
*/
class StandalonePlayableCueTransport : public CueTransport
{
    QEL_OBJECT (StandalonePlayableCueTransport, CueTransport)

public:
    /** Declares friendlyName "Transport". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares player. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Without player. */
    StandalonePlayableCueTransport();
    /** Destroys the player. */
    ~StandalonePlayableCueTransport() override;

    /** Sets a new player when none is set (notified). */
    void ensurePlayer();
    /** The player, or null. */
    StandalonePlayer* getPlayer() const noexcept { return player.get(); }

    /** The element's variable "transport" when it is a standalone-playable transport; else null. */
    static StandalonePlayableCueTransport* getStandaloneTransport (const qel::Object& element);
    /** The player pointer of the element's standalone transport; null without one. */
    static qel::OwnedPointer<StandalonePlayer>* getStandalonePlayerPointer (const qel::Object& element);
    /** The player of the element's standalone transport; null without one. */
    static StandalonePlayer* getStandalonePlayer (const qel::Object& element);

    //==============================================================================
    /** The player's parameters; null without player. */
    CuePlayParameters* findPlayParameters() const override;
    /** Converts a transport of the older format into one with a player, then the base load. */
    bool load (qel::ObjectImporter& importer) override;
    /** Links a new player and keeps its target length; then the cue transport's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** From another cue transport, copies the cue transport's variables; the player stays. */
    void convertFrom (const qel::Object& source) override;
    /** play, pause and playing show only with a player. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The player driving the transport; empty at construction. */
    qel::OwnedPointer<StandalonePlayer> player;

private:
    bool isOlderFormat (const qel::State& state) const;
    void convertOlderFormat (qel::ObjectImporter& importer, const qel::State& state);
    void linkPlayer();
};

} // namespace vimor
