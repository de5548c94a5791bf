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

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    if (auto state = qel::saveObjectToState (object, false))
        if (auto* copy = object.getClass()->createObject (nullptr))
        {
            copy->addReference();
            (void) qel::loadObjectFromState (*copy, context, state, qel::importDiscardsOutdated);
            copy->releaseReference();
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    ensureClasses();

    auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 2), (int) size - 2);
    if ((data[0] & 1) != 0)
    {
        const auto* className = classNames[(data[0] >> 1) % (sizeof (classNames) / sizeof (classNames[0]))];
        if (qel::findClassByName (className) == nullptr)
            return 0;
        text = "'" + juce::String (className) + " " + text;
    }
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    if (auto state = qel::State::parse (context, text, "fuzz"))
        if (auto* object = qel::createObjectFromState (context, state, qel::importDiscardsOutdated, nullptr))
        {
            object->addReference();
            exercise (*object, data[1]);
            object->releaseReference();
        }
    return 0;
}
