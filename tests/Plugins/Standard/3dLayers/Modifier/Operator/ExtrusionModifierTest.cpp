// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The path and extrusion classes without GL: their registration in the operator component, the
// stage types and property tables, the modifiers' own variables and defaults, the editability of
// the shape position and a stored solidify read back.
#include "OperatorTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineNodeGenerators.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/ExtrudeModifiers.h"

namespace extrusionModifierTest
{
using namespace operatorTestSupport;
using ExtrusionModifier = OperatorSuite;

/** The class's own variables, in order. */
juce::StringArray ownVariables (const qel::Class& cls)
{
    juce::StringArray own;
    // Starting at the first own variable instead of zero leaves inherited variables out, so each
    // list compared below holds just what the class itself adds, in declaration order.
    for (int i = cls.getFirstOwnVariable(); i < cls.getNumVariableSignatures(); ++i)
        own.add (cls.getVariableSignature (i)->getName());
    return own;
}

TEST_F (ExtrusionModifier, PathsAndExtrusionsRegisterInTheirRowOrder)
{
    auto* library = qel::getTopLevelLibrary().findLibraryByPath ("3dLayers/Modifier/Operator");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // One text per class joins its name, its direct base and the abstract mark, so a single string
    // comparison catches a changed name, a changed parent and a lost or added abstract flag.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + " : " + cls->getBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    const juce::StringArray expected { "BaseComputedPathGeometryShader : GeometryShader abstract",
                                       "ComputedPathPointsGeometryShader : BaseComputedPathGeometryShader",
                                       "ComputedPathLinesGeometryShader : BaseComputedPathGeometryShader",
                                       "ComputedPathPointsGeometry : PointsRenderedGeometry",
                                       "ComputedPathLinesGeometry : LinesRenderedGeometry",
                                       "BaseExtrudePathGeometryShader : GeometryShader abstract",
                                       "ExtrudePathTrianglesGeometryShader : BaseExtrudePathGeometryShader",
                                       "ExtrudePathLinesGeometryShader : BaseExtrudePathGeometryShader",
                                       "ExtrudeCapTrianglesGeometryShader : GeometryShader",
                                       "ExtrudeVertexModifier : VertexModifier",
                                       "ExtrudePathTrianglesGeometry : TrianglesRenderedGeometry",
                                       "ExtrudePathLinesGeometry : LinesRenderedGeometry",
                                       "ExtrudeCapTrianglesGeometry : TrianglesRenderedGeometry",
                                       "ExtrudeCapsLinesAndPointsGeometry : VertexModifiedGeometry",
                                       "ExtrudeGeometry : GroupGeometry",
                                       "ExtrudeShapeNodeModifier : OperatorNodeModifier",
                                       "SolidifyPathNodeModifier : OperatorNodeModifier" };
    // Other classes share this library, so only rows that match an expected text exactly are kept.
    // The comparison then fixes the relative order of the listed classes: an unrelated class
    // registered between them does no harm, while a missing, renamed, re-parented or doubled one
    // changes the list and fails.
    juce::StringArray ours;
    for (const auto& row : rows)
        if (expected.contains (row))
            ours.add (row);
    EXPECT_EQ (ours, expected);
    // After the repeat modifier, before the symmetries.
    EXPECT_GT (rows.indexOf (expected[0]), rows.indexOf ("RepeatNodeModifier : NodeModifier"));
    // indexOf gives -1 for a row that is not found, so a missing symmetry row fails this
    // comparison too.
    EXPECT_LT (rows.indexOf (expected.strings.getLast()), rows.indexOf ("BaseSymmetryGeometry : SelectionGroupGeometry abstract"));

