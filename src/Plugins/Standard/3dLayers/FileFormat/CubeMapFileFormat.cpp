// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/CubeMapFileFormat.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/DataFile.h"

#include <algorithm>
#include <utility>
#include <memory>

namespace vimor
{
// Loads a directory of six pictures as a cube map and moves the result to the graphics context.
// The file format finds the face files, decodes each one and hands them over to a buffer object
// that owns all six. That object later uploads them as one cube map, or releases such a cube map
// again. Faces are addressed by index throughout, in the order +X, -X, +Y, -Y, +Z, -Z, so every
// list must keep it.
void CubeMapColor2dBuffers::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CubeMapColor2dBuffers::positiveXFace, "OwnedPointer(Color2dBuffer)", "positiveXFace");
    c.variable (&CubeMapColor2dBuffers::negativeXFace, "OwnedPointer(Color2dBuffer)", "negativeXFace");
    c.variable (&CubeMapColor2dBuffers::positiveYFace, "OwnedPointer(Color2dBuffer)", "positiveYFace");
    c.variable (&CubeMapColor2dBuffers::negativeYFace, "OwnedPointer(Color2dBuffer)", "negativeYFace");
    c.variable (&CubeMapColor2dBuffers::positiveZFace, "OwnedPointer(Color2dBuffer)", "positiveZFace");
    c.variable (&CubeMapColor2dBuffers::negativeZFace, "OwnedPointer(Color2dBuffer)", "negativeZFace");
}

CubeMapColor2dBuffers::CubeMapColor2dBuffers()
{
    // Going through getFacePointer parents the faces in the same order as every other access by
    // index.
    for (int i = 0; i < 6; ++i)
        getFacePointer (i).setParent (this);
}

CubeMapColor2dBuffers::~CubeMapColor2dBuffers()
{
    for (int i = 0; i < 6; ++i)
        getFacePointer (i).set (nullptr, false);
}

// An index out of range is clamped, not rejected: -1 gives the +X face and 9 gives the -Z face.
qel::OwnedPointer<graphics::Color2dBuffer>& CubeMapColor2dBuffers::getFacePointer (int index) noexcept
{
    qel::OwnedPointer<graphics::Color2dBuffer>* faces[] = { &positiveXFace, &negativeXFace, &positiveYFace, &negativeYFace, &positiveZFace, &negativeZFace };
    return *faces[std::clamp (index, 0, 5)];
}

// The pointers are borrowed: this object keeps ownership, and a face that was never set shows up
// as null.
std::array<graphics::Color2dBuffer*, 6> CubeMapColor2dBuffers::getFaces() const noexcept
{
    return { positiveXFace.get(), negativeXFace.get(), positiveYFace.get(), negativeYFace.get(), positiveZFace.get(), negativeZFace.get() };
}

// Works on a copy of the pointers, so the stored faces keep their places. When the rows run bottom
// to top, entries 2 and 3 (+Y and -Y) trade places. The first face decides for all six, and if it
// is missing nothing is swapped.
std::array<graphics::Color2dBuffer*, 6> CubeMapColor2dBuffers::getCubeMapFaces() const noexcept
{
    auto faces = getFaces();
    if (faces[0] != nullptr && faces[0]->getPixelFormat().hasFlag (graphics::PixelFormat::bottomToTop))
        std::swap (faces[2], faces[3]);
    return faces;
}

// All six faces must be present; a single missing one gives null before the context is asked for
// anything. The context may also answer null, which is why the name is set only after a check.
std::shared_ptr<graphics::PixelCubeMapBuffer> CubeMapColor2dBuffers::uploadCubeMap (graphics::GraphicsContext& context, const juce::String& name, bool mipmaps) const
{
    const auto faces = getCubeMapFaces();
    for (auto* face : faces)
        if (face == nullptr)
            return nullptr;
    auto cubeMap = context.createColorPixelCubeMapBuffer (faces, mipmaps);
    if (cubeMap != nullptr)
        cubeMap->setName (name);
    return cubeMap;
}

