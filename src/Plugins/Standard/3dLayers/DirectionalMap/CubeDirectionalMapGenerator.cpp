// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/CubeDirectionalMapGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

namespace vimor
{
namespace
{
// Turns the faces of a cube-map file into a GPU cube map and hands it out as a directional map.
// Preloading or a content change leads to uploadCubeMap, and unloading or destruction to
// releaseCubeMap. Whether the sampler has a pixel buffer is the shared state: it decides if a map
// is handed out and if an upload may start.
constexpr double defaultFaceGamma = 2.2;
}

void CubeDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CubeDirectionalMapGenerator::file, "FileReference(CubeMapColor2dBuffers)", "file");
    c.variable (&CubeDirectionalMapGenerator::enableMipMapping, "Boolean", "enableMipMapping", { { "default", "True" } });
    c.variable (&CubeDirectionalMapGenerator::gammaValue, "Option(GammaValue)", "gammaValue", { { "default", "{value = 2.2}" } });
}

CubeDirectionalMapGenerator::CubeDirectionalMapGenerator()
{
    qel::parentDeclaredMembers (*this);
    if (auto* value = gammaValue.get())
        value->setValue (defaultFaceGamma);
    // map is not a declared variable, so it needs its parent set separately.
    map.setParent (this);
}

CubeDirectionalMapGenerator::~CubeDirectionalMapGenerator()
{
    releaseCubeMap();
}

qel::Object* CubeDirectionalMapGenerator::getDirectionalMap()
{
    if (map.sampler.pixelBuffer.get() == nullptr)
        return nullptr;
    const double gamma = gammaValue.get() != nullptr ? gammaValue.get()->getValue() : defaultFaceGamma;
    if (map.gamma.getValue() != gamma)
        map.gamma.setValue (gamma, true);
    // Set on each call, so a changed orientation shows the next time the map is asked for.
    map.rotationMatrix.setMatrix (glm::mat3 (orientation.getRotationMatrix()));
    return &map;
}

void CubeDirectionalMapGenerator::uploadCubeMap()
{
    auto* content = getContent();
    // An existing buffer blocks a second upload, so a rebuild has to release first, as
    // onContentChanged does.
    if (content == nullptr || map.sampler.pixelBuffer.get() != nullptr)
        return;
    auto* context = getGraphicsContext();
    if (context == nullptr)
        return;
    cubeMap = content->uploadCubeMap (*context, file.getFileName(), enableMipMapping.getValue());
    if (cubeMap != nullptr)
        map.setPixelBuffer (cubeMap.get());
}

void CubeDirectionalMapGenerator::releaseCubeMap()
{
    CubeMapColor2dBuffers::releaseCubeMap (getGraphicsContext(), cubeMap);
    // Without this the sampler would keep its buffer, and uploadCubeMap would return early.
    map.setPixelBuffer (nullptr);
}

void CubeDirectionalMapGenerator::onContentChanged()
{
    // Before preload there is nothing to rebuild, as preload uploads the content itself.
    if (! isPreloaded())
        return;
    releaseCubeMap();
    uploadCubeMap();
}

bool CubeDirectionalMapGenerator::preload()
{
    if (! FileLoaderElement::preload())
        return false;
    uploadCubeMap();
    return true;
}

void CubeDirectionalMapGenerator::unload()
{
    FileLoaderElement::unload();
    releaseCubeMap();
}

void CubeDirectionalMapGenerator::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &enableMipMapping)
    {
        // The existing cube map is switched in place. Without one, the next upload reads the
        // setting.
        if (cubeMap != nullptr)
            cubeMap->setMipmaps (enableMipMapping.getValue());
    }
    else if (child == &gammaValue && origin == &gammaValue.enabled && ! gammaValue.isEnabled() && gammaValue.get() != nullptr)
    {
        // getDirectionalMap reads this value even when the option is off, so switching it off has
        // to restore 2.2 here.
        gammaValue.get()->setValue (defaultFaceGamma, true);
    }
    FileLoaderElement::childChanged (child, origin);
}

} // namespace vimor
