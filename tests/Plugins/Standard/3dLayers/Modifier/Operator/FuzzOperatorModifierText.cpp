// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as one of the operator node modifiers, without
// GL. Every property is read, validity is checked, the modifier is applied over an empty geometry
// as the stack does, the particle emitter's reactions run (manual emission, seek, reset, a new
// fixed rate, a whole-value copy of its transport), and the modifier is saved and loaded into a
// fresh object of its class. Legacy "interactors" and "simulationSpeed", placements of any class
// and operator modes come through the text. Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is the whole content of a ".3dm" document), a spare byte,
// then the text.
#include "../../FuzzObjectTextSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/EmitParticlesNodeModifier.h"

namespace
{
// New classes go at the end: a seed's class number stays its class.
const char* const classNames[] = { "EmitParticlesNodeModifier", "PlacementNodeModifier", "CentralSymmetryNodeModifier", "MirrorNodeModifier", "TriangulateNodeModifier",
                                   "DiscardPointsNodeModifier", "ConnectPointsNodeModifier", "MotionLinesNodeModifier", "RandomPointsNodeModifier",
                                   "ExtrudeShapeNodeModifier", "SolidifyPathNodeModifier" };

const juce::File& getFolder()
{
    static const juce::File folder = fuzzObjectTextSupport::makeScratchFolder ("vimor-fuzz-operator-modifiers");
    return folder;
}

void react (vimor::EmitParticlesNodeModifier& emitter)
{
    emitter.emissionParameters.manualEmit.emitNow.trig();
    emitter.transport.position.setValue (emitter.transport.position.getValue() + 1.0, true);
    emitter.emissionParameters.reset.trig();
    emitter.fixedUpdateRate->setValue (30.0, true);
    if (auto* copy = emitter.getClass()->createObject (nullptr))
    {
        copy->addReference();
        if (auto* other = qel::dynamicCast<vimor::EmitParticlesNodeModifier> (copy))
            other->transport.copyTo (emitter.transport);
        copy->releaseReference();
    }
}

void exercise (vimor::OperatorNodeModifier& modifier)
{
    for (int i = 0; i < modifier.getNumVariables(); ++i)
        if (auto* variable = modifier.getVariable (i))
            (void) variable->toString();
    if (auto* emitter = qel::dynamicCast<vimor::EmitParticlesNodeModifier> (&modifier))
        react (*emitter);
    qel::SuccessStatus status;
    (void) modifier.checkValidity (status);

    vimor::DummyGraphicsRenderer renderer;
    vimor::OwnedBufferArrayGeometry empty;
    if (auto* output = modifier.apply (renderer, empty, nullptr))
    {
        (void) output->getNumPoints();
        (void) output->getNumTriangles();
        (void) output->getBoundingBox();
    }
    modifier.getOutputGeometry().geometry.set (nullptr, false);
    fuzzObjectTextSupport::copyThroughState (modifier);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();

    fuzzObjectTextSupport::withObjectOrDocumentOfInput<vimor::OperatorNodeModifier> (data, size, classNames, getFolder(), "fuzz.3dm", "NodeModifier", exercise);
    return 0;
}
