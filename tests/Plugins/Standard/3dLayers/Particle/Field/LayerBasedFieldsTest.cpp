// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The layer-based fields without a GPU: their classes and declared defaults (the gradient map in
// the generator's older names), the status warnings, the default label, the variables of older
// documents, and the projection matrices that prepare takes from the node holding the system.
#include "../../../2dLayers/_2dLayersTestSupport.h"
#include "../../../Tool/ToolTestSupport.h"
#include "../../../../../Libraries/VimorSDK/Layer/3d/Layer3dTestSupport.h"
#include "../../_3dLayersTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Layer/3d/Frustum.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/NormalMapLayerField.h"

#include <glm/gtc/matrix_transform.hpp>

namespace layerBasedFieldsTest
{
using layer3dtest::Held;

// Builds fields by class name, changes them through setters or object text, and then reads back
// plain values, matrices and status messages, so no renderer is involved. The tests share nothing
// but the registered classes: every object is created inside the test that uses it, and the tests
// can run in any order. Calls that depend on each other, such as prepare before reading the
// texture or preUpdate before postUpdate, stay within one test.
class LayerBasedFields : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The tests name classes from several libraries,
    // for example the gradient generator and the particle fields, and a lookup by name can only
    // succeed once the library is there.
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        _3dLayersTestSupport::ensure3dLayersLibrary();
    }
};

/** Loads the object text into object; the errors reported. */
juce::String load (qel::Object& object, const juce::String& text)
{
    // The context writes into this string through a pointer, so the string is declared first and
    // outlives it. Text that does not parse leaves the object untouched, and the caller sees only
    // what the parser reported.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    auto state = qel::State::parse (context, text, "test");
    if (state != nullptr)
        qel::loadObjectFromState (object, context, state, qel::importDiscardsOutdated);
    return errors;
}

juce::String validityMessage (vimor::Element& element, bool& valid)
{
    qel::SuccessStatus status;
    valid = element.checkValidity (status);
    return status.getMessage();
}

TEST_F (LayerBasedFields, ClassesDeriveFromTheAbstractLayerBasedField)
{
    auto* base = qel::findClassByName ("LayerBasedField");
    ASSERT_NE (base, nullptr);
    EXPECT_TRUE (base->isAbstract());
    // inheritsFrom accepts a base at any depth, whereas the pointer comparison in the loop below
    // demands that LayerBasedField is the immediate base of both concrete classes.
    EXPECT_TRUE (base->inheritsFrom (qel::findClassByName ("Field")));
    for (const char* name : { "IntensityLayerField", "NormalMapLayerField" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_FALSE (cls->isAbstract()) << name;
        EXPECT_EQ (cls->getBaseClass(), base) << name;
        // The origin is a path ending in the class name, without a file extension. A class lacking
        // the attribute yields the empty fallback and fails here.
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}), "src/Plugins/Standard/3dLayers/Particle/Field/" + juce::String (name));
    }
    EXPECT_EQ (qel::findClassByName ("IntensityLayerField")->getFriendlyName(), "Layer Intensity");
    auto* normal = qel::findClassByName ("NormalMapLayerField");
    // The colours of a normal map are vector components, which a gamma conversion would bend, so
    // this class marks its map while the base class does not. The variable index is looked up in
    // each class separately, because an index from one need not fit the other.
    EXPECT_TRUE (normal->getVariableBooleanAttribute (normal->getVariableSignature (normal->findVariableIndex ("map")), "ignoreGamma", false));
    EXPECT_FALSE (base->getVariableBooleanAttribute (base->getVariableSignature (base->findVariableIndex ("map")), "ignoreGamma", false));
}

