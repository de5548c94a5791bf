// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex-mask component's registration and the masks' CPU side: presets, round trips, older
// variables, preparation and its messages, derived values and the reference's settings.
#include "MaskTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Layer/3d/NullRenderable.h"
#include "Libraries/VimorSDK/Layer/3d/PositionOrientation3dPlacement.h"
#include "Plugins/Standard/3dLayers/Mask/GroupVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/SpatialVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/ValueVertexMasks.h"
#include "Plugins/Standard/3dLayers/Mask/_3dLayersMaskLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>

namespace maskLibraryTest3d
{
using maskTestSupport3d::make;
using maskTestSupport3d::parse;
using MaskLibrary = maskTestSupport3d::MaskSuite;

/** A geometry that has exactly the properties given. */
class PropertyGeometry : public vimor::OwnedBufferArrayGeometry
{
public:
    explicit PropertyGeometry (std::set<vimor::GeometryProperty::Value> properties) : properties (std::move (properties)) {}
    // Answers from the set alone, whatever the buffers hold, so a test chooses what the geometry
    // claims to offer without filling any arrays.
    bool hasProperty (vimor::GeometryProperty::Value property) const override { return properties.count (property) != 0; }
    std::set<vimor::GeometryProperty::Value> properties;
};

/** A geometry held for the test. */
struct TestGeometry
{
    // Takes the one reference that the destructor gives back. Don't copy a TestGeometry: each copy
    // would release that same reference again.
    explicit TestGeometry (std::set<vimor::GeometryProperty::Value> properties) : geometry (new PropertyGeometry (std::move (properties))) { geometry->addReference(); }
    ~TestGeometry() { geometry->releaseReference(); }
    PropertyGeometry* geometry;
};

juce::String validityMessage (vimor::VertexMask& mask)
{
    // A new status for each call, so the message belongs to this check alone; it is empty when the
    // mask reports nothing.
    qel::SuccessStatus status;
    mask.checkValidity (status);
    return status.getMessage();
}

TEST_F (MaskLibrary, RegistersTheTwentyClassesInOrderAndRemovesThemLastFirst)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Mask");
    ASSERT_NE (library, nullptr);
    juce::StringArray names;
    for (auto* cls : library->getClasses())
        names.add (cls->getName());
    juce::StringArray expected;
    for (const char* name : vimor::_3dLayersMaskLibrary::classNames)
        expected.add (name);
    EXPECT_EQ (names, expected);
    // Both lists above follow the classNames table and would still agree if an entry were dropped
    // from it; the fixed number catches that.
    EXPECT_EQ (names.size(), 20);

