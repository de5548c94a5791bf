// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The distortion component's registration and the CPU side of its referential distortions: the
// rows in order, the node modifiers' property tables made of the hosted objects' properties,
// independent hosted values, defaults read through a freshly loaded node modifier, round trips,
// and the 3D transform's smoothing shared with its mask applier.
#include "../../Mask/MaskTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/ReferentialDistortions.h"
#include "Plugins/Standard/3dLayers/Modifier/Distort/VertexDistortions.h"

namespace distortLibraryTest
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;
using DistortLibrary = maskTestSupport3d::MaskSuite;

/** The variable names of the object's class, in order. */
juce::StringArray variableNames (const qel::Object& object)
{
    // Follows the order of the class's signatures, with variables from base classes included.
    // Callers that want only the later ones cut off the front themselves.
    juce::StringArray names;
    auto* cls = object.getClass();
    for (int i = 0; i < cls->getNumVariableSignatures(); ++i)
        names.add (cls->getVariableSignature (i)->getName());
    return names;
}

/** Whether the object's variable named holds the value that text gives a fresh object of its class. */
testing::AssertionResult holds (qel::Object& object, const juce::String& name, const juce::String& text)
{
    // Both sides are compared as saved text, and the wanted value goes through the same loading
    // and saving as the real one, so the spelling of a number does not matter. Fields left out of
    // the text keep the defaults of the fresh object.
    const int index = object.getClass()->findVariableIndex (name);
    auto* variable = index >= 0 ? object.getVariable (index) : nullptr;
    if (variable == nullptr)
        return testing::AssertionFailure() << "no variable " << name;
    vimortest::Held expected (variable->getClass()->createObject (nullptr));
    juce::String errors;
    if (! vimortest::loadText (*expected.object, text, errors))
        return testing::AssertionFailure() << errors;
    const auto has = qel::toText (*qel::saveObjectToState (*variable, false)), wanted = qel::toText (*qel::saveObjectToState (*expected.object, false));
    if (has == wanted)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " is " << has << ", not " << wanted;
}

/** The saved text of the object's variable named. */
juce::String textOf (qel::Object& object, const juce::String& name)
{
    // A missing variable gives a fixed marker instead of failing, so two objects that both lack it
    // compare as equal. Make sure the variable exists before comparing two results.
    const int index = object.getClass()->findVariableIndex (name);
    auto* variable = index >= 0 ? object.getVariable (index) : nullptr;
    return variable != nullptr ? qel::toText (*qel::saveObjectToState (*variable, false)) : juce::String ("<none>");
}

