// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"

namespace vimor
{
/** A cylinder in a 3D node: the cylinder geometry's variables, the identity local matrix. */
class CylinderNodeGenerator : public ParametricNodeGenerator
{
    QEL_OBJECT (CylinderNodeGenerator, ParametricNodeGenerator)

public:
    /** Hands the changes of the geometry's variables, which the generator holds, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** A capsule in a 3D node: the capsule geometry's variables, the identity local matrix. */
class CapsuleNodeGenerator : public ParametricNodeGenerator
{
    QEL_OBJECT (CapsuleNodeGenerator, ParametricNodeGenerator)

public:
    /** Hands the changes of the geometry's variables, which the generator holds, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** A torus in a 3D node: the torus geometry's variables, the identity local matrix; loads the
    legacy names of stored tori. */
class TorusNodeGenerator : public ParametricNodeGenerator
{
    QEL_OBJECT (TorusNodeGenerator, ParametricNodeGenerator)

public:
    /** "majorRadius", "minorRadius", "majorSlice" and "minorSlice" load into ringRadius,
        thickness, ringRadiusSlice and thicknessSlice; other names as for a node generator. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Hands the changes of the geometry's variables, which the generator holds, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
};

/** The UV sphere geometry in a 3D node, scaled by radius; its variables are radius and then the
    geometry's. */
class SphereNodeGenerator : public ParametricNodeGenerator
{
    /** Declares radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SphereNodeGenerator, ParametricNodeGenerator);
    /** A radius of 1. */
    SphereNodeGenerator();
    /** Destroys radius before the generator. */
    ~SphereNodeGenerator() override;
    /** Scale (radius, radius, radius). */
    glm::mat4 getLocalMatrix() override;
    /** Follows radius in the matrix; hands the changes of the geometry's variables, which the
        generator holds, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The sphere's radius. */
    qel::PositiveMeters radius;
};

/** The geosphere geometry in a 3D node, scaled by radius; its variables are radius and then the
    geometry's. */
class GeosphereNodeGenerator : public ParametricNodeGenerator
{
    /** Declares radius. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GeosphereNodeGenerator, ParametricNodeGenerator);
    /** A radius of 1. */
    GeosphereNodeGenerator();
    /** Destroys radius before the generator. */
    ~GeosphereNodeGenerator() override;
    /** Scale (radius, radius, radius). */
    glm::mat4 getLocalMatrix() override;
    /** Follows radius in the matrix; hands the changes of the geometry's variables, which the
        generator holds, to the geometry. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The sphere's radius. */
    qel::PositiveMeters radius;
};

/** The meta-classes of the generators: the base "ParametricNodeGenerator(geometryName)", the
    description, and the geometry's own variables after the generator's. Each sets its class's
    staticMetaClass. */
qel::Class* createCylinderNodeGeneratorClass();
/** See createCylinderNodeGeneratorClass. */
qel::Class* createCapsuleNodeGeneratorClass();
/** See createCylinderNodeGeneratorClass. */
qel::Class* createTorusNodeGeneratorClass();
/** See createCylinderNodeGeneratorClass. */
qel::Class* createSphereNodeGeneratorClass();
/** See createCylinderNodeGeneratorClass. */
qel::Class* createGeosphereNodeGeneratorClass();

} // namespace vimor
