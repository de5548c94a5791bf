// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

#include <glm/vec2.hpp>

namespace vimor
{
/**
    A texture node that turns a cube map, read through the directional-map interface, into a flat
    picture. The layout fixes the picture's shape in face units through the class attributes
    ratioP (width) and ratioQ (height), each 1 when the class does not declare it.

    @code
    unwrapper.cubeMap.set (&cubeDirectionalMap, true);
    const auto size = unwrapper.computeResolution (512);   // (2048, 1024) for a panorama
    @endcode
*/
class CubeMapUnwrapper : public Texture
{
    /** Declares creatableInteractively and the shader interface.
        Declares cubeMap and referenceFace, both internal. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (CubeMapUnwrapper, Texture);

    /** Whether the layout reads face; true here. */
    virtual bool isFaceNeeded (graphics::CubeFace::Value face) const;

    /** Sets ratio to ratioP / ratioQ in lowest terms. */
    void getAspectRatio (qel::Rational& ratio);
    /** (faceSize · ratioP, faceSize · ratioQ) pixels. */
    glm::ivec2 computeResolution (int faceSize);
    /** (ratioP, ratioQ), read from the class once. */
    glm::ivec2 getRatio();

    /** The cube map read. */
    qel::ObjectWeakPointer cubeMap;
    /** The face the layout is turned towards. */
    graphics::CubeFace referenceFace { graphics::CubeFace::negativeZ };

protected:
    /** An unwrapper of the given class, without cube map. */
    explicit CubeMapUnwrapper (qel::Class* cls);

private:
    glm::ivec2 ratio { 0, 0 };
};

/** The reference face alone. */
class SingleFaceCubeMapUnwrapper : public CubeMapUnwrapper
{
    QEL_OBJECT (SingleFaceCubeMapUnwrapper, CubeMapUnwrapper)

public:
    SingleFaceCubeMapUnwrapper();
    /** Only the reference face. */
    bool isFaceNeeded (graphics::CubeFace::Value face) const override;
};

/** A cross of 4 × 3 faces. */
class CrossHorizontalCubeMapUnwrapper : public CubeMapUnwrapper
{
    /** Declares 4:3 and the shader structure. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (CrossHorizontalCubeMapUnwrapper, CubeMapUnwrapper);
    CrossHorizontalCubeMapUnwrapper();
};

/** Six faces in a row. */
class HorizontalSplitCubeMapUnwrapper : public CubeMapUnwrapper
{
    /** Declares ratioP 6 and the shader structure. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (HorizontalSplitCubeMapUnwrapper, CubeMapUnwrapper);
    HorizontalSplitCubeMapUnwrapper();
};

/** A fisheye dome master of domeDegrees, centred on the reference face. */
class DomeMasterCubeMapUnwrapper : public CubeMapUnwrapper
{
    /** Declares 2:2 and the shader structure.
        Declares domeDegrees (180, 160 to 250). */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (DomeMasterCubeMapUnwrapper, CubeMapUnwrapper);
    DomeMasterCubeMapUnwrapper();
    /** Every face but the one opposite the reference face. */
    bool isFaceNeeded (graphics::CubeFace::Value face) const override;

    /** The opening of the dome, in degrees. */
    qel::PositiveReal domeDegrees;
};

/** A latitude-longitude panorama, turned by offset. */
class EquirectangularCubeMapUnwrapper : public CubeMapUnwrapper
{
    /** Declares friendlyName "Equirectangular", 4:2 and the shader structure.
        Declares offset. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (EquirectangularCubeMapUnwrapper, CubeMapUnwrapper);
    EquirectangularCubeMapUnwrapper();

    /** The turn of the panorama about y. */
    qel::Angle offset;
};

/** The face of the same axis with the other sign. */
graphics::CubeFace::Value getOppositeCubeFace (graphics::CubeFace::Value face) noexcept;

/** The face held, a value that is no face (a document may hold any integer) taken as the nearest. */
graphics::CubeFace::Value getHeldCubeFace (const graphics::CubeFace& face) noexcept;

} // namespace vimor
