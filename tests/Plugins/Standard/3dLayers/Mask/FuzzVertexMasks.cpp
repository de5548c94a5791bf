// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a vertex mask, without GL. The mask is
// prepared against an empty geometry, labelled, saved and loaded into a fresh object of its class;
// a group's members and a reference's target are walked the same way. Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the mask class numbered by
// the remaining bits; otherwise the text is the whole content of a ".3dmk" document), then the text.
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../FuzzObjectTextSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Mask/GroupVertexMasks.h"

namespace
{
const char* const classNames[] = { "LinearVertexMask", "SphereVertexMask", "CylinderVertexMask", "BoxVertexMask", "DepthVertexMask",
                                   "NormalVertexMask", "FresnelVertexMask", "TextureCoordinateVertexMask", "AgeVertexMask", "VelocityVertexMask",
                                   "NoiseVertexMask", "RandomVertexMask", "ColorVertexMask", "FunctionVertexMask", "LayerVertexMask",
                                   "GroupVertexMask", "GroupSelectorVertexMask", "ReferenceVertexMask" };

const juce::File& getFolder()
{
    static const juce::File folder = fuzzObjectTextSupport::makeScratchFolder ("vimor-fuzz-masks");
    return folder;
}

void exercise (vimor::VertexMask& mask, int depth)
{
    if (depth > 32)
        return;
    vimor::OwnedBufferArrayGeometry empty;
    (void) mask.prepare (&empty);
    (void) mask.getDefaultLabel();
    fuzzObjectTextSupport::copyThroughState (mask);
    if (auto* group = dynamic_cast<vimor::GroupVertexMask*> (&mask))
        for (int i = 0; i < group->masks.size(); ++i)
            if (auto* member = group->masks.get (i))
                exercise (*member, depth + 1);
    if (auto* reference = dynamic_cast<vimor::ReferenceVertexMask*> (&mask))
        if (auto* target = reference->targetMask.get(); target != nullptr && target != &mask)
            exercise (*target, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);
    if ((data[0] & 1) != 0)
    {
        const auto* className = classNames[(data[0] >> 1) % (sizeof (classNames) / sizeof (classNames[0]))];
        fuzzObjectTextSupport::withObjectOfText (text, className, [] (qel::Object& object) {
            if (auto* mask = dynamic_cast<vimor::VertexMask*> (&object))
                exercise (*mask, 0);
        });
        return 0;
    }

    const auto file = getFolder().getChildFile ("fuzz.3dmk");
    file.replaceWithText (text);
    vimor::Document document (file, qel::findClassByName ("VertexMask"));
    document.open ({});
    if (auto* mask = dynamic_cast<vimor::VertexMask*> (document.content.get()))
        exercise (*mask, 0);
    document.content.set (nullptr, false);
    return 0;
}
