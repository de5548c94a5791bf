// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a cube-map unwrapper, a spherical or
// stereoscopic camera or a stereoscopic merger, without GL. The object's matrices, shapes, face
// needs, eye projections and labels are asked for, then it is saved and loaded into a fresh
// object of its class. Nothing crashes, and loaded sizes stay within their bounds.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is a whole object text, class included), a size byte, then
// the text.
#include "../FuzzObjectTextSupport.h"
#include "MappingCamerasTestSupport.h"

#include "Plugins/Standard/3dLayers/Mapping/SphericalCamera.h"
#include "Plugins/Standard/3dLayers/Mapping/StereoscopicCamera.h"

#include <cstdlib>

namespace
{
const char* const classNames[] = { "SingleFaceCubeMapUnwrapper",
                                   "CrossHorizontalCubeMapUnwrapper",
                                   "HorizontalSplitCubeMapUnwrapper",
                                   "DomeMasterCubeMapUnwrapper",
                                   "EquirectangularCubeMapUnwrapper",
                                   "SphericalCamera",
                                   "AnaglyphStereoscopicMerger",
                                   "LeftAndRightStereoscopicMerger",
                                   "StereoscopicCamera" };

void exerciseUnwrapper (vimor::CubeMapUnwrapper& unwrapper, int faceSize)
{
    qel::Rational ratio;
    unwrapper.getAspectRatio (ratio);
    (void) unwrapper.computeResolution (faceSize);
    for (int face = 0; face < 6; ++face)
        (void) unwrapper.isFaceNeeded ((graphics::CubeFace::Value) face);
}

void exercise (qel::Object& object, std::uint8_t sizeByte)
{
    const int size = 1 + sizeByte * 16;
    if (auto* unwrapper = dynamic_cast<vimor::CubeMapUnwrapper*> (&object))
        exerciseUnwrapper (*unwrapper, size);
    if (auto* merger = dynamic_cast<vimor::StereoscopicMerger*> (&object))
        (void) merger->getEyeSize ({ size, size / 2 + 1 });
    if (auto* camera = dynamic_cast<vimor::SphericalCamera*> (&object))
    {
        const auto resolution = camera->cubeMapResolution.getValue();
        if (resolution < 32 || resolution > 4096)
            std::abort();
        (void) camera->getWorldMatrix();
        (void) camera->getProjectionMatrixForAspect ((float) size / 7.0f);
        qel::Rational ratio;
        (void) camera->getFrustumInfo (ratio);
        (void) camera->getDefaultLabel();
        (void) camera->computeContentVersion();
        if (auto* unwrapper = camera->getUnwrapper())
            exerciseUnwrapper (*unwrapper, resolution);
        camera->referenceFace.setValue (sizeByte % 6);
    }
    if (auto* camera = dynamic_cast<vimor::StereoscopicCamera*> (&object))
    {
        const auto distance = camera->eyeDistance.getValue();
        if (! (distance >= 10.0 && distance <= 1000.0))
            std::abort();
        const auto eye = camera->getEyeResolution ({ size, size / 3 + 1 });
        camera->computeEyeProjections (eye.y > 0 ? (float) eye.x / (float) eye.y : 1.0f);
        (void) camera->getProjectionMatrix();
        (void) camera->getDefaultLabel();
    }

    fuzzObjectTextSupport::copyThroughState (object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    mappingCamerasTestSupport::ensureMappingCameraClasses();

    fuzzObjectTextSupport::withObjectOfInput (data, size, classNames, [&] (qel::Object& object) { exercise (object, data[1]); });
    return 0;
}
