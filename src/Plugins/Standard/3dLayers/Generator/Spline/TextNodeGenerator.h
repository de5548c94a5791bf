// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
/** The text spline in a 3D node: the geometry's variables (from maxDeviation on), the identity
    local matrix. The geometry's anchor is hidden, since it follows the justification. */
class TextNodeGenerator : public ParametricNodeGenerator
{
    /** Declares mainGeometryType "lines". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (TextNodeGenerator, ParametricNodeGenerator);
    /** False for the geometry's anchor; otherwise the generator's answer. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Hands the geometry's variables, which the generator shows, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** TextNodeGenerator's meta-class: the base "ParametricNodeGenerator(TextSplineGeometry)" and the
    text geometry's variables after those of its buffer-array bases, reached on the generator's
    geometry object. Sets the class's staticMetaClass. */
qel::Class* createTextNodeGeneratorClass();

} // namespace vimor
