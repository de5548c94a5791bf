// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/NodeGenerator.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
class BoxGeometry;
class Precision3d;

/**
    A box in a 3D node: the unit box geometry scaled to size. Its variables are size and then the
    box geometry's, which are the owned geometry's own objects.
*/
class BoxNodeGenerator : public ParametricNodeGenerator
{
    /** Declares size. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxNodeGenerator, ParametricNodeGenerator);
    /** A size of the Size3d defaults, linked. */
    BoxNodeGenerator();
    /** Destroys size before the generator. */
    ~BoxNodeGenerator() override;

    /** The owned box geometry, made on first use (null when its class is missing). */
    BoxGeometry* getBoxGeometry();
    /** Scale (size.x, size.y, size.z). */
    glm::mat4 getLocalMatrix() override;
    /** Follows size in the matrix. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** "width", "height" and "length" load into size; the legacy face names into the geometry's
        faces; other names as for a node generator. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** True: the box splits into a lattice of named points. */
    bool supportsSubdivision() override;
    /** A new Precision3d of (1, 1, 1), owned by the caller: the counts a user edits before
        subdividing. (The node generator's own hook is two-dimensional.) */
    Precision3d* createBoxSubdivision();
    /**
        Appends the (x + 1) (y + 1) (z + 1) lattice points spanning size, centred, k innermost,
        named "A", "B", ... when there are at most 26 and "i, j, k" otherwise. Nothing when a count
        is below 1, or when the lattice would exceed 2^24 points.
    */
    void subdivide (Precision3d& subdivision, std::vector<std::pair<glm::vec3, juce::String>>& points);
    using ParametricNodeGenerator::subdivide;

    /** The extents along X, Y and Z. */
    Size3d size;
};

/** BoxNodeGenerator's meta-class: its description and the box geometry's variables after size. */
qel::Class* createBoxNodeGeneratorClass();

} // namespace vimor