TEST_F (DistortLibrary, RegistersItsReferentialDistortionsInTheirRowsOrder)
{
    // Null when the component is not registered under this path, so it is asserted before the
    // classes are walked.
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Distort");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + " : " + cls->getBaseClass()->getName());
    // The comparison goes element by element, so adding, removing or moving a registered class
    // means changing this list in step. Each hosted class stands before the node modifier whose
    // base class names it in brackets.
    const juce::StringArray expected {
        "DisplaceVertexModifier : VertexModifier",
        "DisplaceNodeModifier : ShaderVertexNodeModifier(DisplaceVertexModifier)",
        "PositionNoiseVertexModifier : VertexModifier",
        "PositionNoiseNodeModifier : ShaderVertexNodeModifier(PositionNoiseVertexModifier)",
        "SpherifyReferentialModifier : ReferentialModifier",
        "SpherifyNodeModifier : ReferentialNodeModifier(SpherifyReferentialModifier)",
        "BoxifyReferentialModifier : ReferentialModifier",
        "BoxifyNodeModifier : ReferentialNodeModifier(BoxifyReferentialModifier)",
        "SetPositionReferentialModifier : ReferentialModifier",
        "SetPositionNodeModifier : ReferentialNodeModifier(SetPositionReferentialModifier)",
        "QuantizeReferentialModifier : ReferentialModifier",
        "QuantizeNodeModifier : ReferentialNodeModifier(QuantizeReferentialModifier)",
        "Transform3dReferentialModifier : ReferentialModifier",
        "Transform3dNodeModifier : ReferentialNodeModifier(Transform3dReferentialModifier)",
        "TransformTrianglesGeometryShader : GeometryShader",
        "TransformTrianglesGeometry : TrianglesRenderedGeometry",
        "TransformTrianglesNodeModifier : NodeModifier",
        "DemultiplyVertexModifier : VertexModifier",
        "DemultiplyGeometry : VertexModifiedGeometry",
        "DemultiplyNodeModifier : VertexNodeModifier",
    };
    EXPECT_EQ (rows, expected);

    for (auto* cls : library->getClasses())
    {
        SCOPED_TRACE (cls->getName());
        EXPECT_FALSE (cls->isAbstract());
        // Classes with shader code are recognised by the ending of their name. The two geometries
        // and the node modifiers of the demultiply and triangle distortions match neither branch,
        // so for them only the check for abstract classes applies.
        if (cls->getName().endsWith ("ReferentialModifier") || cls->getName().endsWith ("VertexModifier") || cls->getName().endsWith ("GeometryShader"))
        {
            // The origin is the folder followed by the class name, without an extension, so
            // renaming a class or moving its source means updating this attribute too.
            EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), "src/Plugins/Standard/3dLayers/Modifier/Distort/" + cls->getName());
        }
        else if (cls->getName().endsWith ("NodeModifier") && ! cls->getName().startsWith ("Demultiply") && ! cls->getName().startsWith ("TransformTriangles"))
        {
            // The base class decides which kind of object is hosted. SpherifyNodeModifier has a
            // base starting with Referential and gives SpherifyReferentialModifier, while
            // DisplaceNodeModifier has one starting with ShaderVertex and gives
            // DisplaceVertexModifier.
            const auto hosted = cls->getName().replace ("NodeModifier", cls->getBaseClass()->getName().startsWith ("Referential") ? "ReferentialModifier" : "VertexModifier");
            EXPECT_EQ (cls->getClassAttribute ("shader", nullptr), qel::findClassByName (hosted));
        }
    }
    EXPECT_EQ (qel::findClassByName ("Transform3dNodeModifier")->getFriendlyName(), "3D Transform");
}

