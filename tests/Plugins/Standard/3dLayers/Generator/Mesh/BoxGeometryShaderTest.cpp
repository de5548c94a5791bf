// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The box's shader struct, generated into a program that the reference compiler checks.
#include "../../../../../Libraries/VimorSDK/Graphics/Geometry/GeometryTestSupport.h"

#include "Libraries/ShaderLanguage/Generation/GenerationTestSupport.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace boxGeometryShaderTest
{
// Joins the geometry support sources, the box's own source and a small probe struct into one
// fragment program, generates its text and hands that text to the reference compiler. Nothing is
// drawn and no computed value is compared: the test covers whether the box's functions can be
// generated and compiled with the signatures the probe uses.
TEST (BoxGeometryShader, GeneratesAProgramTheReferenceCompilerAccepts)
{
    generationTestSupport::ProgramCase c;
    geometrytest::addGeometryShaderFiles (c);
    // The source is looked up by its path, and the result is dereferenced two lines below, so a
    // failed lookup has to end the test here.
    const auto* box = vimor::find3dLayersShaderSource ("Generator/Mesh/BoxGeometry.kglsl");
    ASSERT_NE (box, nullptr);
    c.files.emplace_back ("BoxGeometry.kglsl", box->text);
    // The probe calls five functions of the geometry, and each result reaches color0 directly or
    // through a later call, so none of the calls is idle.
    c.files.emplace_back ("Probe.kglsl", "#include \"Common.kglsl\"\n"
                                         "#include \"BoxGeometry.kglsl\"\n"
                                         "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                         "struct FragmentOutput { vec4 color0; };\n"
                                         "struct Probe\n"
                                         "{\n"
                                         "    Geometry geometry;\n"
                                         "    FragmentOutput kglslMain (VertexToFragment v)\n"
                                         "    {\n"
                                         "        BaseGeometryAttributes a;\n"
                                         "        bool sampled = geometry.sampleSurfaceInfo (v.uv.x, a);\n"
                                         "        BaseGeometryAttributes b;\n"
                                         "        geometry.computeSurfaceInfo (vec3 (v.uv, 0.5), b);\n"
                                         "        vec3 hit;\n"
                                         "        vec3 normal;\n"
                                         "        bool hits = geometry.rayHitTest (vec3 (v.uv, -2.0), vec3 (v.uv, 2.0), hit, normal);\n"
                                         "        bool touches = geometry.isInContact (a.position, normal);\n"
                                         "        FragmentOutput o;\n"
                                         "        o.color0 = vec4 (b.texCoord, geometry.computeSignedDistance (a.position), (sampled && hits && touches) ? 1.0 : 0.0);\n"
                                         "        return o;\n"
                                         "    }\n"
                                         "};\n");
    // This sets the probe's geometry member to the box, so the calls written against Geometry
    // become calls to BoxGeometry.
    c.signature = "Probe<geometry = BoxGeometry>";
    c.stage = kglsl::fragmentStage;
    const auto program = generationTestSupport::generateProgram (c);
    // A failed generation stops here with its messages, since the checks below would only judge
    // unusable text.
    ASSERT_TRUE (program.written) << program.messages;
    EXPECT_NE (program.text.find ("BoxGeometry"), std::string::npos) << program.text;
    EXPECT_EQ (generationTestSupport::validatorComplaints (program.text, kglsl::fragmentStage), "") << program.text;
}

} // namespace boxGeometryShaderTest
