// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/ReferencedCubeMapLayerGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/ColorLutFile.h"

namespace vimor
{
namespace
{
// Shows a cube-map file as a flat layer: the loaded faces go to the GPU as one cube map, map
// samples it, and the unwrapper in unwrapMode reads map and is handed out as the layer's texture.
// preload and onContentChanged drive the upload, unload and the destructor the release.
// setUpUnwrapper binds the unwrapper to map, called on the rendering thread from childChanged or
// else from getExternalTexture. The resolution depends on both the face width and the unwrapper,
// so the upload and the set-up each work it out.
constexpr double defaultFaceGamma = 2.2;
}

void ReferencedCubeMapLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ReferencedCubeMapLayerGenerator::referenceFace, "CubeFace", "referenceFace", { { "default", "\"negativeZ\"" }, { "advanced", "True" } });
    c.variable (&ReferencedCubeMapLayerGenerator::unwrapMode, "OwnedPointer(CubeMapUnwrapper)", "unwrapMode", { { "default", "=> 'EquirectangularCubeMapUnwrapper void" } });
    c.variable (&ReferencedCubeMapLayerGenerator::gammaValue, "Option(GammaValue)", "gammaValue", { { "default", "{value = 2.2}" } });
    c.variable (&ReferencedCubeMapLayerGenerator::file, "FileReference(CubeMapColor2dBuffers)", "file");
}

ReferencedCubeMapLayerGenerator::ReferencedCubeMapLayerGenerator()
{
    qel::parentDeclaredMembers (*this);
    // map is not among the declared variables, so it is given its parent by hand.
    map.setParent (this);
    if (auto* value = gammaValue.get())
        value->setValue (defaultFaceGamma, true);
}

ReferencedCubeMapLayerGenerator::~ReferencedCubeMapLayerGenerator()
{
    // Members are destroyed in reverse order of declaration, so map goes before unwrapMode.
    // Without this the unwrapper would outlive the map it points to.
    if (auto* unwrapper = getUnwrapper())
        unwrapper->cubeMap.set (nullptr, false);
    releaseCubeMap();
}

Texture* ReferencedCubeMapLayerGenerator::getExternalTexture()
{
    const double gamma = gammaValue.get() != nullptr ? gammaValue.get()->getValue() : defaultFaceGamma;
    // Written only on a difference, so repeated calls with the same gamma do not count as changes
    // of the map.
    if (map.gamma.getValue() != gamma)
        map.gamma.setValue (gamma, true);
    // A generator made on the rendering side without a change of unwrapMode is set up on first use.
    if (auto* unwrapper = getUnwrapper(); unwrapper != nullptr && unwrapper->cubeMap.getStoredTarget() != &map && isRenderingServiceThread())
        setUpUnwrapper();
    return getUnwrapper();
}

const graphics::GammaValue* ReferencedCubeMapLayerGenerator::getGammaValue() const
{
    return gammaValue.get();
}

// Adding the unwrapper's count makes an edit of the unwrapper move the version even while the file
// stays the same.
std::int64_t ReferencedCubeMapLayerGenerator::computeContentVersion()
{
    auto* unwrapper = getUnwrapper();
    return (unwrapper != nullptr ? (std::int64_t) unwrapper->getNumChanges() : 1664) + FileLoaderElement::computeContentVersion();
}

void ReferencedCubeMapLayerGenerator::updateResolution()
{
    auto* content = getContent();
    auto* unwrapper = getUnwrapper();
    if (content == nullptr || unwrapper == nullptr || content->positiveXFace.get() == nullptr)
        return;
    const auto size = unwrapper->computeResolution (content->positiveXFace.get()->getWidth());
    setExternalResolution (size.x, size.y);
}

void ReferencedCubeMapLayerGenerator::uploadCubeMap()
{
    auto* content = getContent();
    if (content == nullptr)
        return;
    // Done before the early returns below, so the resolution is right even when the cube map is
    // already there or no graphics context exists yet.
    if (getUnwrapper() != nullptr)
        updateResolution();
    // A map that already has a buffer is left alone; a new upload needs releaseCubeMap first, as
    // in onContentChanged.
    if (map.sampler.pixelBuffer.get() != nullptr)
        return;
    auto* context = getGraphicsContext();
    if (context == nullptr)
        return;
    cubeMap = content->uploadCubeMap (*context, file.getFileName(), false);
    if (cubeMap != nullptr)
        map.setPixelBuffer (cubeMap.get());
}

void ReferencedCubeMapLayerGenerator::releaseCubeMap()
{
    CubeMapColor2dBuffers::releaseCubeMap (getGraphicsContext(), cubeMap);
    // Clearing the sampler also lets the next uploadCubeMap get past its check for an existing
    // buffer.
    if (map.sampler.pixelBuffer.get() != nullptr)
        map.setPixelBuffer (nullptr);
}

void ReferencedCubeMapLayerGenerator::onContentChanged()
{
    // Before preload there is nothing to replace: preload does the first upload itself.
    if (! isPreloaded())
        return;
    releaseCubeMap();
    uploadCubeMap();
}

bool ReferencedCubeMapLayerGenerator::preload()
{
    FileLoaderElement::preload();
    uploadCubeMap();
    return true;
}

void ReferencedCubeMapLayerGenerator::unload()
{
    FileLoaderElement::unload();
    releaseCubeMap();
}

void ReferencedCubeMapLayerGenerator::setUpUnwrapper()
{
    auto* unwrapper = getUnwrapper();
    if (unwrapper == nullptr)
        return;
    // Both writes are guarded by a comparison, so a second run on a bound unwrapper writes nothing
    // and cannot keep triggering childChanged.
    if (unwrapper->referenceFace.getValue() != referenceFace.getValue())
        unwrapper->referenceFace.setValue (referenceFace.getValue());
    if (unwrapper->cubeMap.getStoredTarget() != &map)
        unwrapper->cubeMap.set (&map, true);
    if (getContent() != nullptr)
        updateResolution();
}

// Switching gammaValue off writes 2.2 into the value it keeps, because getExternalTexture reads
// that value without asking whether the option is on.
void ReferencedCubeMapLayerGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if ((child == &unwrapMode || child == &referenceFace) && isRenderingServiceThread())
        setUpUnwrapper();
    else if (child == &gammaValue && origin == &gammaValue.enabled && ! gammaValue.isEnabled() && gammaValue.get() != nullptr)
        gammaValue.get()->setValue (defaultFaceGamma, true);
    FileLoaderElement::childChanged (child, origin);
}

//==============================================================================
juce::String CubeMapFileToReferencedCubeMapLayerGenerator::toString() const
{
    return "Unwrap as layer";
}

bool CubeMapFileToReferencedCubeMapLayerGenerator::canConvertTyped (const CubeMapFile&) const
{
    return true;
}

// Returns false with target untouched when the class is not found or does not create a generator
// of this type.
bool CubeMapFileToReferencedCubeMapLayerGenerator::convertTyped (qel::ExecutionContext&, const CubeMapFile& source, qel::ObjectOwnedPointer& target) const
{
    auto* cls = qel::classOf<ReferencedCubeMapLayerGenerator>();
    auto* generator = cls != nullptr ? dynamic_cast<ReferencedCubeMapLayerGenerator*> (cls->createObject (nullptr)) : nullptr;
    if (generator == nullptr)
        return false;
    generator->file.setFile (const_cast<CubeMapFile*> (&source));
    target.set (generator, true);
    return true;
}

} // namespace vimor