TEST_F (LayerBasedFields, ANewFieldHasTheWhiteGradientAQuarterTurnedPlacementAndAUnitSquareProjection)
{
    Held<vimor::IntensityLayerField> field ("IntensityLayerField");
    ASSERT_NE (field.get(), nullptr);
    auto* map = field->map.get();
    ASSERT_NE (map, nullptr);
    // The gradient is checked through its saved text, and the search accepts either spacing around
    // the equals sign, so the test does not depend on how the writer formats assignments.
    EXPECT_EQ (map->getClassName(), "LinearGradientLayerGenerator");
    // The older names reached the gradient: opaque white at the left edge, transparent at the right.
    const auto saved = qel::toText (*qel::saveObjectToState (*map, false));
    EXPECT_TRUE (saved.contains ("alpha = 0.0") || saved.contains ("alpha=0.0")) << saved;

    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (field->placement.get());
    ASSERT_NE (placement, nullptr);
    // A quarter turn is π/2 = 1.5707963…, so the six decimals are off by about 3e-7 radians, which
    // stays below the 1e-6 tolerance. The turn takes the y axis to z and the z axis to −y, which
    // lays the upright projection flat.
    const auto quarter = glm::rotate (glm::mat4 (1.0f), 1.570796f, glm::vec3 (1.0f, 0.0f, 0.0f));
    EXPECT_LT (layer3dtest::maxDifference (placement->getMatrix(), quarter), 1e-6f);
    auto* frustum = dynamic_cast<vimor::OrthographicFrustum*> (field->mapping.get());
    ASSERT_NE (frustum, nullptr);
    EXPECT_EQ (frustum->size.getWidth(), 1.0);
    EXPECT_EQ (frustum->size.getHeight(), 1.0);

    EXPECT_EQ (field->directionalInfluence.getValue(), 1.0);
    EXPECT_EQ (field->orthogonalInfluence.getValue(), 0.0);
    EXPECT_EQ (field->forceStrength.getValue(), 1.0);
    EXPECT_EQ (field->numLookups.getValue(), 1);
    EXPECT_EQ (field->influenceRadius.getValue(), 0.1);
    ASSERT_NE (field->colorSelector.get(), nullptr);
    EXPECT_EQ (field->colorSelector.get()->getClassName(), "ChannelColorSelector");
    // A new field holds no texture, since it is prepare that fetches one from the map.
    EXPECT_EQ (field->texture.get(), nullptr);
}

