// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Abstract markers of the pipeline stage that a class's shader source implements.
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
/** Base of the classes whose shader source is a vertex stage. */
class VertexShader : public qel::Object
{
    QEL_OBJECT (VertexShader, qel::Object)

protected:
    /** A vertex stage of the given class. */
    explicit VertexShader (qel::Class* cls = nullptr) noexcept : Object (cls) {}
};

/**
    Base of the classes whose shader source is a geometry stage. Subclasses declare the class
    attributes inputGeometryType and outputGeometryType, each the name of a GeometryType value:

    @code
    c.attribute ("inputGeometryType", "\"points\"");
    c.attribute ("outputGeometryType", "\"triangles\"");
    @endcode
*/
class GeometryShader : public qel::Object
{
    QEL_OBJECT (GeometryShader, qel::Object)

public:
    /** The GeometryType named by the class attribute inputGeometryType; 0 (points), reported on
        the calling thread's execution context, when it names none. */
    GeometryType::Value getInputGeometryType() const;
    /** The GeometryType named by the class attribute outputGeometryType; 0 (points), reported on
        the calling thread's execution context, when it names none. */
    GeometryType::Value getOutputGeometryType() const;

    /** The most vertices one invocation may write, declared as the program's max_vertices in
        place of the shader source's; 0 (the default) keeps the source's. Programs of different
        values are different programs. */
    int getMaximumOutputVertices() const noexcept { return maximumOutputVertices; }
    /** Sets it; below 0 counts as 0. */
    void setMaximumOutputVertices (int count) noexcept { maximumOutputVertices = count > 0 ? count : 0; }

protected:
    /** A geometry stage of the given class. */
    explicit GeometryShader (qel::Class* cls = nullptr) noexcept : Object (cls) {}

private:
    GeometryType::Value readGeometryType (const char* attributeName) const;
    int maximumOutputVertices = 0;
};

/** Base of the classes whose shader source is a fragment stage. */
class FragmentShader : public qel::Object
{
    QEL_OBJECT (FragmentShader, qel::Object)

protected:
    /** A fragment stage of the given class. */
    explicit FragmentShader (qel::Class* cls = nullptr) noexcept : Object (cls) {}
};

} // namespace graphics
