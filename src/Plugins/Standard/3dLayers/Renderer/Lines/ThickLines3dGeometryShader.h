// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"

namespace vimor
{
/** A geometry stage for plain lines (strips of up to 6 vertices out): each line as a
    camera-facing ribbon of half width size in object space. Used by class name; no renderer of
    the line component embeds it. */
class ThickLines3dGeometryShader : public graphics::GeometryShader
{
    /** Declares size and the texture coordinates. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ThickLines3dGeometryShader, graphics::GeometryShader);
    /** Half width 0.1, no mask. */
    ThickLines3dGeometryShader();

    /** Half the ribbon's width, in object units. */
    qel::PositiveReal size { 0.1 };
    /** The along-line coordinate of each vertex, from its first component. */
    qel::OwnedPointer<VertexMask> textureCoordinates;
    /** How often the map repeats along the line. */
    qel::Real textureRepetitions { 1.0 };
    /** Where the map starts along the line. */
    qel::Percentage textureOffset;
};

} // namespace vimor
