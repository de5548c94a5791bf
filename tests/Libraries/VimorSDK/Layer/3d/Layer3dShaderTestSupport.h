// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Programs generated from the SDK's shader sources (graphics, functions, geometry, renderer, layer,
// 2D and 3D layer files) with a probe struct of the test, for the reference compiler and for Mesa.
#pragma once

#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/LayerShaderSources.h"

#include <string>

namespace layer3dshadertest
{
/**
    A case of the SDK's sources plus "Probe.kglsl", which includes the files named (after
    "Common.kglsl"), declares the definitions and then the struct Probe. The signature binds the
    probe; globals are the renderer's.
*/
inline generationTestSupport::ProgramCase makeCase (std::initializer_list<const char*> includes, const std::string& definitions,
                                                    const std::string& signature, kglsl::ShaderStage stage)
{
    generationTestSupport::ProgramCase c;
    auto add = [&c] (const auto* sources, int count) {
        for (int i = 0; i < count; ++i)
            c.files.emplace_back (sources[i].name, sources[i].text);
    };
    add (vimor::graphicsShaderSources, vimor::numGraphicsShaderSources);
    add (vimor::functionShaderSources, vimor::numFunctionShaderSources);
    add (vimor::geometryShaderSources, vimor::numGeometryShaderSources);
    add (vimor::rendererShaderSources, vimor::numRendererShaderSources);
    add (vimor::layerShaderSources, vimor::numLayerShaderSources);
    add (vimor::layer2dShaderSources, vimor::numLayer2dShaderSources);
    add (vimor::layer3dShaderSources, vimor::numLayer3dShaderSources);

    std::string probe = "#include \"Common.kglsl\"\n";
    for (const char* include : includes)
        probe += std::string ("#include \"") + include + "\"\n";
    c.files.emplace_back ("Probe.kglsl", probe + definitions);
    c.signature = signature;
    c.stage = stage;
    c.globals = "GraphicsRendererGlobals";
    c.fold = true;
    return c;
}
} // namespace layer3dshadertest
