// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a 3D renderer, a surface component, a lit
// fragment shader, a fragment modifier or a colorizer, legacy inputs included, without GL. The
// object is saved and loaded into a fresh object of its class, the colorizers' presets are run
// through and the renderers' older input names looked up. Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is a whole object text, class included), a preset byte, then
// the text. Classes not registered (components still to come) are skipped.
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../FuzzObjectTextSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"

namespace
{
const char* const classNames[] = { "PBRSurfaceNodeRenderer",
                                   "SurfaceNodeRenderer",
                                   "NewGenericPBRSurfaceFragmentColorShader",
                                   "GenericPBRSurfaceFragmentColorShader",
                                   "DiffuseTextureFragmentColorShader",
                                   "VertexMaskDiscardFragmentModifier",
                                   "VertexMaskAlphaFragmentModifier",
                                   "LayerColorizer",
                                   "GradientColorizer",
                                   "DiffuseSurfaceComponent",
                                   "AlphaSurfaceComponent",
                                   "SpecularSurfaceComponent",
                                   "NormalBumpSurfaceComponent",
                                   "HeightBumpSurfaceComponent",
                                   "EnvironmentSurfaceComponent",
                                   "VertexInfoColorSurfaceComponent",
                                   "CheckerBoard3dSurfaceComponent" };

const char* const legacyInputs[] = { "albedoTexture", "metallicTexture", "roughnessTexture", "normalTexture", "emissiveTexture", "occlusionTexture" };

void ensureClasses()
{
    static const bool done = [] {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
        return true;
    }();
    (void) done;
}

void exercise (qel::Object& object, std::uint8_t preset)
{
    if (auto* layer = dynamic_cast<vimor::LayerColorizer*> (&object))
        for (int i = 0; i < 3; ++i)
            layer->mappingMode.setValue ((preset + i) % 6);
    if (auto* gradient = dynamic_cast<vimor::GradientColorizer*> (&object))
        for (int i = 0; i < 3; ++i)
            gradient->shape.setValue ((preset + i) % 7);
    for (const char* name : legacyInputs)
        (void) object.getVariableByName (name);

    fuzzObjectTextSupport::copyThroughState (object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    ensureClasses();

    fuzzObjectTextSupport::withObjectOfInput (data, size, classNames, [&] (qel::Object& object) { exercise (object, data[1]); });
    return 0;
}
