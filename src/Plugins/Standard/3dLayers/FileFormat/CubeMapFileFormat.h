// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <array>
#include <memory>

namespace graphics
{
class GraphicsContext;
class PixelCubeMapBuffer;
} // namespace graphics

namespace vimor
{
/** The six face pictures of a cube map, in cube-face order (+X, −X, +Y, −Y, +Z, −Z). */
class CubeMapColor2dBuffers : public qel::Object
{
    /** Declares positiveXFace … negativeZFace. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CubeMapColor2dBuffers, qel::Object);
    /** No faces. */
    CubeMapColor2dBuffers();
    ~CubeMapColor2dBuffers() override;

    /** The pointer of face index (0 to 5, clamped). */
    qel::OwnedPointer<graphics::Color2dBuffer>& getFacePointer (int index) noexcept;
    /** The six faces in cube-face order; null where a face is missing. */
    std::array<graphics::Color2dBuffer*, 6> getFaces() const noexcept;
    /** The faces in the order a cube map is made from: cube-face order, except that faces stored
        bottom row first put +Y and −Y in each other's place. A cube map of such faces is read with
        y flipped (its bottomToTop), which turns every side face upright and looks up into the −Y
        slot: the +Y picture must be there. */
    std::array<graphics::Color2dBuffer*, 6> getCubeMapFaces() const noexcept;
    /** The faces uploaded as one cube map of context, named name; null while a face is missing or
        when the context cannot make it. */
    std::shared_ptr<graphics::PixelCubeMapBuffer> uploadCubeMap (graphics::GraphicsContext& context, const juce::String& name, bool mipmaps) const;
    /** Gives an uploaded cube map back to context (when there is one) and forgets it. */
    static void releaseCubeMap (graphics::GraphicsContext* context, std::shared_ptr<graphics::PixelCubeMapBuffer>& cubeMap);

    qel::OwnedPointer<graphics::Color2dBuffer> positiveXFace { nullptr }, negativeXFace { nullptr }, positiveYFace { nullptr }, negativeYFace { nullptr },
        positiveZFace { nullptr }, negativeZFace { nullptr };
};

/**
    Reads a ".cubemap" directory holding six face pictures into a CubeMapColor2dBuffers. A face is
    recognised by its name: "pos" or "neg", then "x.", "y." or "z." (posx.jpg, sky_negy.png).
    Each face is decoded by the image readers; the first face that cannot be read stops the load
    with "Could not load face number " + its number (1 to 6).
*/
class CubeMapFileFormat : public FileFormat
{
    QEL_OBJECT (CubeMapFileFormat, FileFormat)

public:
    /** "Cube Map Directory". */
    juce::String getFormatName() const override;
    /** "cubemap". */
    const char* const* getFileExtensions() const override;
    /** Whether the file is a directory whose six faces all exist. */
    bool canLoad (FileLoadContext& context) const override;
    /** The six faces, or null after reporting " is not a directory" or the first face that could
        not be loaded. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;

    /** The face files of directory by the naming rule; empty files where no name matched. */
    static std::array<juce::File, 6> findFaceFiles (const juce::File& directory);
};

} // namespace vimor