TEST_F (LayerBasedFields, EveryDeclaredDefaultLoadsWithoutErrors)
{
    // Counts the defaults really loaded. Variables without a default or without a class are
    // skipped silently, so without the lower bound at the end the test would also pass if the loop
    // found nothing to check.
    int checked = 0;
    for (const char* name : { "LayerBasedField", "IntensityLayerField", "NormalMapLayerField" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        {
            auto* signature = cls->getVariableSignature (i);
            if (! signature->has ("default") || signature->variableClass == nullptr)
                continue;
            // The variable is created on its own, outside any field, so a faulty default is
            // reported under its own name. The reference taken below keeps it alive during loading
            // and is given back at the end of the pass.
            auto* variable = signature->variableClass->createObject (nullptr);
            ASSERT_NE (variable, nullptr) << name << "::" << signature->name;
            variable->addReference();
            auto declared = signature->getState ("default");
            // Gives the declared state the current version of the variable's class before loading,
            // so that the default is read as present-day text and not as that of an older
            // document.
            declared->setVersion (signature->variableClass->getVersion());
            juce::String errors;
            qel::ToStringExecutionContext context (&errors);
            qel::loadObjectFromState (*variable, context, declared, qel::importDiscardsOutdated);
            EXPECT_TRUE (errors.isEmpty()) << name << "::" << signature->name << ": " << errors;
            variable->releaseReference();
            ++checked;
        }
    }
    EXPECT_GE (checked, 20);
}

TEST_F (LayerBasedFields, DefaultLabelIsTheClassNameFollowedByTheMapsFriendlyName)
{
    Held<vimor::IntensityLayerField> field ("IntensityLayerField");
    // The first comparison ties the label to whatever the map calls itself, and the second fixes
    // the actual words. With the map gone, the label must end without a trailing space.
    EXPECT_EQ (field->getDefaultLabel(), "Layer Intensity " + field->map.get()->getFriendlyName());
    EXPECT_EQ (field->getDefaultLabel(), "Layer Intensity Linear Gradient");
    field->map.set (nullptr, true);
    EXPECT_EQ (field->getDefaultLabel(), "Layer Intensity");
}

TEST_F (LayerBasedFields, StatusWarnsAgainstDirectStrengthsNamingOnlyPositionStrengthWhenBothAreSet)
{
    // Both warnings end in the same words, so the table only spells out the parameter's name. A
    // row with an empty message stands for a valid field.
    const juce::String tail (" parameter may lead to incorrect physical behaviours and may be removed in future versions");
    struct Case
    {
        double position, velocity;
        juce::String message;
    };
    // With 0.5 for both strengths the expected text equals that of the row with position alone:
    // the position strength takes precedence and the messages are not joined.
    const Case cases[] = { { 0.0, 0.0, {} },
                           { 0.5, 0.0, "Using Position Strength" + tail },
                           { 0.0, 0.5, "Using Velocity Strength" + tail },
                           { 0.5, 0.5, "Using Position Strength" + tail } };
    for (const char* name : { "IntensityLayerField", "NormalMapLayerField" })
        for (const auto& c : cases)
        {
            Held<vimor::LayerBasedField> field (name);
            field->positionStrength.setValue (c.position, true);
            field->velocityStrength.setValue (c.velocity, true);
            bool valid = false;
            // A fresh status for each case keeps the message of one row from reaching the next.
            qel::SuccessStatus status;
            valid = field->checkValidity (status);
            EXPECT_EQ (status.getMessage(), c.message) << name << " " << c.position << " " << c.velocity;
            // A warning also makes checkValidity return false, so a false result alone does not
            // mean an error; isWarning and isError tell the two apart.
            EXPECT_EQ (valid, c.message.isEmpty());
            EXPECT_EQ (status.isWarning(), c.message.isNotEmpty());
        }

    Held<vimor::LayerBasedField> field ("IntensityLayerField");
    field->map.set (nullptr, true);
    // This strength would give a warning by itself. It is set to show that the missing map wins:
    // the status is an error and carries only that message.
    field->positionStrength.setValue (1.0, true);
    qel::SuccessStatus status;
    EXPECT_FALSE (field->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Missing map");
}

TEST_F (LayerBasedFields, OlderDocumentsLoadTheirStrengthsSizeAndPosition)
{
    Held<vimor::IntensityLayerField> field ("IntensityLayerField");
    // The four older names end up in three places: the strengths in the field's influences, the
    // size in the frustum held by mapping, and the position in the placement. The numbers are
    // exact in binary, so the checks below can compare for equality.
    const auto errors = load (*field, "{directionalStrength = 0.25, orthogonalStrength = -0.5, size = {width = 2.0, height = 3.0}, "
                                      "position = {x = 1.0, y = 2.0, z = 3.0}}");
    EXPECT_EQ (errors, "");
    EXPECT_EQ (field->directionalInfluence.getValue(), 0.25);
    EXPECT_EQ (field->orthogonalInfluence.getValue(), -0.5);
    auto* frustum = dynamic_cast<vimor::OrthographicFrustum*> (field->mapping.get());
    ASSERT_NE (frustum, nullptr);
    EXPECT_EQ (frustum->size.getWidth(), 2.0);
    EXPECT_EQ (frustum->size.getHeight(), 3.0);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (field->placement.get());
    ASSERT_NE (placement, nullptr);
    EXPECT_EQ (placement->position.getVector(), glm::vec3 (1.0f, 2.0f, 3.0f));
    // The orientation stays the default quarter turn.
    const auto expected = glm::translate (glm::mat4 (1.0f), glm::vec3 (1.0f, 2.0f, 3.0f)) * glm::rotate (glm::mat4 (1.0f), 1.570796f, glm::vec3 (1.0f, 0.0f, 0.0f));
    // The turn is applied first and the translation second, so the loaded position is not itself
    // turned and the layer's centre lands at (1, 2, 3).
    EXPECT_LT (layer3dtest::maxDifference (placement->getMatrix(), expected), 1e-6f);
}

TEST_F (LayerBasedFields, PrepareTakesTheMapsTextureAndPlacesTheProjectionInTheHoldingNode)
{
    Held<vimor::Node> node ("Node");
    auto* system = layertest::make<vimor::ParticlesNodeGenerator> ("ParticlesNodeGenerator");
    ASSERT_NE (system, nullptr);
    // The field finds its world matrix through the system that holds it and the node that holds
    // the system, so this chain is built before prepare is called.
    node->generator.set (system, true);
    auto* field = layertest::make<vimor::IntensityLayerField> ("IntensityLayerField");
    system->fields.append (field, true);

    const auto placement = field->placement.get()->getMatrix();
    const auto moved = glm::translate (glm::mat4 (1.0f), glm::vec3 (2.0f, -1.0f, 0.5f)) * glm::rotate (glm::mat4 (1.0f), 0.3f, glm::vec3 (0.0f, 1.0f, 0.0f));
    // The second pass proves that prepare computes the matrices anew for a moved node instead of
    // keeping those of the first.
    for (const auto& world : { glm::mat4 (1.0f), moved })
    {
        node->worldMatrix.setMatrix (world);
        field->prepare();
        // The order of the product matters. With world on the left the layer's centre goes to (2,
        // −1, 0.5); with the factors swapped the quarter turn would carry it to (2, −0.5, −1). The
        // inverse gets a wider tolerance because inverting adds rounding.
        EXPECT_LT (layer3dtest::maxDifference (field->worldPlacementMatrix.getMatrix(), world * placement), 1e-6f);
        EXPECT_LT (layer3dtest::maxDifference (field->inverseWorldPlacementMatrix.getMatrix(), glm::inverse (world * placement)), 1e-5f);
    }
    ASSERT_NE (field->texture.get(), nullptr);
    EXPECT_EQ (field->texture.get(), field->map.get()->getTexture());

    // Without a map the shader reads a transparent texture; unloading drops the reference.
    field->map.set (nullptr, true);
    // Clearing the map does not itself decide what the shader reads; prepare has to run again to
    // replace the texture taken from the former map.
    field->prepare();
    auto* empty = dynamic_cast<vimor::UniformTexture*> (field->texture.get());
    ASSERT_NE (empty, nullptr);
    EXPECT_EQ (empty->color.getAlpha(), 0.0);
    field->unload();
    EXPECT_EQ (field->texture.get(), nullptr);
}

TEST_F (LayerBasedFields, TheProjectionKeepsItsOwnShapeInsteadOfTheCanvas)
{
    Held<vimor::IntensityLayerField> field ("IntensityLayerField");
    auto* frustum = dynamic_cast<vimor::OrthographicFrustum*> (field->mapping.get());
    ASSERT_NE (frustum, nullptr);
    vimor::FrameInformation frame;
    // preUpdate comes first because the frustum's inherited aspect ratio must be off by the time
    // postUpdate runs. The size then stays 1 × 1 and the ratio 1, whatever the shape of the frame.
    field->preUpdate (frame);
    EXPECT_FALSE (frustum->inheritedAspectRatio.isEnabled());
    frustum->postUpdate (frame);
    EXPECT_EQ (frustum->size.getWidth(), 1.0);
    EXPECT_EQ (frustum->size.getHeight(), 1.0);
    EXPECT_EQ (frustum->getAspectRatio(), 1.0f);
}

} // namespace layerBasedFieldsTest