TEST_F (DistortLibrary, NodeModifiersShowTheHostedPropertiesWithTheirDeclaredDefaults)
{
    // The variables are the full list that follows intensity and masks, in order. The defaults may
    // cover only some of them: noise and transport, for example, are checked for presence and
    // position but not for their value.
    struct Row
    {
        const char* cls;
        juce::StringArray variables;
        std::vector<std::pair<const char*, const char*>> defaults;
    };
    const Row rows[] = {
        { "DisplaceNodeModifier", { "normalsSmoothing", "distance" }, { { "normalsSmoothing", "0.5" }, { "distance", "1.0" } } },
        { "PositionNoiseNodeModifier", { "noise", "transport", "strength" }, { { "strength", "{x = 1.0, y = 1.0, z = 1.0, linked = True}" } } },
        { "TransformTrianglesNodeModifier",
          { "anchor", "translation", "rotation", "scale", "flatNormals", "extrude" },
          { { "scale", "{x = 1.0, y = 1.0, z = 1.0, linked = False}" }, { "extrude", "False" } } },
        { "DemultiplyNodeModifier",
          { "instances", "interval", "differentiation", "computeNormals", "noise", "transport", "strength" },
          { { "instances", "10" }, { "strength", "0.1" }, { "interval", "{center = 0.5, size = 1.0, begin = 0.0, end = 1.0}" } } },
        { "SpherifyNodeModifier", { "sphere" }, { { "sphere", "{center = {x = 0.0, y = 0.0, z = 0.0}, radius = 1.0}" } } },
        { "BoxifyNodeModifier", { "size", "placement" }, { { "size", "{x = 1.0, y = 1.0, z = 1.0, linked = True}" } } },
        { "SetPositionNodeModifier", { "position" }, { { "position", "{x = 0.0, y = 0.0, z = 0.0}" } } },
        { "QuantizeNodeModifier", { "center", "size" }, { { "size", "0.1" } } },
        { "Transform3dNodeModifier",
          { "normalsSmoothing", "anchor", "translation", "rotation", "scale" },
          { { "normalsSmoothing", "0.5" }, { "anchor", "{x = 0.0, y = 0.0, z = 0.0}" }, { "scale", "{x = 1.0, y = 1.0, z = 1.0, linked = False}" } } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.cls);
        auto modifier = make (row.cls);
        ASSERT_NE (modifier.object, nullptr);
        juce::StringArray expected { "intensity", "masks" };
        expected.addArray (row.variables);
        auto names = variableNames (*modifier.object);
        // Drops whatever the base classes put before intensity, so the rows need not repeat it. If
        // intensity were missing, the index would be -1, nothing would be removed and the
        // comparison below would fail.
        names.removeRange (0, names.indexOf ("intensity"));
        EXPECT_EQ (names, expected);
        for (const auto& [name, text] : row.defaults)
            EXPECT_TRUE (holds (*modifier.object, name, text));
    }

    auto boxify = make ("BoxifyNodeModifier");
    auto* placement = boxify.object->getVariable (boxify.object->getClass()->findVariableIndex ("placement"));
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (placement);
    // The property is an owning pointer and not the placement itself, so it has no plain default
    // text in the table above. It is unwrapped here, and the class of the object it holds is
    // checked instead.
    ASSERT_NE (pointer, nullptr);
    EXPECT_NE (qel::dynamicCast<vimor::PositionOrientation3dPlacement> (pointer->get()), nullptr);
}

TEST_F (DistortLibrary, TwoNodeModifiersOfOneClassKeepTheirOwnValuesInTheirHostedObjects)
{
    for (const char* cls : { "QuantizeNodeModifier", "Transform3dNodeModifier" })
    {
        SCOPED_TRACE (cls);
        auto first = make (cls);
        auto second = make (cls);
        // One plain number and one property with fields of its own, so that both kinds are shown
        // to be kept apart.
        const juce::String name = juce::String (cls) == "QuantizeNodeModifier" ? "size" : "translation";
        const int index = first.object->getClass()->findVariableIndex (name);
        ASSERT_GE (index, 0);
        juce::String errors;
        // Only the first modifier is changed, by text such as {size = 0.25} or {translation = {x =
        // 2.0}}. The second stays as made and serves as the reference.
        ASSERT_TRUE (vimortest::loadText (*first.object, "{" + name + " = " + (name == "size" ? "0.25" : "{x = 2.0}") + "}", errors)) << errors;

        auto* hosted = dynamic_cast<vimor::ReferentialNodeModifier*> (first.object)->getShader();
        ASSERT_NE (hosted, nullptr);
        // The same address on both sides: the node modifier has no copy of the value but shows the
        // variable of its hosted object, so there is nothing to keep in step between the two.
        EXPECT_EQ (first.object->getVariable (index), hosted->getVariable (hosted->getClass()->findVariableIndex (name)));
        EXPECT_NE (first.object->getVariable (index), second.object->getVariable (index));
        EXPECT_NE (textOf (*first.object, name), textOf (*second.object, name));
        // The second modifier must still match a hosted object made by itself, for example a new
        // QuantizeReferentialModifier. That rules out a value shared by the class, which the first
        // modifier would have changed for both.
        EXPECT_EQ (textOf (*second.object, name), textOf (*make (juce::String (cls).replace ("NodeModifier", "ReferentialModifier").toRawUTF8()).object, name));
    }
}

