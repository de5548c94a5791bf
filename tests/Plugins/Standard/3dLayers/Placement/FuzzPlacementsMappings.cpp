// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported as a 3D placement or mapping, without GL. The
// placement's matrix is computed, setMatrix and setPosition are run with it, and the object is
// saved and loaded into a fresh object of its class. Nothing crashes or recurses.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is a whole object text, class included), a spare byte, then
// the text. Classes not registered (components still to come) are skipped.
#include "../../2dLayers/_2dLayersTestSupport.h"
#include "../../Tool/ToolTestSupport.h"
#include "../FuzzObjectTextSupport.h"
#include "../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace
{
const char* const classNames[] = { "PreMatrixDecorator3dPlacement",
                                   "Position3dPlacement",
                                   "Rail3dPlacement",
                                   "PositionOrientationState",
                                   "FreePositionOrientation3dPlacement",
                                   "PositionQuaternion3dPlacement",
                                   "Matrix3dPlacement",
                                   "RelativeToCamera3dPlacement",
                                   "Mirror3dPlacement",
                                   "Cylindrical3dMapping",
                                   "Spherical3dMapping" };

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

void exercise (qel::Object& object)
{
    if (auto* placement = dynamic_cast<vimor::Placement3d*> (&object))
    {
        const glm::mat4 m = placement->getMatrix();
        placement->setMatrix (m);
        placement->setPosition (glm::vec3 (m[3]));
        (void) placement->getMatrix();
        (void) placement->isMirroring();
    }

    fuzzObjectTextSupport::copyThroughState (object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    ensureClasses();

    fuzzObjectTextSupport::withObjectOfInput (data, size, classNames, [] (qel::Object& object) { exercise (object); });
    return 0;
}