    struct Stage
    {
        // The last field, variables, lists the names separated by spaces, in declaration order; it
        // is split into an array where it is compared.
        const char* cls;
        const char* input;
        const char* output;
        const char* variables;
    };
    // The primitive kinds show how an extrusion is built: lines of the shape swept along the path
    // give triangles, points of the shape give lines, and the caps stay triangles. The two
    // computed path stages keep the kind they receive.
    for (const auto& s : { Stage { "ComputedPathLinesGeometryShader", "lines", "lines", "" },
                           Stage { "ComputedPathPointsGeometryShader", "points", "points", "" },
                           Stage { "ExtrudePathTrianglesGeometryShader", "lines", "triangles", "pathSegmentsGeometryBuffer" },
                           Stage { "ExtrudePathLinesGeometryShader", "points", "lines", "pathSegmentsGeometryBuffer" },
                           Stage { "ExtrudeCapTrianglesGeometryShader", "triangles", "triangles",
                                   "pathVerticesGeometryBuffer pathVertexIndex inverseNormals shapeVertexIndexInPath colorBlendingMode" },
                           Stage { "ExtrudeVertexModifier", "", "", "pathVerticesGeometryBuffer shapeVertexIndexInPath colorBlendingMode" } })
    {
        // All rows run through the same expectations, so the trace adds the class name that tells
        // which row failed.
        SCOPED_TRACE (s.cls);
        auto* cls = qel::findClassByName (s.cls);
        // A fatal check, because the lines after it dereference the class; a missing class
        // therefore ends the whole test and the remaining rows are not tried.
        ASSERT_NE (cls, nullptr);
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "inputGeometryType", ""), s.input);
        EXPECT_EQ (cls->getVariableStringAttribute (nullptr, "outputGeometryType", ""), s.output);
        // Tokens are split at white space and the arrays are compared element by element, so a
        // changed order fails as well as a changed name.
        EXPECT_EQ (ownVariables (*cls), juce::StringArray::fromTokens (s.variables, false));
        EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCodeOrigin", "").startsWith ("src/Plugins/Standard/3dLayers/Modifier/Operator/"));
        // Only the text of the shader is looked at, as nothing is compiled without GL: it has to
        // define a struct named exactly like the class.
        EXPECT_TRUE (cls->getVariableStringAttribute (nullptr, "shaderSourceCode", "").contains ("struct " + juce::String (s.cls)));
    }
    EXPECT_EQ (ownVariables (*qel::findClassByName ("BaseComputedPathGeometryShader")), juce::StringArray ({ "endPrimitive" }));
    // These three are shared by both path extrusion stages, which is why their rows in the table
    // name only pathSegmentsGeometryBuffer. The cap triangles stage derives from GeometryShader
    // directly and so declares the same three itself.
    EXPECT_EQ (ownVariables (*qel::findClassByName ("BaseExtrudePathGeometryShader")),
               juce::StringArray ({ "pathVerticesGeometryBuffer", "colorBlendingMode", "shapeVertexIndexInPath" }));
    EXPECT_EQ (ownVariables (*qel::findClassByName ("ExtrudeGeometry")),
               juce::StringArray ({ "intensity", "startCap", "endCap", "glueToPath", "shapePositionInPath", "shapeWindingOrder", "colorAttributesBlendingMode",
                                    "inverseCapsNormals" }));
}

TEST_F (ExtrusionModifier, TheModifiersShowTheirGeneratorAndTheExtrusionsSettings)
{
    auto extrudeHeld = maskTestSupport3d::make ("ExtrudeShapeNodeModifier");
    auto& extrude = *extrudeHeld.as<vimor::ExtrudeShapeNodeModifier>();
    // After the path come the seven settings of ExtrudeGeometry in the same order; only the
    // geometry's intensity is absent, since it follows the modifier's intensity.
    EXPECT_EQ (ownVariables (*extrude.getClass()), juce::StringArray ({ "path", "startCap", "endCap", "glueToPath", "shapePositionInPath", "shapeWindingOrder",
                                                                        "colorAttributesBlendingMode", "inverseCapsNormals" }));
    EXPECT_EQ (extrude.getClass()->getVariableStringAttribute (nullptr, "operatorOutputType", ""), "triangles");
    // Here the generator supplies the path, a segment by default; in the solidify modifier below
    // the generator supplies the shape instead.
    EXPECT_NE (dynamic_cast<vimor::SegmentNodeGenerator*> (extrude.generator.get()), nullptr);
    auto& extrusion = extrude.getExtrusion();
    EXPECT_TRUE (extrusion.startCap.getValue() && extrusion.endCap.getValue() && extrusion.glueToPath.getValue());
    EXPECT_EQ (extrusion.shapeWindingOrder.get(), graphics::WindingOrder::clockwise);
    EXPECT_EQ (extrusion.colorAttributesBlendingMode.get(), vimor::MaskBlendingMode::replace);
    // The extrusion follows the modifier's intensity, clamped.
    EXPECT_EQ (extrusion.intensity.getValue(), 1.0);
    extrude.intensity.setValue (0.25);
    // No apply or configure stands between the two lines: setting the modifier's intensity has to
    // reach the extrusion at once.
    EXPECT_EQ (extrusion.intensity.getValue(), 0.25);

    // The shape position is editable only while the shape is not glued to the path.
    qel::IgnoreVariableDependenciesDeclarator declarator;
    // The modifier is asked about a variable that belongs to its extrusion. Gluing is on by
    // default, as checked above, so the position starts locked and is released by switching
    // glueToPath off. The start cap serves as the control that does not depend on gluing.
    EXPECT_FALSE (extrude.isVariableEditable (&extrusion.shapePositionInPath, declarator));
    extrusion.glueToPath.setValue (false);
    EXPECT_TRUE (extrude.isVariableEditable (&extrusion.shapePositionInPath, declarator));
    EXPECT_TRUE (extrude.isVariableEditable (&extrusion.startCap, declarator));

    auto solidifyHeld = maskTestSupport3d::make ("SolidifyPathNodeModifier");
    auto& solidify = *solidifyHeld.as<vimor::SolidifyPathNodeModifier>();
    // Only three of the extrusion's settings are offered besides the shape. The caps and the
    // gluing are not own variables here, so their values are checked on the extrusion itself.
    EXPECT_EQ (ownVariables (*solidify.getClass()), juce::StringArray ({ "shape", "shapeWindingOrder", "colorAttributesBlendingMode", "inverseCapsNormals" }));
    auto* circle = dynamic_cast<vimor::CircleNodeGenerator*> (solidify.generator.get());
    ASSERT_NE (circle, nullptr);
    EXPECT_DOUBLE_EQ (circle->radius.getValue(), 0.1);
    EXPECT_FALSE (solidify.getExtrusion().startCap.getValue());
    EXPECT_FALSE (solidify.getExtrusion().endCap.getValue());
    EXPECT_TRUE (solidify.getExtrusion().glueToPath.getValue());
}

