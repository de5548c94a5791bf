// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The utility component's registration and the CPU side of its classes: the rows in order with
// their attributes and property tables, the triangles rendered geometry before any computation,
// and groups and references that hand their input through.
#include "../ModifierTestSupport.h"

#include "Libraries/VimorSDK/Graphics/DummyGraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/UtilityNodeModifiers.h"
#include "Plugins/Standard/3dLayers/Modifier/Utility/_3dLayersModifierUtilityLibrary.h"

namespace utilityLibraryTest
{
using maskTestSupport3d::make;
using modifierTestSupport::ModifierSuite;
using vimor::GeometryProperty;
using UtilityLibrary = ModifierSuite;

/** The names and default texts of the object's variables after the inherited ones of base. */
juce::StringArray ownVariables (const qel::Object& object, const char* base)
{
    juce::StringArray names;
    auto* cls = object.getClass();
    // Signatures list inherited variables first, so the base's count is the index of the first one
    // added below it. The base has to be registered, as the lookup is dereferenced unchecked.
    const int first = qel::findClassByName (base)->getNumVariableSignatures();
    for (int i = first; i < cls->getNumVariableSignatures(); ++i)
    {
        auto* signature = cls->getVariableSignature (i);
        // Yields texts such as "invertNormals = 'Boolean True": the name, then the saved state of
        // the value in this very object, which is the default as long as the object is freshly
        // made.
        names.add (signature->getName() + " = " + qel::toText (*qel::saveObjectToState (*object.getVariable (i), false)).trim());
    }
    return names;
}

TEST_F (UtilityLibrary, RegistersItsFifteenClassesInTheirRowsOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Utility");
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "Utility");
    juce::StringArray rows;
    // Each class becomes "name : base". Comparing the whole array checks names, bases, order and
    // count at once, so inserting or moving a registration means editing the expected list at the
    // same place.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + " : " + (cls->getBaseClass() != nullptr ? cls->getBaseClass()->getName() : juce::String ("<none>")));
    const juce::StringArray expected {
        "IdentityPointsRenderedGeometryShader : GeometryShader",
        "IdentityPointsRenderedGeometry : PointsRenderedGeometry",
        "IdentityLinesRenderedGeometryShader : GeometryShader",
        "IdentityLinesRenderedGeometry : LinesRenderedGeometry",
        "IdentityTrianglesRenderedGeometryShader : GeometryShader",
        "IdentityTrianglesRenderedGeometry : TrianglesRenderedGeometry",
        "ComputedGeometry : DecoratorGeometry",
        "ComputeIfInstancedGeometry : ComputedGeometry",
        "ComputeNodeModifier : NodeModifier",
        "ReferenceNodeModifier : NodeModifier",
        "GroupNodeModifier : NodeModifier",
        "InvertNormalsVertexModifier : VertexModifier",
        "InvertNormalsNodeModifier : ShaderVertexNodeModifier(InvertNormalsVertexModifier)",
        "RecomputeNormalsGeometryShader : GeometryShader",
        "ApplyNormalsVertexModifier : VertexModifier",
    };
    EXPECT_EQ (rows, expected);
    // Ties the library's own name table to the registered classes, so that a class added to one
    // and not the other is noticed.
    EXPECT_EQ (rows.size(), (int) std::size (vimor::_3dLayersModifierUtilityLibrary::classNames));

