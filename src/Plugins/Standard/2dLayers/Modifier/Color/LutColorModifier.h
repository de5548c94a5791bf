// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"

#include <glm/vec3.hpp>

#include <memory>

namespace vimor
{
/**
    Replaces a colour's red, green and blue by a 3D lookup table's colour at that point; alpha
    kept. The colour reaches the table as colour × inputScale + inputOffset: the table's input
    domain mapped onto [0, 1], then onto the texel centres, so that the first and last entries
    are read exactly at the domain's ends and an identity table is the identity.
*/
class LutColorModifier : public ColorModifier
{
    /** Declares lookUpTable, then inputScale and inputOffset (internal). */
    VIMOR_OBJECT_DECLARING_VARIABLES (LutColorModifier, ColorModifier);
    /** No table; the colour read as it is. */
    LutColorModifier();

    /** Sets inputScale and inputOffset for a table of size entries per axis whose first and last
        entries stand for the colours minimum and maximum. */
    void setTableMapping (int size, const glm::vec3& minimum, const glm::vec3& maximum);

    /** The table, any 3D texture. */
    qel::WeakPointer<Texture3d> lookUpTable;
    /** The texture coordinate of a colour: colour × inputScale + inputOffset. */
    graphics::Vector3d inputScale, inputOffset;
};

/**
    "Lookup Table": recolours the layer through the lookup table of a ".cube" or ".look" file of the
    data root. The file's table becomes a 3D texture at preload, and again whenever the file's
    content changes; its size is recorded as the ColorLutFile's resolution. Without a table on the
    GPU the layer goes through unchanged.

    Validity: "No selected file"; once activated "Could not find file " + path, or the data file's
    own error or warning.
*/
class ReferencedLutFileLayerModifier : public FileLoaderElement<ColorLayerModifier, graphics::Color3dBuffer>
{
    /** Declares file ("Standard Pack/LUT/Ambient/Default.cube"). */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedLutFileLayerModifier, ColorLayerModifier);
    /** No content, no table. */
    ReferencedLutFileLayerModifier();
    /** Releases the table. */
    ~ReferencedLutFileLayerModifier() override;

    /** The base's preload and the content; then the shader reads the table's texture node, filtered
        and clamped to its edges, and the table is built when there is content. False only when
        the base refuses. */
    bool preload() override;
    /** Releases the table, then the file loader's unload. */
    void unload() override;
    /** Once preloaded, the table is built again from the new content; the ColorLutFile's
        resolution becomes the content's size. */
    void onContentChanged() override;
    /** The input as it is without a table on the GPU; else the colour node. */
    Texture* modify (const LayerModifierInput& input) override;

    /** The table's texture node. */
    Sampler3dTexture& getTableTexture() noexcept { return tableTexture; }
    /** The table on the GPU, or null. */
    graphics::Pixel3dBuffer* getGpuTable() const noexcept { return gpuTable.get(); }

private:
    void buildGpuTable();
    void releaseGpuTable();

    Sampler3dTexture tableTexture;
    std::shared_ptr<graphics::Pixel3dBuffer> gpuTable;
};

/** Makes a lookup-table modifier of a lookup-table file. */
class FileToReferencedLutFileLayerModifier : public qel::ObjectConverter
{
    QEL_OBJECT (FileToReferencedLutFileLayerModifier, qel::ObjectConverter)

public:
    /** True. */
    bool canConvert (const qel::Object& source) const override;
    /** A new ReferencedLutFileLayerModifier in the target owned pointer, its file pointing at the
        source; false when the source is not a file or the target not an owned pointer. */
    bool convert (qel::ExecutionContext& context, const qel::Object& source, qel::Object& target) const override;
};

} // namespace vimor
