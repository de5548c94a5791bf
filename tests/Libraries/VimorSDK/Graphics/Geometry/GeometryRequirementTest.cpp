// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GeometryTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryRequirement.h"

namespace geometryRequirementTest
{
using geometrytest::GeometryTest;
using vimor::GeometryProperty;

/** A list state of the names. */
std::shared_ptr<qel::State> listOf (std::initializer_list<const char*> names)
{
    auto state = std::make_shared<qel::State>();
    // The type is set before the entries are added. Their order matters, because the messages name
    // missing properties in list order.
    state->setType (qel::State::Type::variablesType);
    for (auto* name : names)
        state->addVariable ({}, std::make_shared<qel::State> (name));
    return state;
}

/** A dummy geometry answering the properties. */
struct Dummy
{
    // The new geometry goes straight into the holder, which keeps it for the lifetime of this
    // object.
    explicit Dummy (std::vector<GeometryProperty::Value> properties) : held (new vimor::DummyGeometry())
    {
        held.as<vimor::DummyGeometry>()->properties = std::move (properties);
    }
    // The reference is valid only as long as this object lives, so tests keep the Dummy in a local
    // variable.
    const vimor::Geometry& operator*() const { return *held.as<vimor::Geometry>(); }
    vimortest::Held held;
};

using GeometryRequirementCheck = GeometryTest;

TEST_F (GeometryRequirementCheck, MissingPropertiesAreNamedInOrderWithNorBeforeTheLast)
{
    struct Case
    {
        // May be null, a single name, a list or a value that is no name at all.
        std::shared_ptr<qel::State> requirement;
        std::vector<GeometryProperty::Value> present;
        bool accepted;
        const char* message;
    };
    // A list demands all its names. Two missing names are joined by "nor", and with three a comma
    // comes before that: "Points, Lines nor Triangles". An unknown name is skipped, so the sixth
    // row complains only of Lines Adjacency, and the number 4.0 demands nothing.
    const Case cases[] = {
        { nullptr, {}, true, "" },
        { std::make_shared<qel::State> ("triangles"), { GeometryProperty::triangles }, true, "" },
        { std::make_shared<qel::State> ("triangles"), { GeometryProperty::points }, false, "No Triangles information in geometry" },
        { listOf ({ "points", "texCoords" }), {}, false, "No Points nor Tex Coords information in geometry" },
        { listOf ({ "points", "lines", "triangles" }), { GeometryProperty::texCoords }, false, "No Points, Lines nor Triangles information in geometry" },
        { listOf ({ "linesAdjacency", "noSuchProperty", "ages" }), { GeometryProperty::ages }, false, "No Lines Adjacency information in geometry" },
        { std::make_shared<qel::State> (4.0), {}, true, "" },
    };
    for (const auto& c : cases)
    {
        vimor::GeometryRequirement requirement;
        // An old message must be replaced even on success, where the accepted rows expect an empty
        // one.
        requirement.message = "stale";
        requirement.requirement = c.requirement;
        Dummy geometry (c.present);
        EXPECT_EQ (vimor::checkGeometryProperties (requirement, *geometry), c.accepted) << c.message;
        EXPECT_EQ (requirement.message, juce::String (c.message));

        qel::SuccessStatus status;
        // checkStatus is given no geometry and answers from the result of the check above, so it
        // has to come after it.
        EXPECT_EQ (requirement.checkStatus (status), c.accepted);
        EXPECT_EQ (status.isSuccess(), c.accepted);
        if (! c.accepted)
        {
            EXPECT_EQ (status.getMessage(), juce::String (c.message));
        }
    }
}

TEST_F (GeometryRequirementCheck, LoadingAClassWithoutTheAttributeAcceptsEveryGeometry)
{
    vimor::GeometryRequirement requirement;
    // Set beforehand so that the null expected below shows that load cleared it, not that it was
    // never set.
    requirement.requirement = std::make_shared<qel::State> ("points");
    requirement.load (qel::findClassByName ("DummyGeometry"));
    EXPECT_EQ (requirement.consumerClass, qel::findClassByName ("DummyGeometry"));
    EXPECT_EQ (requirement.requirement, nullptr);
    Dummy geometry ({});
    EXPECT_TRUE (vimor::checkGeometryProperties (requirement, *geometry));
}

TEST_F (GeometryRequirementCheck, ADummyGeometryAnswersOnlyItsListAndTheDefaults)
{
    Dummy geometry ({ GeometryProperty::points, GeometryProperty::texCoords });
    EXPECT_TRUE ((*geometry).hasProperty (GeometryProperty::points));
    EXPECT_TRUE ((*geometry).hasProperty (GeometryProperty::texCoords));
    EXPECT_FALSE ((*geometry).hasProperty (GeometryProperty::triangles));
    // The counts are unsigned, so one sum of 0 stands for three zero counts.
    EXPECT_EQ ((*geometry).getNumPoints() + (*geometry).getNumLines() + (*geometry).getNumTriangles(), 0u);
    EXPECT_EQ ((*geometry).getBoundingBox(), vimor::BoundingBox3d (glm::vec3 (0.0f), glm::vec3 (0.0f)));
    EXPECT_EQ ((*geometry).getBoundingSphere().radius, 0.0f);
    // Left unset, and not read afterwards, because the ray is expected to miss.
    glm::vec3 hit;
    EXPECT_FALSE ((*geometry).intersectRay ({ glm::vec3 (0.0f), glm::vec3 (1.0f) }, hit));
    // The default sample matrix is the identity, even though there is no surface to sample.
    EXPECT_EQ ((*geometry).getSampleMatrix (0.5), glm::mat4 (1.0f));
    EXPECT_EQ ((*geometry).getSamplingMeasure(), 0.0);
}

} // namespace geometryRequirementTest
