// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every shader source of the 3D layer component, generated into a program by the shader back end
// with a probe that calls its operations, and accepted by the reference compiler.
#include "Layer3dShaderTestSupport.h"

#include <set>

namespace layer3dShaderSourcesTest
{
/** A fragment-stage probe: the members, then kglslMain running body with a vertex a and output o. */
std::string probe (const std::string& members, const std::string& body)
{
    // The arguments are spliced in at two points: members become fields of Probe ahead of
    // kglslMain, and body runs after o.color0 is zeroed, so a body may write only some components.
    // The locals a and s are declared whether used or not, so a body relies on those names and
    // must not declare them again. Position, texCoord and seed come from v.uv, which keeps results
    // dependent on the input. The columns of s.coordinates form a 2D affine map with scale 0.01
    // and translation uv: the point (10, 0, 1) goes to (0.1 + u, v, 1).
    return "struct ProbeIn { vec4 position; vec2 uv; };\n"
           "struct ProbeOut { vec4 color0; };\n"
           "struct Probe\n"
           "{\n" +
           members +
           "\n    ProbeOut kglslMain (ProbeIn v)\n"
           "    {\n"
           "        VertexAttributes a;\n"
           "        a.position = vec3 (v.uv, 0.25);\n"
           "        a.normal = vec3 (0.0, 0.0, 1.0);\n"
           "        a.tangent = vec3 (1.0, 0.0, 0.0);\n"
           "        a.bitangent = vec3 (0.0, 1.0, 0.0);\n"
           "        a.texCoord = v.uv;\n"
           "        a.color = vec4 (1.0);\n"
           "        a.seed = v.uv.x;\n"
           "        SurfaceState s;\n"
           "        s.diffuse = vec3 (0.5);\n"
           "        s.worldPosition = a.position;\n"
           "        s.worldOrientation = mat3 (1.0);\n"
           "        s.coordinates = mat3 (vec3 (0.01, 0.0, 0.0), vec3 (0.0, 0.01, 0.0), vec3 (v.uv, 1.0));\n"
           "        ProbeOut o;\n"
           "        o.color0 = vec4 (0.0);\n" +
           body + "\n        return o;\n    }\n};\n";
}

// The smallest concrete mask: it supplies computeMask alone and leaves compute and
// computeWithSmoothing, which maskRun calls, to VertexMask. Its result uses both the position and
// epsilon, so both arguments matter to the generated code. Blending mode, opacity and inversion
// are not set here but in the signature.
const std::string testMask = "struct TestMask : VertexMask\n"
                             "{\n"
                             "    vec3 computeMask (const in VertexAttributes attributes, float epsilon) { return vec3 (attributes.position.x, epsilon, 0.0); }\n"
                             "};\n";
// Supplies only computeComponent; the probe calls compute (a, s) on the base type, so the mask's
// level has to reach this method through SurfaceComponentShader. The effect comes back through the
// inout surface, not a return value.
const std::string testComponent = "struct TestComponent : SurfaceComponentShader\n"
                                  "{\n"
                                  "    void computeComponent (float level, inout SurfaceState surface) { surface.diffuse *= level; }\n"
                                  "};\n";
// Needs a probe member named k. It writes only xyz, which leaves w free for a case that appends
// more, as the VertexMask.kglsl case does with its blend functions.
const std::string maskRun = "o.color0.xyz = k.compute (a) + k.computeWithSmoothing (a, 0.1);";
// A piece of signature rather than shader code. It is spliced in wherever a case needs some mask
// bound but tests something else, so its parameters have to stay in step with FullVertexMask.
const std::string full = "FullVertexMask<blendingMode = 0, opacity = 1.0, inverse = false>";

// One program to generate. The definitions declare Probe with members of a general type, and the
// signature chooses the concrete struct for them: with "Probe<m = Frustum>" a member declared as
// Mapping3d m is generated as a Frustum.
struct SourceCase
{
    // Serves twice, as the file Probe.kglsl includes and as the key of the coverage check, so it
    // has to match the name in the component's source table exactly.
    const char* file;
    // Placed after the includes, so it can use whatever the included file declares. It is empty
    // where the shader is itself the program, as for FlatShadingGeometryShader.
    std::string definitions;
    // Names the root struct and, in angle brackets, what its members are bound to. Members of a
    // bound struct are set in the same way, to any depth, and lists stand in square brackets.
    std::string signature;
    // The default fits the probes, which are written for the fragment stage; the geometry shader's
    // case is the one that overrides it.
    kglsl::ShaderStage stage = kglsl::fragmentStage;
};

// The list is built anew on each call. A new shader source needs an entry here, or the coverage
// loop at the end of the test fails.
std::vector<SourceCase> sourceCases()
{
    // Follows a call of c.compute (a, s), so that the surface the component changed reaches the
    // output.
    const std::string surface = "o.color0.xyz = s.diffuse;";
    // A colour shader takes FragmentAttributes, while the probe only has a vertex. The geometry
    // fields are therefore copied one by one into BaseGeometryAttributes and converted from there.
    // It needs a probe member named c, and it writes all four components of the output.
    const std::string fragmentRun = "BaseGeometryAttributes b;\n b.position = a.position;\n b.normal = a.normal;\n b.tangent = a.tangent;\n b.bitangent = a.bitangent;\n"
                                    " b.texCoord = a.texCoord;\n b.color = a.color;\n o.color0 = c.compute (baseGeometryToFragmentAttributes (b));";
    // Sources that leave an operation open get a Test struct which derives from them and fills it
    // in, as TestField does for Field; complete ones, such as Frustum, are bound directly. Cases
    // that bind UniformTexture include its file in their definitions, since only the source under
    // test is included for them. The lit surfaces bind a GroupLightShader beside a plain light, so
    // a list inside a list is generated too. ParticleAttributes.kglsl and SurfaceState.kglsl are
    // exercised without binding anything, hence the bare signature "Probe".
    return {
        { "ApplyMaskVertexModifier.kglsl", probe ("    VertexModifier m;", "m.compute (a, 0.5, vec2 (0.1));\n float f;\n o.color0 = vec4 (m.inverseTransformPosition (a.position, f), f);"),
          "Probe<m = ApplyMaskVertexModifier<modifier = Homogeneous2dVertexModifier, mask = " + full + ", normalsSmoothing = 0.5>>" },
        { "CompositeVertexMask.kglsl", testMask + probe ("    VertexMask k;", maskRun),
          "Probe<k = CompositeVertexMask<masks = [TestMask<blendingMode = 0, opacity = 1.0, inverse = true>, " + full + "], blendingMode = 0, inverse = false>>" },
        { "DefaultLightShader.kglsl", probe ("    LightShader l;", "o.color0.xyz = l.computeSurfaceColor (s);"), "Probe<l = DefaultLightShader>" },
        { "GroupLightShader.kglsl",
          "struct TestLight : LightShader { vec3 computeSurfaceColor (const in SurfaceState surface) { return surface.diffuse; } };\n" + probe ("    LightShader l;", "o.color0.xyz = l.computeSurfaceColor (s);"),
          "Probe<l = GroupLightShader<lights = [TestLight, TestLight]>>" },
        { "DirectionalMapBasedSurfaceComponentShader.kglsl",
          "struct TestMap : DirectionalMap { vec4 compute (vec3 direction, float scale) { return vec4 (direction * scale, 1.0); } };\n"
          "struct TestMapComponent : DirectionalMapBasedSurfaceComponentShader\n"
          "{\n"
          "    void computeComponent (float level, inout SurfaceState surface) { surface.diffuse += level * map.computeRotated (surface.worldOrientation[2], 2.0).rgb; }\n"
          "};\n" +
              probe ("    SurfaceComponentShader c;", "c.compute (a, s);\n" + surface),
          "Probe<c = TestMapComponent<map = TestMap, mask = " + full + ">>" },
        { "Field.kglsl",
          "struct TestField : Field\n"
          "{\n"
          "    bool processParticleWithIntensity (inout ParticleAttributes particle, inout vec3 forces, float intensity, float deltaTime)\n"
          "    {\n"
          "        forces += intensity * deltaTime * particle.velocity;\n"
          "        return true;\n"
          "    }\n"
          "};\n" +
              probe ("    Field f;", "ParticleAttributes p;\n p.position = a.position;\n p.velocity = vec3 (1.0, 0.0, 0.0);\n p.seed = 0.5;\n"
                                     " p.life = vec3 (1.0, 2.0, 0.0);\n p.color = vec4 (1.0);\n vec3 forces = vec3 (0.0);\n"
                                     " bool processed = f.processParticle (p, forces, 0.1);\n o.color0 = vec4 (forces, processed ? 1.0 : 0.0);"),
          "Probe<f = TestField<masks = [" + full + "]>>" },
        { "FlatShadingGeometryShader.kglsl", "", "FlatShadingGeometryShader", kglsl::geometryStage },
        { "Frustum.kglsl", probe ("    Mapping3d m;", "o.color0.xyz = m.compute (a.position, s.coordinates) + m.getUVConstantDir (a.position)[0];\n"
                                                      " o.color0.xy += m.generateCoordinates (a.position, vec3 (0.01), vec3 (0.02), mat4 (1.0), s.coordinates)[2].xy;"),
          "Probe<m = Frustum>" },
        { "FullVertexMask.kglsl", probe ("    VertexMask k;", maskRun), "Probe<k = " + full + ">" },
        { "Homogeneous2dVertexModifier.kglsl", probe ("    VertexModifier m;", "m.modify (a);\n o.color0.xyz = a.position;"), "Probe<m = Homogeneous2dVertexModifier>" },
        { "LayerBasedSurfaceComponentShader.kglsl",
          "#include \"UniformTexture.kglsl\"\n"
          "struct TestLayerComponent : LayerBasedSurfaceComponentShader\n"
          "{\n"
          "    void computeComponent (float level, inout SurfaceState surface) { surface.diffuse += level * computeTexture (surface).rgb; }\n"
          "};\n" +
              probe ("    SurfaceComponentShader c;", "c.compute (a, s);\n" + surface),
          "Probe<c = TestLayerComponent<texture = UniformTexture, mask = " + full + ">>" },
        { "LightShader.kglsl", "struct TestLight : LightShader { vec3 computeSurfaceColor (const in SurfaceState surface) { return surface.diffuse; } };\n" + probe ("    LightShader l;", "o.color0.xyz = l.computeSurfaceColor (s);"),
          "Probe<l = TestLight>" },
        { "LightFragmentColorShader.kglsl",
          "struct TestLitSurface : LightFragmentColorShader\n"
          "{\n"
          "    void computeSurfaceState (const in FragmentAttributes attributes, inout SurfaceState state) { state.diffuse = 0.5 * attributes.color.rgb; state.opacity = 0.5; }\n"
          "};\n" +
              probe ("    FragmentColorShader c;", fragmentRun),
          "Probe<c = TestLitSurface<lights = [DefaultLightShader, GroupLightShader<lights = [DefaultLightShader]>]>>" },
        { "LightedPBRSurfaceFragmentColorShader.kglsl",
          "struct TestPBRSurface : LightedPBRSurfaceFragmentColorShader\n"
          "{\n"
          "    vec4 compute (const in FragmentAttributes attributes)\n"
          "    {\n"
          "        vec3 n = normalTextureToWorld (vec3 (0.6, 0.4, 1.0), viewToWorldOrientation (attributes.orientation), 1.0);\n"
          "        return computePBR (attributes, vec3 (0.8), n, 0.5, 0.3, vec3 (0.1), 1.0, opacity);\n"
          "    }\n"
          "};\n" +
              probe ("    FragmentColorShader c;", fragmentRun),
          "Probe<c = TestPBRSurface<lights = [DefaultLightShader, GroupLightShader<lights = [DefaultLightShader, DefaultLightShader]>]>>" },
        { "GenericPBRSurfaceFragmentColorShader.kglsl", "#include \"UniformTexture.kglsl\"\n" + probe ("    FragmentColorShader c;", fragmentRun),
          "Probe<c = GenericPBRSurfaceFragmentColorShader<lights = [DefaultLightShader], albedoTexture = UniformTexture, normalTexture = UniformTexture, "
          "metallicTexture = UniformTexture, roughnessTexture = UniformTexture, emissiveTexture = UniformTexture, occlusionTexture = UniformTexture>>" },
        { "StandardLightShader.kglsl",
          "struct TestStandardLight : StandardLightShader\n"
          "{\n"
          "    vec3 computeSurfaceColor (const in SurfaceState surface)\n"
          "    {\n"
          "        vec3 d;\n"
          "        vec3 s;\n"
          "        getDiffuseAndSpecularMultipliers (d, s);\n"
          "        return computeDiffuseAndSpecular (surface, homogeneousTransform (lightWorldMatrix, vec3 (0.0))) * d + s;\n"
          "    }\n"
          "    vec3 computeRayColorImpl (vec3 rayDirection, int numSamples, float nearDistance, float farDistance) { return rayDirection * farDistance; }\n"
          "};\n" +
              probe ("    LightShader l;", "o.color0.xyz = l.computeSurfaceColor (s) + l.computeRayColor (vec3 (0.0, 0.0, -1.0), 4, 0.1, 10.0);"),
          "Probe<l = TestStandardLight>" },
        { "Mapping3d.kglsl",
          "struct TestMapping : Mapping3d\n"
          "{\n"
          "    vec3 compute (vec3 localPosition, mat3 coordinates) { return localPosition; }\n"
          "    mat3 getUVConstantDir (vec3 localPosition) { return mat3 (1.0); }\n"
          "};\n" +
              probe ("    Mapping3d m;", "o.color0.xyz = m.generateCoordinates (a.position, vec3 (0.01), vec3 (0.02), mat4 (1.0), s.coordinates)[2];"),
          "Probe<m = TestMapping>" },
        { "MultiplyVertexMask.kglsl", testMask + probe ("    VertexMask k;", maskRun),
          "Probe<k = MultiplyVertexMask<first = TestMask<blendingMode = 0, opacity = 1.0, inverse = false>, second = " + full + ", blendingMode = 2, opacity = 0.5, inverse = false>>" },
        { "ParticleAttributes.kglsl", probe ("    samplerBuffer data;", "ParticleAttributes p = fetchParticleAttributes (data, int (v.uv.x));\n o.color0 = p.color + vec4 (p.position + p.velocity + p.life, p.seed);"),
          "Probe" },
        { "PositionSampler.kglsl",
          "struct TestSampler : PositionSampler\n"
          "{\n"
          "    bool sampleVertex (float seed, out BaseGeometryAttributes attributes) { attributes.position = vec3 (seed); return seed > 0.5; }\n"
          "};\n" +
              probe ("    PositionSampler p;", "BaseGeometryAttributes b;\n bool sampled = p.sampleVertex (v.uv.x, b);\n o.color0 = vec4 (b.position, sampled ? 1.0 : 0.0);"),
          "Probe<p = TestSampler>" },
        { "SurfaceComponentShader.kglsl", testComponent + probe ("    SurfaceComponentShader c;", "c.compute (a, s);\n" + surface), "Probe<c = TestComponent<mask = " + full + ">>" },
        { "SurfaceState.kglsl", probe ("", "o.color0 = vec4 (s.diffuse + s.worldPosition + s.worldOrientation[0], s.coordinates[2].x);"), "Probe" },
        { "UVMapping.kglsl", probe ("    Mapping3d m;", "o.color0.xyz = m.compute (a.position, s.coordinates) + m.getUVConstantDir (a.position)[1];\n"
                                                        " o.color0.xyz += m.generateCoordinates (a.position, vec3 (0.01), vec3 (0.02), mat4 (1.0), s.coordinates)[2];"),
          "Probe<m = UVMapping>" },
        { "VertexMask.kglsl", testMask + probe ("    VertexMask k;", maskRun + "\n o.color0.w = maskBlend1 (0.5, 0.25, 2, 0.5) + maskBlend4 (vec4 (0.5), vec4 (1.0), 3, 0.5).x;"),
          "Probe<k = TestMask<blendingMode = 1, opacity = 0.5, inverse = true>>" },
        { "VertexMaskBasedFragmentModifier.kglsl",
          "struct TestMaskedModifier : VertexMaskBasedFragmentModifier\n"
          "{\n"
          "    void modifyFragment (inout FragmentAttributes attributes) { attributes.color.a *= computeMaskValue (attributes); }\n"
          "};\n" +
              testMask + probe ("    FragmentModifier m;", "FragmentAttributes f;\n f.color = vec4 (1.0);\n f.windowPosition = v.position;\n f.orientation = mat3 (1.0);\n"
                                                           " f.coordinates = s.coordinates;\n m.modifyFragment (f);\n o.color0 = f.color;"),
          "Probe<m = TestMaskedModifier<masks = [TestMask<blendingMode = 0, opacity = 1.0, inverse = false>, " + full + "]>>" },
    };
}

// Works in two halves: the first generates and validates a program for each case while noting its
// file, the second compares the noted files with the component's own table. It only handles text,
// so it uses no fixture and draws nothing.
TEST (Layer3dShaderSources, EverySourceGeneratesAProgramTheReferenceCompilerAccepts)
{
    // As a set it holds a name at most once, so count below gives 0 or 1 and two cases for one
    // file would still pass.
    std::set<std::string> covered;
    for (const auto& source : sourceCases())
    {
        // Adds the file's name to any failure reported in this iteration; the checks below print
        // messages or program text, which need not show which case they belong to.
        SCOPED_TRACE (source.file);
        // Noted before generation, because coverage asks whether a case exists, not whether it
        // passed. A program the validator rejects is thus not also reported as having no case.
        covered.insert (source.file);
        // The braces make a list of one include, which Probe.kglsl places after Common.kglsl. The
        // stage is given here and again to the validator, and the two must agree.
        const auto program = generationTestSupport::generateProgram (layer3dshadertest::makeCase ({ source.file }, source.definitions, source.signature, source.stage));
        // Without a program there is nothing to validate, so this ends the whole test, including
        // the remaining cases and the coverage check.
        ASSERT_TRUE (program.written) << program.messages;
        // The complaints are compared as text, so a failure prints them, followed by the program
        // they refer to. It does not stop the loop, and one run can report several rejected
        // shaders.
        EXPECT_EQ (generationTestSupport::validatorComplaints (program.text, source.stage), "") << program.text;
    }

    // Runs over the component's table rather than the cases, so a source added there without a
    // case is found. The opposite slip, a case for a file outside this table, is not what this
    // loop looks for.
    for (int i = 0; i < vimor::numLayer3dShaderSources; ++i)
        EXPECT_EQ (covered.count (vimor::layer3dShaderSources[i].name), 1u) << vimor::layer3dShaderSources[i].name << " has no case";
}

} // namespace layer3dShaderSourcesTest