TEST_F (DistortLibrary, AFreshlyLoadedNodeModifierReadsItsDefaultsThroughANewHostedObject)
{
    juce::String errors;
    // The text sets only intensity, which is the node modifier's own, and does not mention the
    // sphere. Nothing in it describes a hosted object.
    auto loaded = parse ("'SpherifyNodeModifier {intensity = 0.5}", errors);
    auto* modifier = loaded.as<vimor::SpherifyNodeModifier>();
    ASSERT_NE (modifier, nullptr) << errors;
    auto* sphere = dynamic_cast<vimor::Sphere*> (modifier->getVariable (modifier->getClass()->findVariableIndex ("sphere")));
    ASSERT_NE (sphere, nullptr);
    // Asked after the sphere has been read, so it shows that a hosted object is in place once one
    // of its properties has been used, although the text named none.
    EXPECT_NE (modifier->getExistingShader(), nullptr);
    EXPECT_EQ (sphere->radius.getValue(), 1.0);
    EXPECT_EQ (sphere->center.getVector(), glm::vec3 (0.0f));
}

TEST_F (DistortLibrary, HostedValuesSaveUnderTheNodeModifierAndLoadBackIntoItsHostedObject)
{
    // Every text sets at least one hosted property to something other than its default. The last
    // check in the loop depends on this: with intensity or normalsSmoothing alone, the hosted
    // object would equal a fresh one.
    const char* texts[] = {
        "'SpherifyNodeModifier {sphere = {center = {x = 1.0}, radius = 2.5}}",
        "'BoxifyNodeModifier {size = {x = 2.0, y = 3.0, z = 4.0, linked = False}}",
        "'SetPositionNodeModifier {intensity = 0.25, position = {y = -1.0}}",
        "'QuantizeNodeModifier {center = {z = 0.5}, size = 0.3}",
        "'Transform3dNodeModifier {normalsSmoothing = 0.8, anchor = {x = 1.0}, translation = {y = 2.0}, rotation = {z = 0.5}, scale = {x = 2.0, y = 2.0, z = 2.0}}",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE (text);
        juce::String errors;
        auto loaded = parse (text, errors);
        ASSERT_NE (loaded.object, nullptr) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto copy = vimortest::roundTripThroughText (*loaded.object, errors);
        ASSERT_NE (copy.object, nullptr) << errors;
        const auto saved = qel::toText (*qel::saveObjectToState (*copy.object, true));
        // The copy made through text must save exactly as the object it was made from, so a value
        // lost or changed on the way shows as a difference in the text.
        EXPECT_EQ (saved, qel::toText (*qel::saveObjectToState (*loaded.object, true)));
        // The values are the hosted object's.
        auto* hosted = dynamic_cast<vimor::ReferentialNodeModifier*> (copy.object)->getShader();
        ASSERT_NE (hosted, nullptr);
        // The hosted object of the copy must differ from a new one of its class. This shows that
        // the loaded values arrived in the hosted object, which equal texts of the two node
        // modifiers alone would not prove.
        EXPECT_NE (qel::toText (*qel::saveObjectToState (*hosted, true)), qel::toText (*qel::saveObjectToState (*make (hosted->getClass()->getName().toRawUTF8()).object, true)));
    }
}

TEST_F (DistortLibrary, TheTransformsSmoothingIsItsMaskAppliersOwnAndSavesWithIt)
{
    juce::String errors;
    auto loaded = parse ("'Transform3dNodeModifier {normalsSmoothing = 0.8}", errors);
    auto* transform = loaded.as<vimor::Transform3dNodeModifier>();
    ASSERT_NE (transform, nullptr) << errors;
    auto& smoothing = transform->getMaskApplier().normalsSmoothing;
    // The property in the node modifier's table is the applier's member itself, compared by
    // address. Setting one therefore sets the other, and there is only one value to save.
    EXPECT_EQ (transform->getVariable (transform->getClass()->findVariableIndex ("normalsSmoothing")), &smoothing);
    // Although it is a member of the applier, its parent is the node modifier.
    EXPECT_EQ (smoothing.getParent(), transform);
    EXPECT_DOUBLE_EQ (smoothing.getValue(), 0.8);
    EXPECT_TRUE (qel::toText (*qel::saveObjectToState (*transform, true)).contains ("normalsSmoothing = 0.8"));

    // The other distortions keep the applier's default.
    auto spherify = make ("SpherifyNodeModifier");
    // The index -1 means that the class does not show the property at all, so a user cannot set it
    // there, while the applier inside still has its 0.5.
    EXPECT_EQ (spherify.object->getClass()->findVariableIndex ("normalsSmoothing"), -1);
    EXPECT_DOUBLE_EQ (spherify.as<vimor::SpherifyNodeModifier>()->getMaskApplier().normalsSmoothing.getValue(), 0.5);
}