    for (auto* cls : library->getClasses())
    {
        SCOPED_TRACE (cls->getName());
        EXPECT_FALSE (cls->isAbstract());
        // Picks the classes that carry shader source by their names. ComputedGeometry and
        // ComputeIfInstancedGeometry match the last condition; ComputeNodeModifier does not, since
        // it ends in NodeModifier, nor do the rendered geometries, which start with Identity. A
        // new class with shader code but another naming pattern would slip past this check.
        const bool shaderClass = cls->getName().endsWith ("Shader") || cls->getName().endsWith ("VertexModifier") || (cls->getName().startsWith ("Compute") && cls->getName().endsWith ("Geometry"));
        if (shaderClass)
        {
            // The fallback is empty, so a class without the attribute fails here as well.
            EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", ""), "src/Plugins/Standard/3dLayers/Modifier/Utility/" + cls->getName());
        }
    }
    auto* group = qel::findClassByName ("GroupNodeModifier");
    auto* reference = qel::findClassByName ("ReferenceNodeModifier");
    // The fallback passed in these three checks is true, the opposite of what is expected, so the
    // attribute must really be declared; leaving it out would fail.
    EXPECT_FALSE (group->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_FALSE (reference->getVariableBooleanAttribute (nullptr, "creatableInteractively", true));
    EXPECT_FALSE (reference->getVariableBooleanAttribute (nullptr, "canShareReferences", true));
    auto* recompute = qel::findClassByName ("RecomputeNormalsGeometryShader");
    // Triangles go in and points come out because the stage writes accumulated values to single
    // texels of a target instead of drawing surfaces.
    EXPECT_EQ (recompute->getVariableStringAttribute (nullptr, "inputGeometryType", ""), "triangles");
    EXPECT_EQ (recompute->getVariableStringAttribute (nullptr, "outputGeometryType", ""), "points");
    for (const char* stage : { "IdentityPointsRenderedGeometryShader", "IdentityLinesRenderedGeometryShader", "IdentityTrianglesRenderedGeometryShader" })
    {
        auto held = make (stage);
        auto* shader = dynamic_cast<graphics::GeometryShader*> (held.object);
        ASSERT_NE (shader, nullptr);
        // An identity stage has to emit the primitive kind it receives, whichever of the three
        // kinds that is.
        EXPECT_EQ (shader->getInputGeometryType(), shader->getOutputGeometryType()) << stage;
    }
}

TEST_F (UtilityLibrary, PropertiesFollowTheInheritedOnesWithTheirDefaults)
{
    const struct
    {
        const char* cls;
        // Variables up to and including this class's are skipped. It need not be the direct base:
        // InvertNormalsNodeModifier derives from a ShaderVertexNodeModifier instance, yet counting
        // from NodeModifier also covers what that intermediate class adds.
        const char* base;
        juce::StringArray variables;
    } rows[] = {
        { "GroupNodeModifier", "NodeModifier", { "modifiers = 'OwnedVector(NodeModifier) void" } },
        { "InvertNormalsNodeModifier", "NodeModifier", { "invertNormals = 'Boolean True", "invertTangents = 'Boolean False", "invertBitangents = 'Boolean False" } },
        { "InvertNormalsVertexModifier", "VertexModifier", { "invertNormals = 'Boolean True", "invertTangents = 'Boolean False", "invertBitangents = 'Boolean False" } },
        { "RecomputeNormalsGeometryShader", "GeometryShader", { "outputResolution = 'PixelSize {width = 0, height = 0}", "geometry = 'WeakPointer(Geometry) -> nil" } },
        { "ApplyNormalsVertexModifier", "VertexModifier", { "geometry = 'WeakPointer(Geometry) -> nil", "normals = 'WeakPointer(Sampler2d) -> nil" } },
    };
    for (const auto& row : rows)
    {
        auto held = make (row.cls);
        ASSERT_NE (held.object, nullptr) << row.cls;
        // Compared as one joined string, so a missing, extra, renamed or reordered property fails,
        // and the message shows both lists in full.
        EXPECT_EQ (ownVariables (*held.object, row.base).joinIntoString ("; "), row.variables.joinIntoString ("; ")) << row.cls;
    }
    auto reference = make ("ReferenceNodeModifier");
    auto* cls = reference.object->getClass();
    // The referencer is checked by its declared class alone, not by a default text as in the
    // table.
    EXPECT_EQ (cls->getVariableSignature (cls->findVariableIndex ("referencer"))->getVariableClass()->getName(), "Referencer(NodeModifier)");

    auto compute = make ("ComputeNodeModifier");
    auto* computeClass = compute.object->getClass();
    EXPECT_EQ (computeClass->getNumVariableSignatures(), qel::findClassByName ("NodeModifier")->getNumVariableSignatures()) << "no property of its own";
    // The first check expects the inherited masks to be hidden for ComputeNodeModifier, the second
    // that they stay visible on NodeModifier itself. Together they show that hiding them in the
    // derived class does not change the base.
    EXPECT_FALSE (computeClass->getVariableBooleanAttribute (computeClass->findVariableSignature ("masks"), "visible", true)) << "masks are hidden";
    EXPECT_TRUE (qel::findClassByName ("NodeModifier")->getVariableBooleanAttribute (qel::findClassByName ("NodeModifier")->findVariableSignature ("masks"), "visible", true));
}

TEST_F (UtilityLibrary, ATrianglesRenderedGeometryNeverComputedHasNoTrianglesAndDrawsNothing)
{
    auto held = make ("IdentityTrianglesRenderedGeometry");
    auto& triangles = *dynamic_cast<vimor::IdentityTrianglesRenderedGeometry*> (held.object);
    vimor::DummyGraphicsRenderer renderer;
    EXPECT_EQ (triangles.getNumTriangles(), 0u);
    EXPECT_EQ (triangles.getNumLines(), 0u);
    EXPECT_EQ (triangles.getNumPoints(), 0u);
    // Drawing nothing still counts as success for the kind this geometry holds; false is the
    // answer for a kind it does not support. Callers can thus tell an empty geometry from a wrong
    // request.
    EXPECT_TRUE (triangles.render (renderer, GeometryProperty::triangles, 1));
    EXPECT_FALSE (triangles.render (renderer, GeometryProperty::lines, 1));
    EXPECT_FALSE (triangles.render (renderer, GeometryProperty::points, 1));
    // Properties follow from the class, not from the content: triangles and texCoords are reported
    // although the count is zero.
    EXPECT_TRUE (triangles.hasProperty (GeometryProperty::triangles));
    EXPECT_TRUE (triangles.hasProperty (GeometryProperty::texCoords));
    EXPECT_FALSE (triangles.hasProperty (GeometryProperty::points));
    EXPECT_TRUE (triangles.isReady (false));
    // Readiness is a plain flag that starts true and is independent of whether anything was
    // computed.
    triangles.ready = false;
    EXPECT_FALSE (triangles.isReady (false)) << "a copy answers its readiness flag";

    qel::BufferArray layouts;
    triangles.getFeedbackBufferLayouts (layouts);
    juce::StringArray entries;
    for (int i = 0; i < layouts.size(); ++i)
        entries.add (layouts.get (i)->layout.getName() + " " + juce::String ((int) layouts.get (i)->layout.getComponentCount()));
    // This order is what readers of the records rely on: the normal starts at float 3 + 2 + 4 = 9,
    // the tangent at 12 and the bitangent at 15. Reordering the entries would break those offsets.
    EXPECT_EQ (entries.joinIntoString (", "), "position 3, texCoord 2, color 4, normal 3, tangent 3, bitangent 3");
    // 18 floats of 4 bytes each, with no padding between the attributes.
    EXPECT_EQ (layouts.computeStride(), 72u);
}

TEST_F (UtilityLibrary, AComputeIfInstancedGeometryAnswersAsItsInputBeforeAnyBake)
{
    auto held = make ("ComputeIfInstancedGeometry");
    auto& instanced = *dynamic_cast<vimor::ComputeIfInstancedGeometry*> (held.object);
    vimortest::Held mesh (new modifierTestSupport::AnyPropertyGeometry());
    instanced.geometry.set (mesh.object, true);
    // Until a bake exists, the questions about properties and counts go to the input, while
    // isComputed still says no.
    EXPECT_TRUE (instanced.hasProperty (GeometryProperty::volume));
    EXPECT_EQ (instanced.getNumTriangles(), mesh.as<vimor::Geometry>()->getNumTriangles());
    EXPECT_FALSE (instanced.isComputed (GeometryProperty::triangles));
    // The mesh is declared after the instanced geometry and so leaves scope first; the pointer is
    // cleared while both still exist.
    instanced.geometry.set (nullptr, false);

    auto computed = make ("ComputedGeometry");
    auto& plain = *dynamic_cast<vimor::ComputedGeometry*> (computed.object);
    plain.geometry.set (mesh.object, true);
    // The contrast to the class above: a plain ComputedGeometry answers from its baked result
    // alone, so with the same input it has no triangles and no volume. It is nevertheless ready,
    // as an absent bake is not treated as one still pending.
    EXPECT_FALSE (plain.hasProperty (GeometryProperty::triangles)) << "nothing baked";
    EXPECT_FALSE (plain.hasProperty (GeometryProperty::volume));
    EXPECT_EQ (plain.getNumTriangles(), 0u);
    EXPECT_TRUE (plain.isReady (false));
    plain.geometry.set (nullptr, false);
}

//==============================================================================
TEST_F (UtilityLibrary, AnEmptyOrInactiveGroupHandsItsInputThrough)
{
    vimor::DummyGraphicsRenderer renderer;
    vimortest::Held input (new modifierTestSupport::AnyPropertyGeometry());
    auto held = make ("GroupNodeModifier");
    auto& group = *dynamic_cast<vimor::GroupNodeModifier*> (held.object);
    // Pointer equality is meant: an empty group returns the very geometry it was given, not an
    // equivalent wrapper.
    EXPECT_EQ (group.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);

    auto* member = qel::dynamicCast<vimor::NodeModifier> (qel::findClassByName ("InvertNormalsNodeModifier")->createObject (nullptr));
    ASSERT_NE (member, nullptr);
    group.modifiers.append (member, true);
    member->setActivation (qel::ActivationState::inactive);
    EXPECT_EQ (group.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);
    // The same member, once active, must yield another geometry. Without this counterpart the
    // inactive case would also pass if the group ignored its members altogether.
    member->setActivation (qel::ActivationState::active);
    EXPECT_NE (group.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);
}

TEST_F (UtilityLibrary, AReferenceWithoutTargetOrInACycleHandsItsInputThrough)
{
    vimor::DummyGraphicsRenderer renderer;
    vimortest::Held input (new modifierTestSupport::AnyPropertyGeometry());
    auto first = make ("ReferenceNodeModifier");
    auto second = make ("ReferenceNodeModifier");
    auto& a = *dynamic_cast<vimor::ReferenceNodeModifier*> (first.object);
    auto& b = *dynamic_cast<vimor::ReferenceNodeModifier*> (second.object);
    // No address is set yet, so there is nothing to resolve and the input comes back.
    EXPECT_EQ (a.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);

    a.referencer.shared.setValue (true);
    b.referencer.shared.setValue (true);
    // Builds the shortest cycle between two objects, a → b → a. Applying either one has to stop
    // when it meets itself again, instead of recursing without end, and it is tried from both
    // ends.
    a.referencer.address.setDirectTarget (&b);
    b.referencer.address.setDirectTarget (&a);
    EXPECT_EQ (a.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);
    EXPECT_EQ (b.apply (renderer, *input.as<vimor::Geometry>(), nullptr), input.object);
    // Acquiring again succeeds only if the applications above gave back what they had acquired, on
    // the cyclic path too. This acquisition is the test's own and is paired with the release that
    // follows.
    EXPECT_NE (a.referencer.acquireReferencedElement (true), nullptr) << "released after the step";
    a.referencer.releaseReferencedElement();
    // Both directions are cleared so that neither object still points at the other when they are
    // destroyed.
    a.referencer.address.setDirectTarget (nullptr);
    b.referencer.address.setDirectTarget (nullptr);
}

TEST_F (UtilityLibrary, TheFuzzSeedsLoadWithoutReports)
{
    vimor::DummyGraphicsRenderer renderer;
    vimortest::Held input (new modifierTestSupport::AnyPropertyGeometry());
    // Resolves to the FuzzModifiersSeeds folder beside Utility, from the path known at compile
    // time, so the source tree has to be in place when the test runs.
    const auto folder = juce::File (__FILE__).getParentDirectory().getSiblingFile ("FuzzModifiersSeeds");
    const struct
    {
        const char* seed;
        const char* cls;
        // Direct members of a group; nested ones are not counted. For the classes that are not
        // groups the value is not looked at.
        int members;
    } seeds[] = {
        { "document-group-invert-and-compute", "GroupNodeModifier", 2 },
        { "document-group-nested-with-inactive-member", "GroupNodeModifier", 2 },
        { "document-reference-without-target", "ReferenceNodeModifier", 0 },
        { "document-invert-normals", "InvertNormalsNodeModifier", 0 },
    };
    for (const auto& s : seeds)
    {
        SCOPED_TRACE (s.seed);
        // Past the form and spare bytes, the document's content is the modifier's text.
        juce::MemoryBlock data;
        ASSERT_TRUE (folder.getChildFile (s.seed).loadFileAsData (data));
        // Guards the pointer offset and the size minus 2 in the next statement.
        ASSERT_GT (data.getSize(), 2u);
        const auto document = juce::String::fromUTF8 (static_cast<const char*> (data.getData()) + 2, (int) data.getSize() - 2);
        // Cuts out what follows the marker and drops the closing character of the enclosing
        // document: "{content = => X}" would leave "X". If the marker is absent the text is empty,
        // so a change to the seeds' format surfaces in the checks below.
        const auto text = document.fromFirstOccurrenceOf ("content = => ", false, false).dropLastCharacters (1);
        juce::String errors;
        auto held = maskTestSupport3d::parse (text, errors);
        EXPECT_TRUE (errors.isEmpty()) << errors;
        auto* modifier = qel::dynamicCast<vimor::NodeModifier> (held.object);
        ASSERT_NE (modifier, nullptr);
        EXPECT_EQ (modifier->getClassName(), s.cls);
        if (auto* group = dynamic_cast<vimor::GroupNodeModifier*> (modifier))
        {
            EXPECT_EQ (group->modifiers.size(), s.members);
        }
        // Only a result is required, not which one: a reference without target hands back the
        // input, while an active inversion returns a new geometry.
        EXPECT_NE (modifier->apply (renderer, *input.as<vimor::Geometry>(), nullptr), nullptr);
    }
}

} // namespace utilityLibraryTest
