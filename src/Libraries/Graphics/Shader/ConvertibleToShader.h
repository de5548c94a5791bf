// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

namespace graphics
{
/**
    Mixin of the objects that stand for another object in shader code: a layer generator stands
    for its texture, a directional map generator for its map. The shader chains bind the shader
    object in their place, or the default object of the default shader class when there is none.
*/
class ConvertibleToShader
{
public:
    /** Destructor. */
    virtual ~ConvertibleToShader() = default;
    /** The object whose shader structure is bound in this object's place; null when none. */
    virtual qel::Object* getShaderObject() = 0;
    /** The class whose default object is bound when there is no shader object; null when none. */
    virtual qel::Class* getDefaultShaderClass() const = 0;
};

} // namespace graphics