/** Fixed counts; records the instance count of each draw. */
class CountingGeometry : public vimor::Geometry
{
public:
    // The test class is not registered, so it borrows the registered class of its base to have a
    // valid class object.
    CountingGeometry() : Geometry (qel::findClassByName ("Geometry")) {}
    bool hasProperty (vimor::GeometryProperty::Value) const override { return true; }
    bool render (vimor::GraphicsRenderer&, vimor::GeometryProperty::Value, int instances) override
    {
        // Notes the instance count it receives and reports success. The size of the vector tells
        // how often the decorated geometry was really drawn, so a refused draw can be told from a
        // passed one.
        drawn.push_back (instances);
        return true;
    }
    // The three counts differ, so a result computed from the wrong one would show. With ten copies
    // they become 80 points, 180 lines and 120 triangles.
    std::uint64_t getNumPoints() const override { return 8; }
    std::uint64_t getNumLines() const override { return 18; }
    std::uint64_t getNumTriangles() const override { return 12; }

    std::vector<int> drawn;
};

TEST_F (DistortLibrary, DemultiplyGeometryDrawsItsCopiesOnceAndRefusesInstancedDraws)
{
    vimortest::Held box (new CountingGeometry());
    auto held = make ("DemultiplyGeometry");
    auto& demultiplied = *held.as<vimor::DemultiplyGeometry>();
    EXPECT_EQ (demultiplied.instances.getValue(), 10);
    EXPECT_EQ (demultiplied.getNumTriangles(), 0u); // nothing decorated yet
    demultiplied.geometry.set (box.object, false);
    vimor::DummyGraphicsRenderer renderer;
    auto& counting = *box.as<CountingGeometry>();
    EXPECT_TRUE (demultiplied.render (renderer, vimor::GeometryProperty::triangles, 1));
    // One instance was asked for and ten reached the inner geometry in a single call: the copies
    // are made by instancing, not by drawing ten times.
    EXPECT_EQ (counting.drawn, std::vector<int> { 10 });
    EXPECT_EQ (demultiplied.getNumTriangles(), 120u);
    EXPECT_EQ (demultiplied.getNumLines(), 180u);
    EXPECT_EQ (demultiplied.getNumPoints(), 80u);

    // Drawn (above) through the mask applier around the demultiply modifier, ten instances in one draw.
    EXPECT_EQ (demultiplied.modifier.get(), &demultiplied.getMaskApplier());
    EXPECT_EQ (demultiplied.getMaskApplier().modifier.get(), &demultiplied.getDemultiplyModifier());
    EXPECT_DOUBLE_EQ (demultiplied.getMaskApplier().normalsSmoothing.getValue(), 0.5);
    // The instance count is already used for the copies, so a draw that asks for two is refused
    // with false. The unchanged record below shows that the refusal comes before the inner
    // geometry is called.
    EXPECT_FALSE (demultiplied.render (renderer, vimor::GeometryProperty::triangles, 2));
    EXPECT_EQ (counting.drawn, std::vector<int> { 10 });

    // The property is read anew for each draw and each count, so the change takes effect without
    // setting the geometry again: one copy is drawn and the triangles fall from 120 to 12.
    demultiplied.instances.setValue (1);
    EXPECT_TRUE (demultiplied.render (renderer, vimor::GeometryProperty::triangles, 1));
    EXPECT_EQ (counting.drawn, (std::vector<int> { 10, 1 }));
    EXPECT_EQ (demultiplied.getNumTriangles(), 12u);
    demultiplied.geometry.set (nullptr, false);
}

