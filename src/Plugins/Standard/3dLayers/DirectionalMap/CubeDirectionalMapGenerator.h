// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"

#include <memory>

namespace vimor
{
/**
    The directional map of a cube-map file: the six faces of a ".cubemap" directory of the data
    root, uploaded as one GPU cube map at preload and again whenever the file's content changes,
    read through a cube sampler and turned by orientation.

    @code
    // "=> 'CubeDirectionalMapGenerator {file = {path = \"Sky/sky.cubemap\"}}"
    if (auto* map = generator.getDirectionalMap())
        shader.map.set (map, true);
    @endcode

    Validity: "No selected file"; once activated "Could not find file " + path, or the data file's
    own error or warning (a face missing: "Could not load face number " + its number).
*/
class CubeDirectionalMapGenerator : public FileLoaderElement<DirectionalMapGenerator, CubeMapColor2dBuffers>
{
    /** Declares file, enableMipMapping ("True") and gammaValue ("{value = 2.2}", off). */
    VIMOR_OBJECT_DECLARING_VARIABLES (CubeDirectionalMapGenerator, DirectionalMapGenerator);
    /** No content, no cube map. */
    CubeDirectionalMapGenerator();
    /** Releases the cube map. */
    ~CubeDirectionalMapGenerator() override;

    /** The map, its gamma the value of gammaValue (on or off) and its rotation orientation's;
        null while no cube map exists. */
    qel::Object* getDirectionalMap() override;
    /** Once preloaded, the cube map is built again from the new content. */
    void onContentChanged() override;
    /** The file loader's preload, then the cube map from the content. */
    bool preload() override;
    /** The file loader's unload, then the cube map is released. */
    void unload() override;
    /** enableMipMapping switches the existing cube map's mip levels; gammaValue switched off
        goes back to 2.2; then the file loader's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The GPU cube map, or null. */
    graphics::PixelCubeMapBuffer* getCubeMap() const noexcept { return cubeMap.get(); }
    /** The map handed out. */
    SamplerCubeDirectionalMap& getMap() noexcept { return map; }

    /** Whether the cube map has mip levels. */
    qel::Boolean enableMipMapping { true };
    /** The gamma the faces were encoded with, when on; 2.2 otherwise. */
    qel::Option<graphics::GammaValue> gammaValue;

private:
    void uploadCubeMap();
    void releaseCubeMap();

    SamplerCubeDirectionalMap map;
    std::shared_ptr<graphics::PixelCubeMapBuffer> cubeMap;
};

} // namespace vimor