// Clears the caller's own pointer, so a second call with the same variable does nothing. Without a
// context only this reference is dropped.
void CubeMapColor2dBuffers::releaseCubeMap (graphics::GraphicsContext* context, std::shared_ptr<graphics::PixelCubeMapBuffer>& cubeMap)
{
    if (cubeMap == nullptr)
        return;
    if (context != nullptr)
        context->releasePixelCubeMapBuffer (*cubeMap);
    cubeMap.reset();
}

//==============================================================================
juce::String CubeMapFileFormat::getFormatName() const
{
    return "Cube Map Directory";
}

const char* const* CubeMapFileFormat::getFileExtensions() const
{
    // Static because the caller gets a bare pointer to the list, which must outlive the call. The
    // closing nullptr marks its end.
    static const char* const extensions[] = { "cubemap", nullptr };
    return extensions;
}

std::array<juce::File, 6> CubeMapFileFormat::findFaceFiles (const juce::File& directory)
{
    return CubeMapFile::findFaceFiles (directory);
}

// Checks only that the directory and its six files exist. No picture is decoded, so loading can
// still fail after a true answer.
bool CubeMapFileFormat::canLoad (FileLoadContext& context) const
{
    if (! context.nativeFile.isDirectory())
        return false;
    const auto faces = findFaceFiles (context.nativeFile);
    // A default-constructed File stands for a face that was not found.
    return std::all_of (faces.begin(), faces.end(), [] (const juce::File& f) { return f != juce::File() && f.existsAsFile(); });
}

qel::Object* CubeMapFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto& messages = context.getExecutionContext();
    // The cube-map file keeps the reason, which its status shows.
    auto* cubeMapFile = dynamic_cast<CubeMapFile*> (&context.file);
    // Reports the message, stores it on the cube-map file if there is one, and returns null, so
    // each failure below is a single return statement.
    const auto fail = [&] (const juce::String& message) -> qel::Object* {
        messages.error (message);
        if (cubeMapFile != nullptr)
            cubeMapFile->loadError = message;
        return nullptr;
    };
    if (! context.nativeFile.isDirectory())
        return fail (context.nativeFile.getFullPathName() + " is not a directory");
    const auto faceFiles = findFaceFiles (context.nativeFile);
    // Holding the faces in unique pointers means that a failure at a later face frees those
    // already decoded.
    std::array<std::unique_ptr<graphics::Color2dBuffer>, 6> faces;
    for (size_t i = 0; i < 6; ++i)
    {
        if (faceFiles[i] != juce::File() && faceFiles[i].existsAsFile())
        {
            DataFile picture (faceFiles[i]);
            qel::ObjectOwnedPointer decoded;
            // The target class has to be set before the conversion, as it tells the converter what
            // kind of object is wanted.
            decoded.setTargetClass (qel::classOf<graphics::Color2dBuffer>());
            if (qel::convertObject (picture, *qel::getExecutionContext(), decoded))
                faces[i].reset (dynamic_cast<graphics::Color2dBuffer*> (decoded.release()));
        }
        // A missing file and a picture that cannot be decoded both end here. The number shown
        // counts from 1, so index 2, the +Y face, is reported as face number 3.
        if (faces[i] == nullptr)
            return fail ("Could not load face number " + juce::String ((int) i + 1));
    }
    // An earlier error is wiped only now, once all six faces are in memory.
    if (cubeMapFile != nullptr)
        cubeMapFile->loadError.clear();
    // Created after the last point of failure, so no half-filled object is returned. Each face
    // moves from its unique pointer into the owned pointer of the same index.
    auto* content = new CubeMapColor2dBuffers();
    for (size_t i = 0; i < 6; ++i)
        content->getFacePointer ((int) i).set (faces[i].release(), true);
    return content;
}

} // namespace vimor
