// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/Graphics/Texture/DirectionalMap.h"
#include "Libraries/VimorSDK/Layer/2d/ExternalResolutionLayerGenerator.h"
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"

#include <memory>

namespace vimor
{
/**
    "Cube Map File": the six faces of a ".cubemap" directory uploaded as one cube map and shown
    flat through unwrapMode (a panorama by default). The resolution is the face size through the
    unwrapper (six 1024-pixel faces unwrapped equirectangularly are 4096 × 2048).

    @code
    // "=> 'ReferencedCubeMapLayerGenerator {file = {path = \"Sky/sky.cubemap\"}}"
    auto* node = generator.getExternalTexture();   // the unwrapper reading the cube map
    @endcode

    Validity: "No selected file"; once activated "Could not find file " + path, or the data file's
    own error or warning. The unwrapper is set up on the rendering thread only.
*/
class ReferencedCubeMapLayerGenerator : public FileLoaderElement<ExternalResolutionLayerGenerator, CubeMapColor2dBuffers>
{
    /** Declares referenceFace, unwrapMode, gammaValue and file. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedCubeMapLayerGenerator, ExternalResolutionLayerGenerator);
    /** No content, no cube map; gammaValue 2.2. */
    ReferencedCubeMapLayerGenerator();
    /** Releases the cube map. */
    ~ReferencedCubeMapLayerGenerator() override;

    /** The unwrapper, the map's gamma set from gammaValue first; null without one. */
    Texture* getExternalTexture() override;
    /** The value of gammaValue. */
    const graphics::GammaValue* getGammaValue() const override;
    /** The unwrapper's change count (1664 without one) plus the element's version. */
    std::int64_t computeContentVersion() override;
    /** Once preloaded, the cube map is built again from the new content. */
    void onContentChanged() override;
    /** The file loader's preload, then the cube map; true. */
    bool preload() override;
    /** The file loader's unload, then the cube map is released. */
    void unload() override;
    /** On the rendering thread a new unwrapper or face sets the unwrapper up; gammaValue switched
        off goes back to 2.2; then the file loader's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The unwrapper, or null. */
    CubeMapUnwrapper* getUnwrapper() const { return dynamic_cast<CubeMapUnwrapper*> (unwrapMode.get()); }
    /** The map the unwrapper reads. */
    SamplerCubeDirectionalMap& getMap() noexcept { return map; }
    /** The GPU cube map, or null. */
    graphics::PixelCubeMapBuffer* getCubeMap() const noexcept { return cubeMap.get(); }

    /** The face the unwrapper is turned towards. */
    graphics::CubeFace referenceFace { graphics::CubeFace::negativeZ };
    /** How the cube map is laid flat. */
    qel::OwnedPointer<CubeMapUnwrapper> unwrapMode { nullptr };
    /** The gamma the faces were encoded with, when on; 2.2 otherwise. */
    qel::Option<graphics::GammaValue> gammaValue;

private:
    void uploadCubeMap();
    void releaseCubeMap();
    void updateResolution();
    void setUpUnwrapper();

    SamplerCubeDirectionalMap map;
    std::shared_ptr<graphics::PixelCubeMapBuffer> cubeMap;
};

/** "Unwrap as layer": a cube-map file becomes a ReferencedCubeMapLayerGenerator reading it. */
class CubeMapFileToReferencedCubeMapLayerGenerator : public qel::Converter<CubeMapFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (CubeMapFileToReferencedCubeMapLayerGenerator, qel::ObjectConverter)

public:
    /** "Unwrap as layer". */
    juce::String toString() const override;
    /** True. */
    bool canConvertTyped (const CubeMapFile& file) const override;
    /** A new generator whose file points at file, stored into target with notification. */
    bool convertTyped (qel::ExecutionContext& context, const CubeMapFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