TEST_F (ExtrusionModifier, AStoredSolidifyReadsBackItsShapeAndSettings)
{
    juce::String errors;
    // The radius 0.25 differs from the default 0.1 checked in the previous test, so a circle that
    // was created but never filled from the text would be noticed.
    auto held = maskTestSupport3d::parse ("'SolidifyPathNodeModifier {shape = => 'CircleNodeGenerator {radius = 0.25}, shapeWindingOrder = \"counterClockwise\", "
                                          "colorAttributesBlendingMode = \"add\", inverseCapsNormals = True}",
                                          errors);
    ASSERT_NE (held.as<vimor::SolidifyPathNodeModifier>(), nullptr) << errors;
    // Parsing may yield an object and still report problems, so the error text is checked apart
    // from the object.
    EXPECT_TRUE (errors.isEmpty()) << errors;
    auto& solidify = *held.as<vimor::SolidifyPathNodeModifier>();
    auto* circle = dynamic_cast<vimor::CircleNodeGenerator*> (solidify.generator.get());
    ASSERT_NE (circle, nullptr);
    EXPECT_DOUBLE_EQ (circle->radius.getValue(), 0.25);
    auto& extrusion = solidify.getExtrusion();
    // The text names these settings on the modifier, yet they are read from the extrusion: both
    // must reach the same values.
    EXPECT_EQ (extrusion.shapeWindingOrder.get(), graphics::WindingOrder::counterClockwise);
    EXPECT_EQ (extrusion.colorAttributesBlendingMode.get(), vimor::MaskBlendingMode::add);
    EXPECT_TRUE (extrusion.inverseCapsNormals.getValue());

    // configure copies the settings into the parts.
    extrusion.configure();
    // The parts hold their own copies, so they are read only after configure. With a
    // counterclockwise shape the side surface keeps its winding while the end cap is flipped. With
    // inverseCapsNormals on, the two caps get opposite values, false at the start and true at the
    // end.
    EXPECT_FALSE (extrusion.sideSurface.flipWinding);
    EXPECT_TRUE (extrusion.endCapGeometry.flipWinding);
    EXPECT_FALSE (extrusion.startCapGeometry.shader.inverseNormals.getValue());
    EXPECT_TRUE (extrusion.endCapGeometry.shader.inverseNormals.getValue());
    EXPECT_EQ (extrusion.triangulation.windingOrder.get(), graphics::WindingOrder::counterClockwise);
    // One setting is spread over five shader variables; a part skipped by configure would blend
    // its colours differently from the rest of the extrusion.
    for (auto* mode : { &extrusion.sideSurface.shader.colorBlendingMode, &extrusion.sideLines.shader.colorBlendingMode,
                        &extrusion.startCapGeometry.shader.colorBlendingMode, &extrusion.endCapGeometry.shader.colorBlendingMode,
                        &extrusion.vertexShapes.vertexModifier.colorBlendingMode })
        EXPECT_EQ (mode->get(), vimor::MaskBlendingMode::add);
}

} // namespace extrusionModifierTest
