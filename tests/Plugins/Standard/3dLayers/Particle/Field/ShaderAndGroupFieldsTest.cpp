// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The custom shader, group, reference and dummy fields without GL: the registration, the front
// end's check of a field's code and the status it gives, the uniforms as dynamic variables on each
// service, which fields can join an update program, and what groups and references prepare.
#include "../../../../../Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"
#include "Libraries/VimorSDK/Layer/3d/Group3d.h"
#include "Libraries/VimorSDK/Layer/3d/Node.h"
#include "Plugins/Standard/3dLayers/Generator/Points/ParticlesNodeGenerator.h"

#include <glm/gtc/matrix_transform.hpp>
#include "Plugins/Standard/3dLayers/Particle/Field/DummyField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/GroupField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/IntensityLayerField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ReferenceField.h"
#include "Plugins/Standard/3dLayers/Particle/Field/ShaderField.h"

namespace shaderAndGroupFieldsTest
{
using maskTestSupport3d::make;

/** A field that counts its preparations. */
class TestPreparedField : public vimor::Field
{
    QEL_OBJECT (TestPreparedField, vimor::Field)

public:
    TestPreparedField() = default;
    // Only counts and does not call the base version, so prepared is exactly the number of calls
    // made on this object. A test can tell a member that was skipped (0) from one prepared twice
    // (2).
    void prepare() override { ++prepared; }
    int prepared = 0;
};

// Puts the test's own field class into the library tree, so that make and create can build it by
// its name like the plugin's fields.
class PreparedFieldLibrary : public qel::Library
{
public:
    PreparedFieldLibrary() { qel::declareClass<TestPreparedField> (*this, "TestPreparedField", "Field"); }
    // SetUpTestSuite looks the library up by this exact string. If the two differed, the lookup
    // would miss it and a repeated set-up would add the library again.
    juce::String getName() const override { return "ShaderAndGroupFieldsTestClasses"; }
};

class ShaderAndGroupFields : public maskTestSupport3d::MaskSuite
{
protected:
    // Runs before the first test of the suite. The top-level library is shared by the whole
    // process and outlives the suite, so a second run in the same process has to find what the
    // first one added.
    static void SetUpTestSuite()
    {
        maskTestSupport3d::ensureMaskLibraries();
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("ShaderAndGroupFieldsTestClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new PreparedFieldLibrary());
    }

    // Folds the validity check into one string: "valid" when the element passes, otherwise the
    // message from the status. A failed comparison then prints the reason itself.
    static juce::String statusOf (vimor::Element& element)
    {
        qel::SuccessStatus status;
        return element.checkValidity (status) ? juce::String ("valid") : status.getMessage();
    }
};

// A complete field code with the full signature. It serves as an accepted row of the front end's
// table and as the good text that repairs a refused field.
const char* const gravityMain = "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)\n"
                                "{\n    forces += intensity * vec3(0.0, -0.1, 0.0);\n}\n";

//==============================================================================
TEST_F (ShaderAndGroupFields, TheFourRowsDeclareTheirBasesAttributesAndShaderSources)
{
    for (const char* name : { "ShaderField", "DummyField", "GroupField", "ReferenceField" })
    {
        auto* cls = qel::findClassByName (name);
        ASSERT_NE (cls, nullptr) << name;
        EXPECT_EQ (cls->getBaseClass(), qel::findClassByName ("Field")) << name;
        EXPECT_FALSE (cls->isAbstract()) << name;
        EXPECT_EQ (cls->getString ("shaderSourceCodeOrigin", {}).unquoted(), "src/Plugins/Standard/3dLayers/Particle/Field/" + juce::String (name)) << name;
        // The comparison itself gives the expected value: true for the ShaderField row and false
        // for the three others, which must not be offered for interactive creation.
        EXPECT_EQ (cls->getVariableBooleanAttribute (nullptr, "creatableInteractively", true), juce::String (name) == "ShaderField") << name;
    }
    EXPECT_FALSE (qel::findClassByName ("ReferenceField")->getVariableBooleanAttribute (nullptr, "canShareReferences", true));
}

TEST_F (ShaderAndGroupFields, ANewShaderFieldHasAnEmptyMainItsOwnVariablesAndTheParticleInterface)
{
    auto held = make ("ShaderField");
    auto& field = *held.as<vimor::ShaderField>();
    // The initial text already has the full signature with an empty body. That is why an untouched
    // field passes the check and can join a program further down.
    EXPECT_EQ (field.shaderSourceCode.getValue(), "void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime) {}");
    EXPECT_EQ (field.findVariable ("sourceCode"), &field.shaderSourceCode);
    EXPECT_EQ (field.findVariable ("dynamicVariables"), &field.dynamicVariables);
    EXPECT_EQ (field.getDynamicVariables(), &field.dynamicVariables);
    EXPECT_EQ (field.getCustomShaderInterface(), &field);
    EXPECT_EQ (field.getNumShaderInputs(), 0);
    juce::StringArray names;
    field.getInterfaceNames (names);
    // Joined into one string, so the order of the names is checked together with their presence.
    EXPECT_EQ (names.joinIntoString (","), "ParticleAttributes,FunctionShape,Texture,DirectionalMap");
    EXPECT_EQ (statusOf (field), "valid");
    EXPECT_TRUE (vimor::canComposeField (field));
}

TEST_F (ShaderAndGroupFields, TheFrontEndRefusesCodeWithoutAFieldMainOrThatDoesNotCompile)
{
    struct Case
    {
        const char* text;
        const char* refusal; // empty: accepted; "*": any message
    };
    // There are two distinct messages. This one is for code with no function called main, which
    // covers both the empty text and a text that only defines push; the next is for a main that
    // exists with another signature.
    const juce::String noMain = "The field's code defines no function void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)";
    const juce::String wrongMain = "The field's main is not void main(inout ParticleAttributes attributes, inout vec3 forces, float intensity, float deltaTime)";
    // The rows keep raw pointers into noMain and wrongMain, so both strings must be declared first
    // and stay unchanged while the table is in use. The accepted rows show that parameter names
    // and "const in" are free. The wrongMain rows each break one thing: a missing parameter, a
    // lost inout, out in place of inout, and a return type other than void.
    const Case cases[] = {
        { gravityMain, "" },
        { "uniform float k = 0.5;\nvoid main(inout ParticleAttributes a, inout vec3 f, const in float i, in float dt) { a.velocity *= k; }", "" },
        { "#include \"Random.kglsl\"\nvoid main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { a.position.y = random(a.seed); }", "" },
        { "", noMain.toRawUTF8() },
        { "void push(inout vec3 f) { f.x += 1.0; }", noMain.toRawUTF8() },
        { "void main(inout ParticleAttributes a, inout vec3 f, float i) {}", wrongMain.toRawUTF8() },
        { "void main(ParticleAttributes a, inout vec3 f, float i, float dt) {}", wrongMain.toRawUTF8() },
        { "void main(inout ParticleAttributes a, out vec3 f, float i, float dt) { f = vec3(0.0); }", wrongMain.toRawUTF8() },
        { "float main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { return i; }", wrongMain.toRawUTF8() },
        { "void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f += vec3(i) }", "*" },
        { "uniform Mystery thing;\nvoid main(inout ParticleAttributes a, inout vec3 f, float i, float dt) {}", "*" },
        { "#include \"Nowhere.kglsl\"\nvoid main(inout ParticleAttributes a, inout vec3 f, float i, float dt) {}", "*" },
    };
    for (const auto& c : cases)
    {
        // The check needs no field object, only the text. An empty result means accepted, which is
        // why the accepted rows can go through the same equality test as the exact messages.
        const auto refusal = vimor::ShaderField::checkSourceCode (c.text);
        // The rows marked "*" fail on a syntax error, an unknown type or an include that is not
        // found. Their wording is not pinned, only that there is some. This branch has to come
        // before the equality, which would otherwise compare the message with a literal star.
        if (juce::String (c.refusal) == "*")
            EXPECT_TRUE (refusal.isNotEmpty()) << c.text;
        else
            EXPECT_EQ (refusal, c.refusal) << c.text;
    }
}

TEST_F (ShaderAndGroupFields, RefusedCodeIsAnErrorOnTheStatusAndKeepsTheFieldAndWhatHoldsItOutOfAProgram)
{
    auto held = make ("ShaderField");
    auto& field = *held.as<vimor::ShaderField>();
    // The statement lacks its semicolon, so the signature is right and the refusal comes from
    // compiling the body.
    field.shaderSourceCode.setValue ("void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f += vec3(i) }", true);
    qel::SuccessStatus status;
    EXPECT_FALSE (field.checkValidity (status));
    EXPECT_EQ (status.getState(), qel::SuccessStatus::error);
    EXPECT_TRUE (status.getMessage().isNotEmpty());
    // The status must carry the same text that the static check returns, so the user sees the
    // front end's own message and not a general one.
    EXPECT_EQ (status.getMessage(), vimor::ShaderField::checkSourceCode (field.shaderSourceCode.getValue()));
    EXPECT_FALSE (vimor::canComposeField (field));

    // A group with the field among its active members, and a reference to it, stay out too.
    auto group = make ("GroupField");
    auto& members = group.as<vimor::GroupField>()->fields;
    auto* refused = maskTestSupport3d::create<vimor::ShaderField> ("ShaderField");
    // This code is refused for another reason than the one above: its main takes no parameters.
    // The group test thus does not depend on a syntax error.
    refused->shaderSourceCode.setValue ("void main() {}", true);
    // The dummy is a member that can be composed. With the refused one inactive it is all that
    // remains, and the group has to become composable again.
    members.append (maskTestSupport3d::create<vimor::Field> ("DummyField"), true);
    members.append (refused, true);
    EXPECT_FALSE (vimor::canComposeField (*group.as<vimor::Field>()));
    refused->setActive (false);
    EXPECT_TRUE (vimor::canComposeField (*group.as<vimor::Field>())) << "an inactive member is not in the array";

    auto reference = make ("ReferenceField");
    auto& referenceField = *reference.as<vimor::ReferenceField>();
    // Sharing makes the reference aim at the field itself. Without it, prepare would aim at a
    // private copy, and neither the pointer comparison nor the later repair of the text would
    // reach the same object.
    referenceField.referencer.shared.setValue (true, true);
    referenceField.referencer.address.setDirectTarget (&field);
    // targetField is filled in by prepare, so it has to run before the target is read or the
    // reference is asked whether it can be composed.
    referenceField.prepare();
    EXPECT_EQ (referenceField.targetField.get(), &field);
    EXPECT_FALSE (vimor::canComposeField (referenceField));

    // A text loaded without a change notice is checked all the same.
    field.shaderSourceCode.setValue (gravityMain, false);
    EXPECT_EQ (statusOf (field), "valid");
    // The reference is not prepared again. Its answer has to follow the present text of its
    // target, not a result remembered from when the text was refused.
    EXPECT_TRUE (vimor::canComposeField (referenceField));
}

//==============================================================================
TEST_F (ShaderAndGroupFields, AUniformBecomesADynamicVariableAndAPercentageIntensityTheIntensityVariable)
{
    auto held = make ("ShaderField");
    auto& field = *held.as<vimor::ShaderField>();
    EXPECT_EQ (field.getIntensityVariable(), &field.intensity);
    // Content versions are only compared for being different. This one belongs to the initial code
    // without variables, the next to the code with k, and the third to an edited value of k.
    const auto before = field.computeContentVersion();

    // Set without a change notice, so nothing declares the variable yet. The explicit
    // updateDynamicVariables call below does that, independent of the service the test runs on.
    field.shaderSourceCode.setValue ("uniform float k = 0.5;\n"
                                     "void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f.y -= k * i; }\n",
                                     false);
    qel::updateDynamicVariables (field.dynamicVariables);
    ASSERT_EQ (field.dynamicVariables.size(), 1);
    // The uniform is called k in the code and K in its friendly name; its initialiser 0.5 becomes
    // the start value of the Real.
    EXPECT_EQ (field.dynamicVariables[0]->getFriendlyName(), "K");
    auto* k = dynamic_cast<qel::Real*> (field.dynamicVariables[0]->getValue());
    ASSERT_NE (k, nullptr);
    EXPECT_DOUBLE_EQ (k->getValue(), 0.5);
    const auto added = field.computeContentVersion();
    EXPECT_NE (added, before);
    // Only the value changes here, not the code, so the version has to take in the values of the
    // dynamic variables as well as the text.
    k->setValue (0.25, true);
    EXPECT_NE (field.computeContentVersion(), added) << "an edit of the value";
    EXPECT_EQ (field.getIntensityVariable(), &field.intensity) << "a Real named K is not the intensity";

    // The Percentage initialiser is what makes the variable a qel::Percentage and not a Real. Type
    // and name together let it take the place of the field's own intensity.
    field.shaderSourceCode.setValue ("uniform float Intensity = Percentage;\n"
                                     "void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f.y -= Intensity; }\n",
                                     false);
    qel::updateDynamicVariables (field.dynamicVariables);
    // Still one variable after the code is replaced: the entry for K has to go when its uniform
    // does, and not stay beside the new one.
    ASSERT_EQ (field.dynamicVariables.size(), 1);
    EXPECT_EQ (field.dynamicVariables[0]->getFriendlyName(), "Intensity");
    ASSERT_NE (dynamic_cast<qel::Percentage*> (field.dynamicVariables[0]->getValue()), nullptr);
    // Compared by pointer: callers must receive the dynamic variable itself, so that editing or
    // animating it acts on the field.
    EXPECT_EQ (field.getIntensityVariable(), field.dynamicVariables[0]->getValue());

    // A Real named "Intensity" is not a percentage: the field's own stays.
    field.shaderSourceCode.setValue ("uniform float Intensity = 0.5;\n"
                                     "void main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f.y -= Intensity; }\n",
                                     false);
    qel::updateDynamicVariables (field.dynamicVariables);
    ASSERT_EQ (field.dynamicVariables.size(), 1);
    EXPECT_EQ (field.getIntensityVariable(), &field.intensity);
}

TEST_F (ShaderAndGroupFields, AnEditOfTheCodeDeclaresOnTheDataServiceAndOnlyRehashesOnTheRenderingService)
{
    const juce::String withUniform = "uniform float k = 0.5;\nvoid main(inout ParticleAttributes a, inout vec3 f, float i, float dt) { f.y -= k; }\n";
    // Each row gives what one edit of the code must leave behind: how many dynamic variables exist
    // and whether the stored hash has changed. Declaring variables is the data service's part and
    // rehashing the rendering service's, and a thread of neither does nothing.
    struct Case
    {
        const char* service; // null: a thread of no service
        int variables;
        bool rehashed;
    };
    for (const Case& c : { Case { "rendering", 0, true }, Case { "data", 1, false }, Case { nullptr, 0, false } })
    {
        // The service object is built in the null row too, under the name "other", but is then
        // left out of the program's list. The thread recorded below therefore belongs to no
        // service of the program.
        serviceTestSupport::TestService service (c.service != nullptr ? c.service : "other");
        std::vector<qel::Service*> services;
        if (c.service != nullptr)
            services.push_back (&service);
        serviceTestSupport::ServiceProgram program (services);
        // Makes the test's thread count as the service's thread. It has to come before the edit,
        // because the field's reaction depends on the thread the change arrives on.
        service.recordThreadId();

        auto held = make ("ShaderField");
        auto& field = *held.as<vimor::ShaderField>();
        // Taken before the edit, so that a hash left alone can be told from one computed anew.
        const auto hash = field.getShaderSourceCodeHash();
        // Here the change notice is needed, as it is the field's reaction to the notice that is
        // being tested.
        field.shaderSourceCode.setValue (withUniform, true);
        const juce::String what = c.service != nullptr ? c.service : "no service";
        EXPECT_EQ (field.dynamicVariables.size(), c.variables) << what;
        EXPECT_EQ (field.getShaderSourceCodeHash() != hash, c.rehashed) << what;
        if (c.rehashed)
        {
            // A different hash is not enough: it must be the hash of the new text, the same that
            // the interface computes for that string directly.
            EXPECT_EQ (field.getShaderSourceCodeHash(), graphics::CustomShaderInterface::computeShaderSourceCodeHash (withUniform)) << what;
        }
    }
}

//==============================================================================
TEST_F (ShaderAndGroupFields, AGroupPreparesAndReportsItsActiveMembersOnly)
{
    auto held = make ("GroupField");
    auto& group = *held.as<vimor::GroupField>();
    // An empty group must survive being prepared. This call also comes before the members are
    // added, so it does not count in the numbers checked below.
    group.prepare();
    auto* first = maskTestSupport3d::create<TestPreparedField> ("TestPreparedField");
    auto* second = maskTestSupport3d::create<TestPreparedField> ("TestPreparedField");
    group.fields.append (first, true);
    group.fields.append (second, true);
    second->setActive (false);
    group.prepare();
    // One, although the group was prepared twice, since the first time it had no members.
    EXPECT_EQ (first->prepared, 1);
    EXPECT_EQ (second->prepared, 0);
}

TEST_F (ShaderAndGroupFields, AReferenceAimsAtItsTargetOrItsDummyAndPreparesTheTargetThroughTheReferencer)
{
    auto held = make ("ReferenceField");
    auto& reference = *held.as<vimor::ReferenceField>();
    reference.prepare();
    // With no address set, the target is the reference's own dummy and not null, so code that
    // follows targetField always has a field to work with here.
    EXPECT_EQ (reference.targetField.get(), &reference.dummy) << "unset";
    EXPECT_EQ (reference.getIntensityVariable(), &reference.intensity);
    EXPECT_EQ (reference.getDefaultLabel(), reference.referencer.toString());

    // Not shared: the reference drives its private copy of the target.
    auto target = make ("TestPreparedField");
    reference.referencer.address.setDirectTarget (target.as<TestPreparedField>());
    // The preload has to succeed before the reference is prepared; the private copy is fetched
    // from the referencer only after both.
    EXPECT_TRUE (reference.preload());
    reference.prepare();
    auto* copy = dynamic_cast<TestPreparedField*> (reference.referencer.getCopy());
    ASSERT_NE (copy, nullptr);
    // The target itself was never prepared, so this count can only come from the reference's
    // prepare passing through to the copy.
    EXPECT_EQ (copy->prepared, 1);
    EXPECT_EQ (reference.targetField.get(), copy);
    EXPECT_EQ (reference.getIntensityVariable(), &reference.intensity) << "the target's intensity does not matter";

    // The target gone, the next preparation falls back to the dummy.
    reference.referencer.address.setDirectTarget (nullptr);
    // The address is cleared first, then the reference unloaded, and only then prepared again. The
    // fall-back to the dummy is looked for after that last step.
    reference.unload();
    reference.prepare();
    EXPECT_EQ (reference.targetField.get(), &reference.dummy);
}

TEST_F (ShaderAndGroupFields, ASharedReferencePreparesItsLayerBasedTargetInTheTargetsOwnNode)
{
    // The target's node is moved; the reference's system stands at the origin.
    auto targetNode = make ("Node");
    // The layer field lives in this system, which is never gathered in the test. What prepares the
    // field can therefore only be the reference in the other system.
    auto* targetSystem = maskTestSupport3d::create<vimor::ParticlesNodeGenerator> ("ParticlesNodeGenerator");
    targetNode.as<vimor::Node>()->generator.set (targetSystem, true);
    auto* layerField = maskTestSupport3d::create<vimor::IntensityLayerField> ("IntensityLayerField");
    targetSystem->fields.append (layerField, true);
    const auto moved = glm::translate (glm::mat4 (1.0f), glm::vec3 (2.0f, -1.0f, 0.5f));
    targetNode.as<vimor::Node>()->worldMatrix.setMatrix (moved);

    auto node = make ("Node");
    auto* system = maskTestSupport3d::create<vimor::ParticlesNodeGenerator> ("ParticlesNodeGenerator");
    node.as<vimor::Node>()->generator.set (system, true);
    auto* reference = maskTestSupport3d::create<vimor::ReferenceField> ("ReferenceField");
    system->fields.append (reference, true);
    // Shared again, so the field that is prepared is the one in the moved node and its texture can
    // be read through layerField.
    reference->referencer.shared.setValue (true, true);
    reference->referencer.address.setDirectTarget (layerField);

    ASSERT_EQ (layerField->texture.get(), nullptr) << "not prepared yet";
    qel::Selection<vimor::Field> gathered;
    // Gathering the fields of the reference's system is also what prepares them. No prepare is
    // called by hand, so the checks below cover the path from system to reference to target.
    vimor::collectFields (*system, gathered);
    ASSERT_EQ (gathered.size(), 1);
    EXPECT_EQ (reference->targetField.get(), layerField);
    ASSERT_NE (layerField->texture.get(), nullptr);
    // The texture has to be the one of the field's own map, not merely any texture.
    EXPECT_EQ (layerField->texture.get(), layerField->map.get()->getTexture());
    // The placement acts first and the node's matrix second. With an identity placement the last
    // column would be (2, -1, 0.5, 1); had the reference's node been used, the translation by (2,
    // -1, 0.5) would be missing.
    const auto expected = moved * layerField->placement.get()->getMatrix();
    const auto actual = layerField->worldPlacementMatrix.getMatrix();
    // glm stores matrices by column, so c is the column and r the row, in the failure message as
    // well.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (actual[c][r], expected[c][r], 1e-6f) << c << ", " << r;
    // Emptied while both nodes still exist, so the selection lets go of the field before its owner
    // is destroyed.
    gathered.set ({}, false);
}

//==============================================================================
/** Every field of fields and of the groups among them, depth first; their class names into seen. */
void walkFields (qel::OwnedVector<vimor::Field>& fields, juce::StringArray& seen, int depth = 0)
{
    // Depths 0 to 15 are accepted, which stops a document whose groups nest without end. In a
    // helper, a failing ASSERT leaves only this call; the caller goes on with its next field.
    ASSERT_LT (depth, 16);
    for (int i = 0; i < fields.size(); ++i)
        if (auto* field = fields.get (i))
        {
            seen.addIfNotAlreadyThere (field->getClassName());
            // The answers here are thrown away on purpose: a seed may hold refused code. The calls
            // only have to return without crashing, whatever the field contains.
            qel::SuccessStatus status;
            (void) field->checkValidity (status);
            // Comes before canComposeField, because a reference learns its target here and its
            // answer depends on that target.
            field->prepare();
            (void) vimor::canComposeField (*field);
            (void) field->computeContentVersion();
            // Descends into every member that is not null, the inactive ones too, which the
            // group's own prepare leaves out.
            if (auto* group = dynamic_cast<vimor::GroupField*> (field))
                walkFields (group->fields, seen, depth + 1);
        }
}

/** The particle systems under renderables, their fields gathered and walked. */
void walkSystems (qel::OwnedVector<vimor::Renderable>& renderables, juce::StringArray& seen, int& systems)
{
    for (int i = 0; i < renderables.size(); ++i)
    {
        if (auto* node = dynamic_cast<vimor::Node*> (renderables.get (i)))
            if (auto* particles = dynamic_cast<vimor::ParticlesNodeGenerator*> (node->getGenerator()))
            {
                // A reference shared by all levels of the recursion, so the caller gets the total
                // over nested groups.
                ++systems;
                walkFields (particles->fields, seen);
                qel::Selection<vimor::Field> gathered;
                // Run after the fields were walked one by one, and its result is dropped:
                // gathering only has to complete.
                vimor::collectFields (*particles, gathered);
            }
        if (auto* group = dynamic_cast<vimor::Group3d*> (renderables.get (i)))
        {
            // A group carries fields of its own besides those of the systems inside it. They count
            // towards the seen names but not as a system.
            walkFields (group->fields, seen);
            walkSystems (group->renderables, seen, systems);
        }
    }
}

TEST_F (ShaderAndGroupFields, TheFuzzTargetsFieldSeedsLoadAndTheirFieldsAnswer)
{
    const auto folder = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Fuzz3dLayersDocumentSeeds");
    // Collected over all seeds, so a class has to occur in at least one of them and not in each.
    juce::StringArray seen;
    int seeds = 0;
    // Takes only files directly in the folder whose names begin with "fields-"; the false leaves
    // subfolders out.
    for (const auto& seed : folder.findChildFiles (juce::File::findFiles, false, "fields-*"))
    {
        SCOPED_TRACE (seed.getFileName().toStdString());
        const auto text = seed.loadFileAsString();
        ASSERT_TRUE (text.startsWithChar ('{')) << "the body of a composition";
        auto group = make ("Group3d");
        ASSERT_NE (group.as<vimor::Group3d>(), nullptr);
        // Load errors do not fail the test. They are printed only when no particle system came out
        // of the text.
        juce::String errors;
        vimortest::loadText (*group.object, text, errors);
        int systems = 0;
        walkSystems (group.as<vimor::Group3d>()->renderables, seen, systems);
        EXPECT_GE (systems, 1) << errors;
        ++seeds;
    }
    // A missing or empty folder would skip the loop without a single check, so at least one seed
    // is demanded.
    EXPECT_GE (seeds, 1);
    for (const char* name : { "ShaderField", "DummyField", "GroupField", "ReferenceField" })
        EXPECT_TRUE (seen.contains (name)) << name;
}

} // namespace shaderAndGroupFieldsTest