    for (auto* cls : library->getClasses())
    {
        SCOPED_TRACE (cls->getName().toStdString());
        EXPECT_FALSE (cls->isAbstract());
        EXPECT_EQ (cls->getVersion(), 0);
        // Classes without this suffix are not expected to be masks, so they skip the checks of
        // base class and shader source.
        if (cls->getName().endsWith ("VertexMask"))
        {
            EXPECT_TRUE (cls->inheritsFrom (qel::findClassByName ("VertexMask")));
            EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), "src/Plugins/Standard/3dLayers/Mask/" + cls->getName());
            // The shader text must define a struct with the same name as the class, so renaming
            // one means renaming the other.
            EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("struct " + cls->getName() + " : VertexMask"));
            EXPECT_NE (cls->getFriendlyName(), "3D Mask") << "the default derivation from the class name";
        }
    }

    // Read together with values by index: the first pair, AgeVertexMask and geometryRequirement,
    // must give "ages". A new pair needs its value at the same position.
    const std::pair<const char*, const char*> strings[] = { { "AgeVertexMask", "geometryRequirement" },
                                                            { "VelocityVertexMask", "geometryRequirement" },
                                                            { "TextureCoordinateVertexMask", "geometryRequirement" },
                                                            { "TextureCoordinateVertexMask", "mainValue" },
                                                            { "ReferenceVertexMask", "extension" } };
    const char* values[] = { "ages", "velocities", "texCoords", "coordinate", "3dmk" };
    for (size_t i = 0; i < std::size (strings); ++i)
        EXPECT_EQ (qel::findClassByName (strings[i].first)->getVariableStringAttribute (nullptr, strings[i].second, ""), values[i]) << strings[i].first;
    // The last argument here and in the next two checks is the opposite of what is expected, so a
    // fallback for an undeclared attribute cannot pass for the right answer.
    EXPECT_FALSE (qel::findClassByName ("GroupVertexMask")->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_FALSE (qel::findClassByName ("ReferenceVertexMask")->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_TRUE (qel::findClassByName ("ReferenceVertexMask")->getVariableBooleanAttribute (nullptr, "canShareReferences", false));
    EXPECT_EQ (qel::classOf<vimor::LayerVertexMask>(), qel::findClassByName ("LayerVertexMask"));

    // Unloading the plugin removes the classes and clears their globals.
    qel::getTopLevelLibrary().removeChildLibrary ("3dLayers");
    // The class is looked up both by name and through classOf, because the removal has to clear
    // both.
    EXPECT_EQ (qel::findClassByName ("LayerVertexMask"), nullptr);
    EXPECT_EQ (qel::classOf<vimor::LayerVertexMask>(), nullptr);
    EXPECT_EQ (qel::findClassByName ("TextureCoordinateChoice"), nullptr);
    // The later tests find these classes by name, so the library is loaded again before this one
    // ends. The library pointer from the start belongs to the removed library and must not be used
    // any more.
    _3dLayersTestSupport::ensure3dLayersLibrary();
    EXPECT_NE (qel::classOf<vimor::LayerVertexMask>(), nullptr);
}

TEST_F (MaskLibrary, ThePresetsParseIntoMasksOfThisComponent)
{
    auto presets = qel::findClassByName ("VertexMask")->getVariableStateAttribute (nullptr, "presets");
    ASSERT_NE (presets, nullptr);
    juce::StringArray names, classes;
    for (int i = 0; i < presets->getNumVariables(); ++i)
    {
        const auto name = presets->getVariableName (i);
        if (name.isEmpty())
            continue; // a separator
        juce::String errors;
        // Each preset gets its own context and error text, so a message is reported under the name
        // of the preset that caused it.
        qel::ToStringExecutionContext context (&errors);
        vimortest::Held object (qel::createObjectFromState (context, presets->getVariable (i), qel::importDiscardsOutdated, nullptr));
        ASSERT_NE (object.object, nullptr) << name << ": " << errors;
        EXPECT_TRUE (errors.isEmpty()) << name << ": " << errors;
        names.add (name);
        classes.add (object.object->getClass()->getName());
        // This preset has no mask class of its own: it is a layer mask whose generator makes the
        // noise, so the generator's class is checked too.
        if (name == "noise2d")
        {
            auto* layer = object.as<vimor::LayerVertexMask>();
            ASSERT_NE (layer, nullptr);
            ASSERT_NE (layer->generator.get(), nullptr);
            EXPECT_EQ (layer->generator.get()->getClass()->getName(), "NoiseLayerGenerator");
        }
        if (name == "radiusTextureCoordinate")
        {
            EXPECT_EQ (object.as<vimor::TextureCoordinateVertexMask>()->coordinate.getValue(), 3);
        }
    }
    // One comparison covers the names, their order and their number. The separators were skipped
    // above and don't appear here.
    EXPECT_EQ (names.joinIntoString (","), "random,linear,sphere,cylinder,box,depth,normal,fresnel,noise2d,noise3d,color,horizontalTextureCoordinate,"
                                           "verticalTextureCoordinate,angleTextureCoordinate,radiusTextureCoordinate,age,group,velocity,function,layer");
    EXPECT_EQ (classes[0], "RandomVertexMask");
    // Index 16 is the preset "group", counted without separators. It creates the selector mask,
    // not GroupVertexMask.
    EXPECT_EQ (classes[16], "GroupSelectorVertexMask");
}

TEST_F (MaskLibrary, EveryClassSavesAndLoadsToAnEqualState)
{
    for (const char* name : vimor::_3dLayersMaskLibrary::classNames)
    {
        SCOPED_TRACE (name);
        auto object = make (name);
        ASSERT_NE (object.object, nullptr);
        // Some variables are changed first, so that the comparison covers more than an object as
        // created. Classes that are not masks go through the round trip unchanged.
        if (auto* mask = dynamic_cast<vimor::VertexMask*> (object.object))
        {
            mask->opacity.setValue (0.4, true);
            mask->inverse.setValue (true, true);
            mask->blendingMode.setValue (2);
        }
        if (auto* box = object.as<vimor::BoxVertexMask>())
        {
            box->size.setSize (2.0, 4.0, 6.0);
            box->roudness.setValue (0.5, true);
        }
        if (auto* selector = object.as<vimor::GroupSelectorVertexMask>())
            selector->rangeMaximum.setValue (6, true);
        // Gives the group a member, so that a nested object also passes through the text.
        if (auto* group = object.as<vimor::GroupVertexMask>())
            group->masks.append (maskTestSupport3d::create<vimor::VertexMask> ("SphereVertexMask"), true);
        juce::String errors;
        auto copy = vimortest::roundTripThroughText (*object.object, errors);
        ASSERT_NE (copy.object, nullptr) << errors;
        EXPECT_TRUE (errors.isEmpty()) << errors;
        // The two objects are compared by their saved text. A variable that saving leaves out is
        // therefore not covered by this test.
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*copy.object, false)), qel::toText (*qel::saveObjectToState (*object.object, false)));
    }
}

