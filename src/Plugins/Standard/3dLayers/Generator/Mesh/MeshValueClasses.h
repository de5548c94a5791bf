// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"

namespace vimor
{
/** Which faces of a box a wireframe box leaves out: none, or the two normal to Z, X or Y. */
class AxisWireframe : public qel::Enumeration
{
    QEL_OBJECT (AxisWireframe, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        completeAxis,
        xYAxisWireframe,
        yZAxisWireframe,
        xZAxisWireframe
    };
    /** completeAxis. */
    AxisWireframe() noexcept : Enumeration (staticMetaClass, completeAxis) {}
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/** How a box lays its texture coordinates out over its faces. */
class BoxUVMode : public qel::Enumeration
{
    QEL_OBJECT (BoxUVMode, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        repeatOnEachFace,
        horizontalSplit,
        verticalSplit,
        crossHorizontal
    };
    /** repeatOnEachFace. */
    BoxUVMode() noexcept : Enumeration (staticMetaClass, repeatOnEachFace) {}
    /** Declares friendlyName "Box UV Mode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Adds the values with their "us-en" labels. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    Six face switches, in the face order of the 3D code: 0 = +X, 1 = -X, 2 = +Y, 3 = -Y, 4 = +Z,
    5 = -Z. All on at construction. Embedded as a member by boxes, spherical cameras and
    reflection probes.
*/
class CubeFacesActivation : public qel::Object
{
    /** Declares positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ, each "True". */
    VIMOR_OBJECT_DECLARING_VARIABLES (CubeFacesActivation, qel::Object);
    /** Every face on. */
    CubeFacesActivation();

    /** The switch of face index (0 to 5). */
    qel::Boolean& getFace (int index) noexcept;
    /** Whether face index is on. */
    bool isFaceActive (int index) const noexcept;

    /** The six switches. */
    qel::Boolean positiveX { true }, negativeX { true }, positiveY { true }, negativeY { true }, positiveZ { true }, negativeZ { true };
};

} // namespace vimor
