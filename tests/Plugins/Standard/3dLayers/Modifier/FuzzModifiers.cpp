// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a 3D node modifier, without GL. Every
// property is read (which makes a hosting modifier's hosted object), validity is checked, the
// modifier decorates an empty geometry as the stack does (but for the layer-reading kinds, whose
// layer would need GL), and the modifier is saved and loaded into a fresh object of its class.
// Hosted properties, legacy names ("function", "referencedCamera") and referential classes naming
// any class at all come through the text; the symmetry operators come with their modes, planes
// and centres, the repeat with its count, step placement and legacy "modifiers". Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is the whole content of a ".3dm" document), a spare byte,
// then the text.
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../FuzzObjectTextSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NodeModifier.h"

namespace
{
const char* const classNames[] = { "ColorizeNodeModifier",
                                   "ColorizeFunctionNodeModifier",
                                   "ColorizeLayerNodeModifier",
                                   "OpacityNodeModifier",
                                   "ExposureNodeModifier",
                                   "PointAttributesNodeModifier",
                                   "ScaleNodeModifier",
                                   "ScaleFunctionNodeModifier",
                                   "RotateNodeModifier",
                                   "RotateFunctionNodeModifier",
                                   "UVMappingNodeModifier",
                                   "UVCameraMappingNodeModifier",
                                   "UVTransformNodeModifier",
                                   "SpherifyNodeModifier",
                                   "BoxifyNodeModifier",
                                   "SetPositionNodeModifier",
                                   "QuantizeNodeModifier",
                                   "Transform3dNodeModifier",
                                   "ReferentialNodeModifier(ReferentialModifier)",
                                   "ReferentialNodeModifier(SpherifyReferentialModifier)",
                                   "ReferentialNodeModifier(PositiveReal)",
                                   "ComputeNodeModifier",
                                   "GroupNodeModifier",
                                   "ReferenceNodeModifier",
                                   "InvertNormalsNodeModifier",
                                   "InstantiateNodeModifier",
                                   "DisplaceNodeModifier",
                                   "PositionNoiseNodeModifier",
                                   "DemultiplyNodeModifier",
                                   "TransformTrianglesNodeModifier",
                                   "CentralSymmetryNodeModifier",
                                   "MirrorNodeModifier",
                                   "RepeatNodeModifier" };

const juce::File& getFolder()
{
    static const juce::File folder = fuzzObjectTextSupport::makeScratchFolder ("vimor-fuzz-modifiers");
    return folder;
}

void exercise (vimor::NodeModifier& modifier)
{
    for (int i = 0; i < modifier.getNumVariables(); ++i)
        if (auto* variable = modifier.getVariable (i))
            (void) variable->toString();
    qel::SuccessStatus status;
    (void) modifier.checkValidity (status);

    // The layer-reading kinds ask their layer for a texture, which needs GL.
    if (qel::dynamicCast<vimor::LayerBasedVertexNodeModifier> (&modifier) == nullptr)
    {
        vimor::DummyGraphicsRenderer renderer;
        vimor::OwnedBufferArrayGeometry empty;
        (void) modifier.apply (renderer, empty, nullptr);
    }
    fuzzObjectTextSupport::copyThroughState (modifier);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();

    fuzzObjectTextSupport::withObjectOrDocumentOfInput<vimor::NodeModifier> (data, size, classNames, getFolder(), "fuzz.3dm", "NodeModifier", exercise);
    return 0;
}