TEST_F (DistortLibrary, DemultiplyVertexModifierDefaults)
{
    auto held = make ("DemultiplyVertexModifier");
    // The vertex modifier is made by itself here, without the node modifier or geometry that host
    // it in the other tests, so these defaults are its own and not values given by a host.
    EXPECT_TRUE (holds (*held.object, "interval", "{center = 0.5, size = 1.0, begin = 0.0, end = 1.0}"));
    EXPECT_TRUE (holds (*held.object, "differentiation", "0"));
    EXPECT_TRUE (holds (*held.object, "computeNormals", "False"));
    EXPECT_TRUE (holds (*held.object, "strength", "0.1"));
}

/** The object of a fuzz seed holding a whole ".3dm" document, loaded from its text. */
vimortest::Held loadSeed (const char* name, juce::String& errors)
{
    juce::MemoryBlock bytes;
    // The path starts from this source file: up from Distort, then into the FuzzModifiersSeeds
    // folder beside it. The source tree must therefore be there when the test runs. A file that
    // cannot be read leaves the block empty, and the text to parse is empty as well.
    juce::File (__FILE__).getParentDirectory().getSiblingFile ("FuzzModifiersSeeds").getChildFile (name).loadFileAsData (bytes);
    // Two form bytes, then the document's text.
    const auto seed = bytes.getSize() > 2 ? juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 2, (int) bytes.getSize() - 2) : juce::String();
    // Takes what follows the marker and then drops the brace that closes the outer wrapper:
    // "{content = => X}" and a line break become "X". The trimming has to come first, or the last
    // character dropped would be the line break and the brace would stay. Without the marker the
    // text is empty.
    auto text = seed.fromFirstOccurrenceOf ("{content = => ", false, false).trimEnd();
    return parse (text.dropLastCharacters (1), errors);
}

TEST_F (DistortLibrary, TheFuzzSeedsOfTheVertexDistortionsLoadWithoutErrors)
{
    // Each pair is a seed's file name and the class its document must load as. Several seeds may
    // share a class, as the three for InstantiateNodeModifier do, so the name is added to the
    // failure messages.
    for (const auto& [name, cls] : { std::pair { "document-displace", "DisplaceNodeModifier" }, std::pair { "document-position-noise", "PositionNoiseNodeModifier" },
                                     std::pair { "document-demultiply", "DemultiplyNodeModifier" }, std::pair { "document-transform-triangles", "TransformTrianglesNodeModifier" },
                                     std::pair { "document-instantiate-legacy", "InstantiateNodeModifier" },
                                     std::pair { "document-instantiate-two-generators", "InstantiateNodeModifier" },
                                     std::pair { "document-instantiate-no-generator", "InstantiateNodeModifier" } })
    {
        juce::String errors;
        auto held = loadSeed (name, errors);
        ASSERT_NE (held.object, nullptr) << name << errors;
        EXPECT_EQ (held.object->getClassName(), cls);
        EXPECT_TRUE (errors.isEmpty()) << name << errors;
    }
    juce::String errors;
    // The loop looks only at the class and the errors, which would also fit an object whose values
    // were passed over. So one seed is loaded again, and two values that differ from the defaults
    // 1.0 and 0.5 are checked.
    auto displace = loadSeed ("document-displace", errors);
    EXPECT_TRUE (holds (*displace.object, "distance", "-0.5"));
    EXPECT_TRUE (holds (*displace.object, "normalsSmoothing", "0.2"));
}

} // namespace distortLibraryTest
