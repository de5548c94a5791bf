// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The vertex modifiers' shader structs, generated into programs that the reference compiler
// checks: the modifiers apply to a vertex record, and a vertex-modified geometry samples and
// measures through its modifier.
#include "GeometryTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

namespace vertexModifierShaderTest
{
/** The library of the geometry sources plus a fragment stage that uses a modifier and a geometry. */
generationTestSupport::ProgramCase makeCase (const std::string& signature)
{
    generationTestSupport::ProgramCase c;
    // The probe includes VertexModifiedGeometry.kglsl, so the geometry sources have to be in the
    // same list of files.
    geometrytest::addGeometryShaderFiles (c);
    // The probe calls both modifier methods, samples the geometry and measures a distance. All of
    // it feeds color0: the modified position fills the first three components, and the fourth is
    // the distance, plus 1.0 if sampling succeeded. Each vertex field is filled before modify
    // because local variables in GLSL start out undefined.
    c.files.emplace_back ("Probe.kglsl", "#include \"Common.kglsl\"\n"
                                         "#include \"VertexModifiedGeometry.kglsl\"\n"
                                         "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                         "struct FragmentOutput { vec4 color0; };\n"
                                         "struct Probe\n"
                                         "{\n"
                                         "    VertexModifier modifier;\n"
                                         "    Geometry geometry;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        VertexAttributes vertex;\n"
                                         "        vertex.position = vec3 (v.uv, 1.0);\n"
                                         "        vertex.normal = vec3 (0.0, 0.0, 1.0);\n"
                                         "        vertex.tangent = vec3 (1.0, 0.0, 0.0);\n"
                                         "        vertex.bitangent = vec3 (0.0, 1.0, 0.0);\n"
                                         "        modifier.modify (vertex);\n"
                                         "        modifier.compute (vertex, 0.5, vec2 (0.0));\n"
                                         "        BaseGeometryAttributes a;\n"
                                         "        bool sampled = geometry.sampleSurfaceInfo (0.3, a);\n"
                                         "        FragmentOutput o;\n"
                                         "        o.color0 = vec4 (vertex.position, geometry.computeSignedDistance (a.position) + (sampled ? 1.0 : 0.0));\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    // The signature chooses the concrete types for the probe's modifier and geometry, so one probe
    // source serves all the combinations.
    c.signature = signature;
    // The test hands this same stage to the validator; the two have to agree.
    c.stage = kglsl::fragmentStage;
    return c;
}

TEST (VertexModifierShaders, ModifiersAndModifiedGeometriesGenerateProgramsTheReferenceCompilerAccepts)
{
    // The first three pair a modifier with a plain geometry. The last two nest a modified
    // geometry, once directly and once inside a group's list, so that a modifier also appears
    // below the top level. Each signature has to start with "Probe<modifier = " and have a comma
    // right after the modifier's name, because the name is cut out by position below.
    for (const char* signature : { "Probe<modifier = HomogeneousVertexModifier, geometry = PlaneGeometry>",
                                   "Probe<modifier = SphericalToCartesianVertexModifier, geometry = BaseSphereGeometry>",
                                   "Probe<modifier = HomogeneousVertexModifier, geometry = PointsRenderedGeometry>",
                                   "Probe<modifier = HomogeneousVertexModifier, geometry = VertexModifiedGeometry<geometry = BaseSphereGeometry, "
                                   "modifier = SphericalToCartesianVertexModifier>>",
                                   "Probe<modifier = SphericalToCartesianVertexModifier, geometry = GroupGeometry<geometries = [PlaneGeometry, "
                                   "VertexModifiedGeometry<geometry = PlaneGeometry, modifier = HomogeneousVertexModifier>]>>" })
    {
        const auto program = generationTestSupport::generateProgram (makeCase (signature));
        // Without a written program there is no text to search or validate, so the test ends here
        // and shows the generator's messages.
        ASSERT_TRUE (program.written) << signature << "\n"
                                      << program.messages;
        // Index 16 is the space after the equals sign, and the cut ends before the first comma. In
        // the first signature the comma is at 42, which gives 26 characters: the space and the 25
        // of HomogeneousVertexModifier. With the space kept, the search matches only where a name
        // begins.
        const std::string modifier = std::string (signature).substr (16, std::string (signature).find (',') - 16);
        // Finding the modifier's compute function shows that the chosen type reached the generated
        // text; a program that merely compiles would not prove that.
        EXPECT_NE (program.text.find (modifier + "_0_compute"), std::string::npos) << signature << "\n"
                                                                                   << program.text;
        // No complaints means the program was accepted. Otherwise the signature and the whole
        // program are printed, since the complaints refer to generated text.
        EXPECT_EQ (generationTestSupport::validatorComplaints (program.text, kglsl::fragmentStage), "") << signature << "\n"
                                                                                                        << program.text;
    }
}

} // namespace vertexModifierShaderTest
