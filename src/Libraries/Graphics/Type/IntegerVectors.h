// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Reflected integer vectors: the values of ivec2, ivec3 and ivec4 uniforms and of pixel sizes.
#pragma once

#include "Libraries/Framework/Value/Integer.h"

#include <glm/fwd.hpp>

namespace graphics
{
/**
    Two 32-bit integer components x and y, each a declared Integer variable.

    @code
    graphics::IVector2d size (1920, 1080);
    glm::ivec2 v = size.getVector();
    size.toString();   // "1920 1080"
    @endcode
*/
class IVector2d : public qel::Object
{
    QEL_OBJECT (IVector2d, qel::Object)

public:
    /** Declares x and y. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0). */
    IVector2d() : IVector2d (0, 0) {}
    /** Both components equal to value. */
    explicit IVector2d (int value) : IVector2d (value, value) {}
    /** (x, y). */
    IVector2d (int x, int y);
    /** The glm vector's components. */
    explicit IVector2d (const glm::ivec2& vector);

    /** The components as a glm vector. */
    glm::ivec2 getVector() const noexcept;
    /** Sets both components, each notifying when asked and changed. */
    void setValue (int newX, int newY, bool notify = true);

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** "x y". */
    juce::String toString() const override;
    /** 2. */
    int getNumComponents() const override;
    /** y for 1, x for any other index. */
    qel::Object* getComponent (int index) const override;

    /** The components. */
    qel::Integer x, y;
};

/** Three 32-bit integer components x, y and z. */
class IVector3d : public qel::Object
{
    QEL_OBJECT (IVector3d, qel::Object)

public:
    /** Declares x, y and z. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0, 0). */
    IVector3d() : IVector3d (0, 0, 0) {}
    /** All components equal to value. */
    explicit IVector3d (int value) : IVector3d (value, value, value) {}
    /** (x, y, z). */
    IVector3d (int x, int y, int z);
    /** The glm vector's components. */
    explicit IVector3d (const glm::ivec3& vector);

    /** The components as a glm vector. */
    glm::ivec3 getVector() const noexcept;
    /** Sets the components, each notifying when asked and changed. */
    void setValue (int newX, int newY, int newZ, bool notify = true);

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** "x y z". */
    juce::String toString() const override;
    /** 3. */
    int getNumComponents() const override;
    /** y for 1, z for 2, x for any other index. */
    qel::Object* getComponent (int index) const override;

    /** The components. */
    qel::Integer x, y, z;
};

/** Four 32-bit integer components x, y, z and w. */
class IVector4d : public qel::Object
{
    QEL_OBJECT (IVector4d, qel::Object)

public:
    /** Declares x, y, z and w. */
    static void declareVariables (qel::DeclarationContext& c);

    /** (0, 0, 0, 0). */
    IVector4d() : IVector4d (0, 0, 0, 0) {}
    /** All components equal to value. */
    explicit IVector4d (int value) : IVector4d (value, value, value, value) {}
    /** (x, y, z, w). */
    IVector4d (int x, int y, int z, int w);
    /** The glm vector's components. */
    explicit IVector4d (const glm::ivec4& vector);

    /** The components as a glm vector. */
    glm::ivec4 getVector() const noexcept;
    /** Sets the components, each notifying when asked and changed. */
    void setValue (int newX, int newY, int newZ, int newW, bool notify = true);

    void copyTo (qel::Object& target) const override;
    bool equals (const qel::Object& other) const override;
    /** "x y z w". */
    juce::String toString() const override;
    /** 4. */
    int getNumComponents() const override;
    /** y for 1, z for 2, w for 3, x for any other index. */
    qel::Object* getComponent (int index) const override;

    /** The components. */
    qel::Integer x, y, z, w;
};

} // namespace graphics