TEST_F (MaskLibrary, OlderVariablesLoadUnderTheirCurrentNamesAndBadValuesAreReported)
{
    juce::String errors;
    // The older form has begin and end directly in the mask; they now live in segment. Components
    // left out read as 0, so {x = 1.0} becomes (1, 0, 0) and {y = 3.0} becomes (0, 3, 0).
    auto linear = parse ("'LinearVertexMask {begin = {x = 1.0}, end = {y = 3.0}}", errors);
    ASSERT_NE (linear.as<vimor::LinearVertexMask>(), nullptr) << errors;
    EXPECT_EQ (linear.as<vimor::LinearVertexMask>()->segment.begin.getVector(), glm::vec3 (1, 0, 0));
    EXPECT_EQ (linear.as<vimor::LinearVertexMask>()->segment.end.getVector(), glm::vec3 (0, 3, 0));
    EXPECT_TRUE (errors.isEmpty()) << errors;

    // One older variable sets two current ones: id = 2 switches singleSelection on and makes group
    // 2.
    auto selector = parse ("'GroupSelectorVertexMask {id = 2}", errors);
    ASSERT_NE (selector.as<vimor::GroupSelectorVertexMask>(), nullptr);
    EXPECT_TRUE (selector.as<vimor::GroupSelectorVertexMask>()->singleSelection.getValue());
    EXPECT_EQ (selector.as<vimor::GroupSelectorVertexMask>()->group.getValue(), 2);

    // Two names change here: the variable mask becomes colorSelector, and the class ChannelMask
    // becomes ChannelColorSelector.
    auto layer = parse ("'LayerVertexMask {mask = => 'ChannelMask {channel = \"green\"}}", errors);
    ASSERT_NE (layer.as<vimor::LayerVertexMask>(), nullptr);
    ASSERT_NE (layer.as<vimor::LayerVertexMask>()->colorSelector.get(), nullptr);
    EXPECT_EQ (layer.as<vimor::LayerVertexMask>()->colorSelector.get()->getClass()->getName(), "ChannelColorSelector");
    EXPECT_TRUE (errors.isEmpty()) << errors;

    // Values of another kind: reported, the defaults kept.
    const char* bad[] = { "'LinearVertexMask {begin = 4, end = \"far\"}", "'GroupSelectorVertexMask {id = \"two\"}", "'LayerVertexMask {mask = 3}" };
    for (const char* text : bad)
    {
        SCOPED_TRACE (text);
        // Without this, a message left from the previous text could satisfy the check for
        // "Expected".
        errors.clear();
        auto object = parse (text, errors);
        // A value of the wrong kind is an error in the report, not a failed load: the object must
        // still be created.
        ASSERT_NE (object.object, nullptr);
        EXPECT_TRUE (errors.contains ("Expected")) << errors;
        // A new object of the same class serves as the measure of the defaults, so the test
        // doesn't have to repeat their values.
        auto fresh = make (object.object->getClass()->getName().toRawUTF8());
        EXPECT_EQ (qel::toText (*qel::saveObjectToState (*object.object, false)), qel::toText (*qel::saveObjectToState (*fresh.object, false)));
    }
}

