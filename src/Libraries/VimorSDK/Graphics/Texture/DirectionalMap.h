// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
/** A colour for each direction in space (environment maps, reflection probes, cube-map render
    targets); directions are rotated by rotationMatrix before the lookup. */
class DirectionalMap : public qel::Object
{
    QEL_OBJECT (DirectionalMap, qel::Object)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares rotationMatrix. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The rotation applied to directions. */
    graphics::Matrix3d rotationMatrix;

protected:
    /** A map of the given class, without rotation. */
    explicit DirectionalMap (qel::Class* cls);
};

/** The directional map of a cube-map texture, with gamma, alpha decoding and optional box
    projection (the box's position and size in world units). */
class SamplerCubeDirectionalMap : public DirectionalMap
{
    QEL_OBJECT (SamplerCubeDirectionalMap, DirectionalMap)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler, bottomToTop, alphaInterpreter, gamma, boxProjection, boxPosition and
        boxSize. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture, no interpreter, bottomToTop, gamma 2.2, no box projection. */
    SamplerCubeDirectionalMap();
    ~SamplerCubeDirectionalMap() override;

    /** Reads buffer: when it is not null, bottomToTop and the alpha interpreter follow its pixel
        format; the sampler refers to it in every case. Notifies. */
    void setPixelBuffer (graphics::PixelCubeMapBuffer* buffer);

    /** The cube map read. */
    graphics::SamplerCube sampler;
    /** Whether the faces are stored bottom row first. */
    qel::Boolean bottomToTop { true };
    /** How the alpha channel is read; empty until a texture is given. */
    qel::OwnedPointer<AlphaInterpreter> alphaInterpreter { nullptr };
    /** The gamma the faces were encoded with. */
    graphics::GammaValue gamma;
    /** Whether directions are box-projected. */
    qel::Boolean boxProjection;
    /** The centre of the box. */
    Position3d boxPosition;
    /** The size of the box. */
    Size3d boxSize;
};

} // namespace vimor
