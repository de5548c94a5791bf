// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Mapping/CubeMapUnwrappers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <algorithm>
#include <numeric>

namespace vimor
{
// Describes how a cube map is laid out as a flat picture. Each layout class declares its shape in
// face units as ratioP and ratioQ, and the base class turns these into an aspect ratio and a pixel
// size; getRatio reads them on first use and keeps them for both. isFaceNeeded tells which faces a
// layout reads. The overrides pass referenceFace through getHeldCubeFace first, because
// getOppositeCubeFace just flips the lowest bit and gives a sensible answer only for a real face.
graphics::CubeFace::Value getOppositeCubeFace (graphics::CubeFace::Value face) noexcept
{
    // Faces come in pairs of one axis: +X -X, +Y -Y, +Z -Z.
    return (graphics::CubeFace::Value) ((int) face ^ 1);
}

graphics::CubeFace::Value getHeldCubeFace (const graphics::CubeFace& face) noexcept
{
    // The clamp works on the 64-bit value before the cast, so a huge integer ends at negativeZ and
    // a negative one at positiveX instead of being cut to some unrelated face.
    return (graphics::CubeFace::Value) std::clamp<std::int64_t> (face.getValue(), graphics::CubeFace::positiveX, graphics::CubeFace::negativeZ);
}

void CubeMapUnwrapper::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "True");
    declare3dLayersShaderSource (c, "Mapping/CubeMapUnwrapper.kglsl");
}

void CubeMapUnwrapper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CubeMapUnwrapper::cubeMap, "WeakPointer(DirectionalMap)", "cubeMap", { { "internal", "True" } });
    c.variable (&CubeMapUnwrapper::referenceFace, "CubeFace", "referenceFace", { { "default", "\"negativeZ\"" }, { "internal", "True" } });
}

CubeMapUnwrapper::CubeMapUnwrapper (qel::Class* cls) : Texture (cls)
{
    qel::parentDeclaredMembers (*this);
}

bool CubeMapUnwrapper::isFaceNeeded (graphics::CubeFace::Value) const
{
    // Layouts without an override, such as the cross, the split row and the panorama, therefore
    // ask for every face.
    return true;
}

glm::ivec2 CubeMapUnwrapper::getRatio()
{
    // Zero marks a ratio not read yet. It cannot be a result, since read returns at least 1, so
    // the attributes are looked up once per object and later changes to them go unnoticed.
    if (ratio.x == 0)
    {
        auto* cls = getClass();
        auto read = [cls] (const char* name) {
            // A missing class or attribute gives 1, and so does a value out of range: 6 stays 6,
            // but 0 or 65 becomes 1. The check also keeps the cast to int from losing anything.
            const auto value = cls != nullptr ? cls->getVariableIntegerAttribute (nullptr, name, 1) : 1;
            // A declared ratio is a small whole number; anything else counts as undeclared.
            return value >= 1 && value <= 64 ? (int) value : 1;
        };
        ratio = { read ("ratioP"), read ("ratioQ") };
    }
    return ratio;
}

void CubeMapUnwrapper::getAspectRatio (qel::Rational& result)
{
    const auto r = getRatio();
    // Both parts are at least 1, so the divisor is never zero: 4 and 2 give d = 2 and the ratio
    // 2/1, while 4 and 3 stay as they are.
    const int d = std::gcd (r.x, r.y);
    result.setValue (r.x / d, r.y / d);
}

glm::ivec2 CubeMapUnwrapper::computeResolution (int faceSize)
{
    return getRatio() * faceSize;
}

//==============================================================================
SingleFaceCubeMapUnwrapper::SingleFaceCubeMapUnwrapper() : CubeMapUnwrapper (staticMetaClass) {}

bool SingleFaceCubeMapUnwrapper::isFaceNeeded (graphics::CubeFace::Value face) const
{
    return face == getHeldCubeFace (referenceFace);
}

void CrossHorizontalCubeMapUnwrapper::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("ratioP", "4");
    c.attribute ("ratioQ", "3");
    declare3dLayersShaderSource (c, "Mapping/CrossHorizontalCubeMapUnwrapper.kglsl");
}

CrossHorizontalCubeMapUnwrapper::CrossHorizontalCubeMapUnwrapper() : CubeMapUnwrapper (staticMetaClass) {}

void HorizontalSplitCubeMapUnwrapper::declareAttributes (qel::DeclarationContext& c)
{
    // With ratioQ left undeclared, getRatio falls back to 1 for the height, which makes the layout
    // 6 × 1 faces.
    c.attribute ("ratioP", "6");
    declare3dLayersShaderSource (c, "Mapping/HorizontalSplitCubeMapUnwrapper.kglsl");
}

HorizontalSplitCubeMapUnwrapper::HorizontalSplitCubeMapUnwrapper() : CubeMapUnwrapper (staticMetaClass) {}

void DomeMasterCubeMapUnwrapper::declareAttributes (qel::DeclarationContext& c)
{
    // Do not shorten 2 and 2 to 1 and 1: computeResolution multiplies the unreduced numbers, so
    // faces of 512 give 1024 × 1024 pixels. Only getAspectRatio reduces them, to 1/1.
    c.attribute ("ratioP", "2");
    c.attribute ("ratioQ", "2");
    declare3dLayersShaderSource (c, "Mapping/DomeMasterCubeMapUnwrapper.kglsl");
}

void DomeMasterCubeMapUnwrapper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DomeMasterCubeMapUnwrapper::domeDegrees, "PositiveReal", "domeDegrees",
                { { "default", "180.0" }, { "unit", "\"deg\"" }, { "minimum", "160.0" }, { "maximum", "250.0" } });
}

DomeMasterCubeMapUnwrapper::DomeMasterCubeMapUnwrapper() : CubeMapUnwrapper (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

bool DomeMasterCubeMapUnwrapper::isFaceNeeded (graphics::CubeFace::Value face) const
{
    // With the default negativeZ as reference, positiveZ is the one face skipped and the other
    // five are read.
    return face != getOppositeCubeFace (getHeldCubeFace (referenceFace));
}

void EquirectangularCubeMapUnwrapper::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Equirectangular\"");
    c.attribute ("ratioP", "4");
    c.attribute ("ratioQ", "2");
    declare3dLayersShaderSource (c, "Mapping/EquirectangularCubeMapUnwrapper.kglsl");
}

void EquirectangularCubeMapUnwrapper::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EquirectangularCubeMapUnwrapper::offset, "Angle", "offset");
}

EquirectangularCubeMapUnwrapper::EquirectangularCubeMapUnwrapper() : CubeMapUnwrapper (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