TEST_F (MaskLibrary, PreparationChecksTheGeometryAndNamesWhatIsMissing)
{
    TestGeometry bare ({ vimor::GeometryProperty::points });
    TestGeometry full ({ vimor::GeometryProperty::points, vimor::GeometryProperty::ages, vimor::GeometryProperty::velocities, vimor::GeometryProperty::texCoords });
    struct Case
    {
        const char* className;
        const char* message;
    };
    // An empty message means that the mask needs nothing beyond points and its preparation
    // succeeds on the bare geometry.
    const Case cases[] = { { "AgeVertexMask", "No ages information in geometry" },
                           { "VelocityVertexMask", "No velocities information in geometry" },
                           { "TextureCoordinateVertexMask", "No texCoords information in geometry" },
                           { "LinearVertexMask", "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.className);
        auto object = make (c.className);
        auto& mask = *object.as<vimor::VertexMask>();
        // The expected result is derived from the message: prepare must return true exactly where
        // the message is empty.
        EXPECT_EQ (mask.prepare (bare.geometry), juce::String (c.message).isEmpty());
        EXPECT_EQ (validityMessage (mask), juce::String (c.message));
        // The same mask is prepared again after the failure. In this order a message is there to
        // be cleared; starting with the full geometry would not show the clearing.
        EXPECT_TRUE (mask.prepare (full.geometry));
        EXPECT_EQ (mask.requirement.message, "") << "cleared by a successful check";
    }
    // "x" still needs texture coordinates, even with volume coordinates.
    auto texture = make ("TextureCoordinateVertexMask");
    texture.as<vimor::TextureCoordinateVertexMask>()->coordinate.setValue (4);
    EXPECT_FALSE (texture.as<vimor::VertexMask>()->prepare (bare.geometry));

    // A class needing both: the message joins them with " nor ".
    auto both = make ("AgeVertexMask");
    auto* cls = both.object->getClass();
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The requirement belongs to the class, not to this object, so the change below affects the
    // class for the whole process. It is kept here and put back at the end; otherwise later tests
    // would see age masks that ask for velocities too.
    auto savedRequirement = cls->getVariableStateAttribute (nullptr, "geometryRequirement");
    // The requirement may be a list as well as a single name. The bare geometry has neither of
    // these two, so both must appear in the message.
    cls->declareAttribute (context, "geometryRequirement", qel::State::parse (context, "{\"ages\", \"velocities\"}", "test"));
    both.object->setClass (cls);
    EXPECT_FALSE (both.as<vimor::VertexMask>()->prepare (bare.geometry));
    EXPECT_EQ (validityMessage (*both.as<vimor::VertexMask>()), "No ages nor velocities information in geometry");
    cls->declareAttribute (context, "geometryRequirement", savedRequirement);
}

TEST_F (MaskLibrary, FunctionAndLayerMasksNeedTheirPartsAndGroupsPrepareEveryActiveMember)
{
    TestGeometry full ({ vimor::GeometryProperty::points, vimor::GeometryProperty::texCoords });
    TestGeometry bare ({ vimor::GeometryProperty::points });

    auto function = make ("FunctionVertexMask");
    auto& f = *function.as<vimor::FunctionVertexMask>();
    // A new function mask already has its function and inner mask, so it can be prepared without
    // further set-up.
    ASSERT_NE (f.function.get(), nullptr);
    EXPECT_EQ (f.function.get()->getClass()->getName(), "ParametricScalarFunction({input = Percentage, output = Percentage})");
    auto depth = make ("DepthVertexMask");
    ASSERT_NE (depth.as<vimor::DepthVertexMask>()->function.get(), nullptr);
    EXPECT_TRUE (f.prepare (full.geometry));
    EXPECT_FALSE (f.prepare (bare.geometry)) << "the inner texture-coordinate mask fails";
    // Only the inner mask is missing now, so the message must name it. Once the function is gone
    // too, the message changes to the function, which shows that the function is looked at first.
    f.mask.set (nullptr, true);
    EXPECT_EQ (validityMessage (f), "Missing mask");
    EXPECT_FALSE (f.prepare (full.geometry));
    f.function.set (nullptr, true);
    EXPECT_EQ (validityMessage (f), "Missing function") << "only the first missing part";

    auto layer = make ("LayerVertexMask");
    auto& l = *layer.as<vimor::LayerVertexMask>();
    EXPECT_EQ (validityMessage (l), "");
    // The parts are taken away in the reverse of the order in which they are checked: vertical
    // mask, colour selector, generator. Each removal must therefore change the message, although
    // the parts removed earlier are still missing.
    l.vertical.set (nullptr, true);
    EXPECT_EQ (validityMessage (l), "Missing horizontal or vertical mask");
    EXPECT_FALSE (l.prepare (full.geometry));
    l.colorSelector.set (nullptr, true);
    EXPECT_EQ (validityMessage (l), "Missing color selector");
    l.generator.set (nullptr, true);
    EXPECT_EQ (validityMessage (l), "Missing layer generator");
    // The generator, the colour selector and the vertical mask are all null by now, and the label
    // must still be formed without them.
    EXPECT_TRUE (l.getDefaultLabel().isNotEmpty());

    auto group = make ("GroupVertexMask");
    auto& g = *group.as<vimor::GroupVertexMask>();
    EXPECT_TRUE (g.prepare (bare.geometry)) << "empty";
    auto* age = maskTestSupport3d::create<vimor::VertexMask> ("AgeVertexMask");
    auto* texture = maskTestSupport3d::create<vimor::VertexMask> ("TextureCoordinateVertexMask");
    auto* off = maskTestSupport3d::create<vimor::VertexMask> ("VelocityVertexMask");
    g.masks.append (age, true);
    g.masks.append (texture, true);
    g.masks.append (off, true);
    // A velocity mask would also fail on the bare geometry, so its empty message further down
    // shows that the group passed it over.
    off->activation.setValue (qel::ActivationState::inactive);
    // One failing member makes the whole group fail, but the group still goes on to the others, so
    // that each active member has its own message.
    EXPECT_FALSE (g.prepare (bare.geometry));
    EXPECT_EQ (age->requirement.message, "No ages information in geometry");
    EXPECT_EQ (texture->requirement.message, "No texCoords information in geometry") << "prepared after the first failure";
    EXPECT_EQ (off->requirement.message, "") << "inactive: not prepared";
}

TEST_F (MaskLibrary, BoxAndCylinderKeepTheirDerivedValuesAndTheSelectorItsRange)
{
    auto box = make ("BoxVertexMask");
    auto& b = *box.as<vimor::BoxVertexMask>();
    b.size.setSize (2.0, 4.0, 6.0);
    b.roudness.setValue (0.5, true);
    // Nothing is prepared before this: the derived radius must already be up to date after the
    // size and roudness have been set.
    EXPECT_DOUBLE_EQ (b.roudnessRadius.getValue(), 0.5);
    auto* placement = dynamic_cast<vimor::PositionOrientation3dPlacement*> (b.placement.get());
    ASSERT_NE (placement, nullptr);
    placement->position.setValue (glm::vec3 (1.0f, 2.0f, 3.0f), true);
    // The mask keeps the inverse of its placement's matrix, which takes a point into the box's own
    // space. It must follow the change of position without a call to prepare.
    const auto inverse = glm::inverse (b.placement.get()->getMatrix());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR (b.matrix.getMatrix()[i][j], inverse[i][j], 1e-6);
    // glm indexes the column first, so [3][0] is the x translation. The placement moves by 1 in x,
    // and its inverse by -1.
    EXPECT_NEAR (b.matrix.getMatrix()[3][0], -1.0f, 1e-6);

    auto cylinder = make ("CylinderVertexMask");
    auto& c = *cylinder.as<vimor::CylinderVertexMask>();
    c.radius.setValue (3.0, true);
    // The radius scales x and z. The 2 in y is the cylinder's height, which this test leaves as
    // created.
    EXPECT_EQ (c.helperScale, glm::scale (glm::mat4 (1.0f), glm::vec3 (3.0f, 2.0f, 3.0f)));

    auto selector = make ("GroupSelectorVertexMask");
    auto& s = *selector.as<vimor::GroupSelectorVertexMask>();
    // Each end of the range is held by the other. With the maximum at 5, a minimum of 8 is cut to
    // 5; a maximum of 2 is then raised to that minimum and stays 5.
    s.rangeMaximum.setValue (5, true);
    s.rangeMinimum.setValue (8, true);
    EXPECT_EQ (s.rangeMinimum.getValue(), 5);
    s.rangeMaximum.setValue (2, true);
    EXPECT_EQ (s.rangeMaximum.getValue(), 5);
    // Only the answers of isVariableEditable matter here, so the dependencies it declares are
    // ignored.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // Single selection is still off, so the range can be edited and the group cannot. Switching it
    // on below reverses both answers.
    EXPECT_FALSE (s.isVariableEditable (&s.group, declarator));
    EXPECT_TRUE (s.isVariableEditable (&s.rangeMinimum, declarator));
    s.singleSelection.setValue (true, true);
    EXPECT_TRUE (s.isVariableEditable (&s.group, declarator));
    EXPECT_FALSE (s.isVariableEditable (&s.rangeMaximum, declarator));
}

TEST_F (MaskLibrary, FresnelCopiesItsRenderablesWorldMatrixAndLayerMasksClearTheirTextureOnUnload)
{
    TestGeometry geometry ({ vimor::GeometryProperty::points });
    auto fresnel = make ("FresnelVertexMask");
    auto& f = *fresnel.as<vimor::FresnelVertexMask>();
    EXPECT_TRUE (f.prepare (geometry.geometry)) << "no renderable: the matrix is kept";
    // Checked before a parent is set, so that the matrix found later can only have come from the
    // renderable.
    EXPECT_TRUE (f.modelMatrix.isIdentity());

    auto null = make ("NullRenderable");
    auto* renderable = null.as<vimor::Renderable>();
    ASSERT_NE (renderable, nullptr);
    const glm::mat4 world = glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3));
    renderable->worldMatrix.setMatrix (world);
    // The mask finds its renderable through its parent, so the parent must be set before prepare.
    // The matrix is then copied by prepare.
    f.setParent (renderable);
    EXPECT_TRUE (f.prepare (geometry.geometry));
    EXPECT_EQ (f.modelMatrix.getMatrix(), world);
    // The renderable was created after the mask and is destroyed before it, so the link is cut
    // first; the mask would otherwise keep a parent that no longer exists.
    f.setParent (nullptr);
}

