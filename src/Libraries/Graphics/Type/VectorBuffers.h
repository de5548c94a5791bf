// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Main-memory buffers of single-precision glm vectors, in which geometry keeps vertex attributes.
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace graphics
{
/** 2D float vectors: layout 2 components of float32. */
class Vector2Buffer : public qel::VectorBuffer<glm::vec2, 2, qel::BufferComponentType::float32>
{
    using Base = qel::VectorBuffer<glm::vec2, 2, qel::BufferComponentType::float32>;
    QEL_OBJECT (Vector2Buffer, Base)

public:
    /** An empty buffer. */
    Vector2Buffer() : Base (staticMetaClass) {}
};

/** 3D float vectors: layout 3 components of float32. */
class Vector3Buffer : public qel::VectorBuffer<glm::vec3, 3, qel::BufferComponentType::float32>
{
    using Base = qel::VectorBuffer<glm::vec3, 3, qel::BufferComponentType::float32>;
    QEL_OBJECT (Vector3Buffer, Base)

public:
    /** An empty buffer. */
    Vector3Buffer() : Base (staticMetaClass) {}
};

/** 4D float vectors: layout 4 components of float32. */
class Vector4Buffer : public qel::VectorBuffer<glm::vec4, 4, qel::BufferComponentType::float32>
{
    using Base = qel::VectorBuffer<glm::vec4, 4, qel::BufferComponentType::float32>;
    QEL_OBJECT (Vector4Buffer, Base)

public:
    /** An empty buffer. */
    Vector4Buffer() : Base (staticMetaClass) {}
};

} // namespace graphics
