// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Matrix3d.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector2d.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace vectorsAndMatricesTest
{
using VectorsAndMatrices = graphicstest::GraphicsTest;

// Checks vector and matrix objects that combine observable components with plain glm values. A
// matrix can be written as a whole or through its elements, and the tests follow both ways,
// including which views are notified and when the glm value is rebuilt. Others cover texts,
// component access, loading, templated component classes, presets and conversions. The loading
// helper here parses a text and applies it to any object, gathering messages in the given string.
bool loadText (qel::Object& object, const char* text, juce::String& errors)
{
    qel::ToStringExecutionContext context (&errors);
    return qel::loadObjectFromState (object, context, qel::State::parse (context, text, "test"), 1);
}

TEST_F (VectorsAndMatrices, MatrixIgnoresChangesBelowTheThresholdAndNotifiesOnlyChangedComponents)
{
    graphics::Matrix3d matrix;
    graphicstest::ChangeCounter counter (matrix);

    // 1e-5 on each of the nine elements: summed squares 9e-10, below the threshold.
    glm::mat3 nudged (1.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            nudged[i][j] += 1e-5f;
    matrix.setMatrix (nudged);
    EXPECT_EQ (counter.count, 0);
    // The small change is dropped entirely: the matrix still gives the old value, not the nudged
    // one.
    EXPECT_EQ (matrix.getMatrix(), glm::mat3 (1.0f));

    glm::mat3 moved (1.0f);
    // One element moved by 1e-4 has a squared difference of 1e-8, which is above the threshold
    // that 9e-10 stayed under.
    moved[1][2] = 1e-4f;
    matrix.setMatrix (moved);
    EXPECT_EQ (counter.count, 1);
    EXPECT_EQ (matrix.getMatrix(), moved);
    // Column 1, row 2 of the glm matrix is the z component of the column object y. It holds the
    // float widened to double, so the expected value is widened the same way.
    EXPECT_EQ (dynamic_cast<const qel::Real*> (matrix.y.getZ())->getValue(), (double) 1e-4f);
}

/** Records every notification: which object it watches and which object changed. */
class NotificationLog : public qel::View
{
public:
    // Attaching happens in the constructor, so changes made before the log exists are not
    // recorded.
    explicit NotificationLog (qel::Object& object) { attachTo (&object, false); }
    void objectChanged (qel::Object* viewed, qel::Object* changed) override { seen.emplace_back (viewed, changed); }
    std::vector<std::pair<qel::Object*, qel::Object*>> seen;
};

TEST_F (VectorsAndMatrices, Matrix4dWriteNotifiesChangedElementsAndColumnsAndTheMatrixOnce)
{
    graphics::Matrix4d matrix;
    // Three elements differ from the identity: x and z of the fourth column w and y of the second
    // column. The other thirteen are written with the value they already have.
    glm::mat4 value (1.0f);
    value[3][0] = 2.0f;
    value[3][2] = -1.0f;
    value[1][1] = 3.0f;

    // A view on the element only and on its column only: each sees every element change below
    // it, with the element as origin, in column order. A view on the matrix only hears the write
    // once, with the matrix as origin, its count advanced by each changed element.
    struct Case
    {
        qel::Object* watched;
        std::vector<qel::Object*> origins;
        std::uint64_t changes;
    };
    // The same write is seen at three levels. The element w.z sees its own change, the column w
    // its two changed elements, and the matrix one notification for three counted changes.
    const Case cases[] = { { &matrix.w.z, { &matrix.w.z }, 1 }, { &matrix.w, { &matrix.w.x, &matrix.w.z }, 2 }, { &matrix, { &matrix }, 3 } };
    for (const auto& c : cases)
    {
        // Resetting before the log is attached keeps the reset out of the record and lets each
        // case start from the identity.
        matrix.setMatrix (glm::mat4 (1.0f));
        NotificationLog log (*c.watched);
        // The count carries on from earlier cases, so only its difference is meaningful.
        const auto changesBefore = c.watched->getNumChanges();
        matrix.setMatrix (value);
        std::vector<qel::Object*> origins;
        for (const auto& [viewed, changed] : log.seen)
        {
            EXPECT_EQ (viewed, c.watched);
            origins.push_back (changed);
        }
        EXPECT_EQ (origins, c.origins) << c.watched->getFriendlyName();
        EXPECT_EQ (c.watched->getNumChanges() - changesBefore, c.changes);
    }
}

TEST_F (VectorsAndMatrices, MatrixGivesBackExactlyWhatWasSetAndRebuildsAfterComponentEdits)
{
    glm::mat4 transform = glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f));
    transform[0][1] = 0.1f; // not exact as a double
    graphics::Matrix4d matrix (transform);
    // Exact comparison is intended: the matrix must not lose bits on the way through its double
    // components.
    EXPECT_EQ (matrix.getMatrix(), transform);
    EXPECT_EQ (matrix.w.x.getValue(), 1.0); // translation lies in the fourth column
    EXPECT_FALSE (matrix.isIdentity());

    // Editing a component directly bypasses setMatrix, so the glm value kept from before must not
    // be returned any more.
    matrix.w.x.setValue (5.0, true);
    EXPECT_EQ (matrix.getMatrix()[3][0], 5.0f);

    matrix.setMatrix (glm::mat4 (1.0f));
    EXPECT_TRUE (matrix.isIdentity());
    EXPECT_FALSE (matrix.isMirroring());
    // Negating one axis makes the determinant negative, which is what mirroring means here.
    matrix.setMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (-1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE (matrix.isMirroring());
    // Three negated axes also mirror, since (-1) * (-1) * (-1) is -1.
    EXPECT_TRUE (graphics::isMirroringMatrix (glm::scale (glm::mat4 (1.0f), glm::vec3 (-1.0f, -1.0f, -1.0f))));
}

TEST_F (VectorsAndMatrices, CopiesCarryTheCacheAndCompareByComponents)
{
    // The second matrix starts as the identity, so the two differ until the copy is made.
    graphics::Matrix3d a (glm::mat3 (2.0f)), b;
    EXPECT_FALSE (a.equals (b));
    a.copyTo (b);
    EXPECT_TRUE (a.equals (b));
    EXPECT_EQ (b.getMatrix(), glm::mat3 (2.0f));
}

TEST_F (VectorsAndMatrices, TextsJoinComponentsWithBlanksAndColumnsWithLines)
{
    EXPECT_EQ (graphics::Matrix3d().toString(), "1 0 0\n0 1 0\n0 0 1");
    EXPECT_EQ (graphics::IVector2d (1, 2).toString(), "1 2");
    EXPECT_EQ (graphics::Vector2d (0.5, 0.5).toString(), "0.5 0.5");
    EXPECT_EQ (graphics::Vector4d (1.0, 2.0, 3.0, 4.0).toString(), "1 2 3 4");
}

TEST_F (VectorsAndMatrices, ComponentIndexesOutsideTheVectorGiveX)
{
    graphics::IVector3d vector (1, 2, 3);
    EXPECT_EQ (vector.getNumComponents(), 3);
    EXPECT_EQ (vector.getComponent (1), &vector.y);
    EXPECT_EQ (vector.getComponent (2), &vector.z);
    // An index outside the range, on either side, gives the first component and never null, so a
    // wrong index goes unnoticed by the caller.
    EXPECT_EQ (vector.getComponent (7), &vector.x);
    EXPECT_EQ (vector.getComponent (-1), &vector.x);
}

TEST_F (VectorsAndMatrices, BareRealsSetEveryComponentAndVariablesOnlyTheNamedOnes)
{
    juce::String errors;
    graphics::Vector2d v2 (3.0, 4.0);
    // The starting values all differ from 0.5, so a component that the load skipped would show.
    graphics::Vector3d v3 (qel::classOf<qel::Real>(), 3.0, 4.0, 5.0);
    graphics::Vector4d v4 (3.0, 4.0, 5.0, 6.0);
    // The list type is spelled out because the three pointers have different types and could not
    // be deduced to one.
    for (qel::Object* vector : std::initializer_list<qel::Object*> { &v2, &v3, &v4 })
    {
        ASSERT_TRUE (loadText (*vector, "0.5", errors)) << errors;
        for (int i = 0; i < vector->getNumComponents(); ++i)
            EXPECT_EQ (vector->getComponent (i)->toString(), "0.5") << vector->getClassName();
    }

    // Components missing from the text keep what they had, here the 0.5 from the load above.
    ASSERT_TRUE (loadText (v4, "{x=1.0, y=2.0}", errors)) << errors;
    EXPECT_EQ (v4.getVector(), glm::vec4 (1.0f, 2.0f, 0.5f, 0.5f));

    // A number without a decimal point is refused with a type error, although 0.5 was accepted.
    EXPECT_FALSE (loadText (v2, "1", errors));
    EXPECT_TRUE (errors.contains ("Unexpected state type")) << errors;
}

TEST_F (VectorsAndMatrices, Vector3dHoldsComponentsOfItsTemplateClass)
{
    // The component class is part of the class name, and the resulting class has the plain
    // Vector3d as its base.
    auto* realVector = qel::findClassByName ("Vector3d(Real)");
    ASSERT_NE (realVector, nullptr);
    EXPECT_EQ (realVector->getBaseClass()->getName(), "Vector3d");
    EXPECT_EQ (realVector->getNumVariableSignatures(), 3);

    graphics::Vector3d percentages (qel::classOf<qel::Percentage>(), 0.25, 2.0, -1.0);
    // The class of the object follows from the component class given to the constructor.
    EXPECT_EQ (percentages.getClass(), qel::findClassByName ("Vector3d(Percentage)"));
    EXPECT_NE (dynamic_cast<const qel::Percentage*> (percentages.getX()), nullptr);
    EXPECT_EQ (percentages.getVector(), glm::vec3 (0.25f, 1.0f, 0.0f)); // the percentage's bounds apply
    EXPECT_EQ (percentages.getClass()->getFriendlyName(), "3D " + qel::classOf<qel::Percentage>()->getFriendlyName());

    // A default vector has no components until they are needed, then Reals.
    graphics::Vector3d plain;
    // The class is asked before any component is touched; reading one creates the components but
    // they already have the vector as parent, as the last check shows.
    EXPECT_EQ (plain.getClass(), qel::findClassByName ("Vector3d"));
    EXPECT_NE (dynamic_cast<const qel::Real*> (plain.getZ()), nullptr);
    EXPECT_EQ (plain.getZ()->getParent(), &plain);

    // An object created through the templated class has its components from the start, so saving
    // it writes all three.
    auto* created = realVector->createObject (nullptr);
    created->addReference();
    auto state = qel::saveObjectToState (*dynamic_cast<graphics::Vector3d*> (created), false);
    EXPECT_EQ (state->getNumVariables(), 3);
    created->releaseReference();
}

TEST_F (VectorsAndMatrices, ClassesCarryTheirPresetsAndNames)
{
    auto presets = qel::classOf<graphics::Vector2d>()->getState ("presets");
    ASSERT_NE (presets, nullptr);
    const char* names[] = { "center", "left", "topLeft", "top", "topRight", "right", "bottomRight", "bottom", "bottomLeft" };
    // Stops the test before the loop reads names by index from a list of another length.
    ASSERT_EQ (presets->getNumVariables(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (presets->getVariableName (i), names[i]);
    // The bottom presets lie at y = 1, so y grows downwards.
    EXPECT_EQ (presets->findVariable ("bottomLeft")->findVariable ("y")->getReal(), 1.0);

    EXPECT_EQ (qel::classOf<graphics::Vector4d>()->getFriendlyName(), "4D Vector");
    EXPECT_EQ (qel::classOf<graphics::Matrix4d>()->getFriendlyName(), "4x4 Matrix");
    // The fallback is true, so the false must have been declared by the class.
    EXPECT_FALSE (qel::classOf<graphics::Matrix4d>()->getBoolean ("resizableWhenUsedInParameterRow", true));
}

TEST_F (VectorsAndMatrices, Vector4dConvertsFromNumbersAndSmallerVectors)
{
    graphics::Vector4d target;
    EXPECT_TRUE (target.canConvertFrom (graphics::Vector2d()));
    EXPECT_TRUE (target.canConvertFrom (qel::Real()));
    // Integer vectors are not accepted, even though their values would fit.
    EXPECT_FALSE (target.canConvertFrom (graphics::IVector2d()));

    target.convertFrom (graphics::Vector2d (0.1, 0.2));
    // The value passes through single precision: 0.1 arrives as the double of 0.1f, which differs
    // slightly from 0.1.
    EXPECT_EQ (target.x.getValue(), (double) 0.1f);
    // Components that the source does not have are filled with 1, not 0. A Vector3d likewise
    // leaves only w at 1.
    EXPECT_EQ (target.getVector(), glm::vec4 (0.1f, 0.2f, 1.0f, 1.0f));
    target.convertFrom (graphics::Vector3d (qel::classOf<qel::Real>(), 3.0, 4.0, 5.0));
    EXPECT_EQ (target.getVector(), glm::vec4 (3.0f, 4.0f, 5.0f, 1.0f));
    // A single number goes into all four components, w included.
    target.convertFrom (qel::Real (0.3));
    EXPECT_EQ (target.getVector(), glm::vec4 (0.3f));
    // A source that is not accepted leaves the target as it was, so the 0.3 from the previous
    // conversion remains.
    target.convertFrom (graphics::IVector2d (7, 8));
    EXPECT_EQ (target.getVector(), glm::vec4 (0.3f));
}

} // namespace vectorsAndMatricesTest