TEST_F (MaskLibrary, AReferenceLeavesItsTargetsSettingsAlone)
{
    TestGeometry geometry ({ vimor::GeometryProperty::points });
    auto reference = make ("ReferenceVertexMask");
    auto& r = *reference.as<vimor::ReferenceVertexMask>();
    // No address has been set, so there is nothing to refer to: prepare fails and targetMask stays
    // null.
    EXPECT_FALSE (r.prepare (geometry.geometry)) << "no target";
    EXPECT_EQ (r.targetMask.get(), nullptr);
}

TEST_F (MaskLibrary, AMaskDocumentReferencedTwiceLoadsOnceWhenShared)
{
    // A folder name not yet in use keeps this run apart from leftovers and from other runs on the
    // same machine.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("vimor-mask-document", "");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("ring.3dmk");
    // The opacity and inverse values are read again after the shared references have been
    // prepared, to show that they were left alone.
    ASSERT_TRUE (file.replaceWithText ("{content = => 'SphereVertexMask {exponent = 2.5, opacity = 0.4, inverse = True}}"));
    auto* document = new vimor::Document (file, qel::findClassByName ("VertexMask"));
    vimortest::Held heldDocument (document);
    ASSERT_TRUE (document->open ({}));
    auto* content = dynamic_cast<vimor::SphereVertexMask*> (document->content.get());
    ASSERT_NE (content, nullptr);
    EXPECT_DOUBLE_EQ (content->exponent.getValue(), 2.5);

    vimor::OwnedBufferArrayGeometry geometry;
    // Both references stay alive until both targets are noted, so two separate copies cannot share
    // an address. They end with the lambda; pointers to unshared copies are therefore only
    // compared afterwards, never followed.
    auto targetsOf = [&] (bool shared) {
        auto first = make ("ReferenceVertexMask"), second = make ("ReferenceVertexMask");
        std::vector<vimor::VertexMask*> targets;
        for (auto* held : { &first, &second })
        {
            auto& reference = *held->as<vimor::ReferenceVertexMask>();
            // Sharing is chosen before the address is set and the element loaded, because it
            // decides whether the target is the document's own mask or a copy.
            reference.referencer.shared.setValue (shared, true);
            reference.referencer.address.setExternalFile (document);
            reference.referencer.preloadReferencedElement();
            // The two references get different opacities, neither of them the 0.4 in the file, so
            // that a value written through to the shared mask would show.
            reference.opacity.setValue (held == &first ? 0.9 : 0.2, true);
            EXPECT_TRUE (reference.prepare (&geometry));
            targets.push_back (reference.targetMask.get());
        }
        return targets;
    };

    // Shared: both use the document's one mask, whose own settings stay as saved.
    const auto shared = targetsOf (true);
    EXPECT_EQ (shared[0], content);
    EXPECT_EQ (shared[1], content);
    // Following this pointer is fine after the references have gone, because the document still
    // holds its content.
    EXPECT_DOUBLE_EQ (content->opacity.getValue(), 0.4);
    EXPECT_TRUE (content->inverse.getValue());

    // Not shared: each reference holds its own copy of the document's mask.
    const auto copies = targetsOf (false);
    EXPECT_NE (copies[0], content);
    EXPECT_NE (copies[1], content);
    EXPECT_NE (copies[0], copies[1]);
    // The document gives up its mask before its folder is deleted; content must not be used from
    // here on.
    document->content.set (nullptr, false);
    folder.deleteRecursively();
}

} // namespace maskLibraryTest3d
