// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A vertex-stage probe over the SDK's and the 3D plugin's shader sources: the test's definitions
// end with a struct Probe whose kglslMain returns a Capture of vec4 members; transform feedback
// captures them per vertex.
#pragma once

#include "../../../Libraries/VimorSDK/Layer/3d/Layer3dShaderTestSupport.h"
#include "TransformFeedbackProbe.h"

#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace pluginShaderProbe
{
/** One vertex of a probe, laid out as the attributes are bound. */
struct Vertex
{
    // The defaults give a white vertex at the origin with a right-handed frame (tangent x,
    // bitangent y, normal z), so a test sets just the members its probe reads.
    glm::vec3 position { 0.0f };
    glm::vec2 texCoord { 0.0f };
    glm::vec4 color { 1.0f };
    glm::vec3 normal { 0.0f, 0.0f, 1.0f };
    glm::vec3 tangent { 1.0f, 0.0f, 0.0f };
    glm::vec3 bitangent { 0.0f, 1.0f, 0.0f };
    glm::vec3 volumeUVW { 0.0f };
    // Four attributes of one float each, not one vec4. A member added to this struct reaches the
    // shader only with an entry of its own in run's attribute list.
    float seed = 0.0f, group = 0.0f, age = 0.0f, velocity = 0.0f;
};

/** The program of the probe bound by signature, the plugin's files included by name; empty
    with a failure when it does not generate. */
inline std::string generate (const std::string& definitions, const std::string& signature)
{
    auto c = layer3dshadertest::makeCase ({ "VertexMask.kglsl", "Texture.kglsl", "ColorSelector.kglsl", "DirectionalMap.kglsl", "BlendingModeTechnique.kglsl" }, "", "",
                                          kglsl::vertexStage);
    std::string includes;
    for (int i = 0; i < vimor::num3dLayersShaderSources; ++i)
    {
        const std::string path = vimor::_3dLayersShaderSources[i].name;
        // Includes go by bare file name: "Renderer/Surface/A.kglsl" becomes "A.kglsl". Without a
        // slash find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole path.
        const std::string name = path.substr (path.find_last_of ('/') + 1);
        c.files.emplace_back (name, vimor::_3dLayersShaderSources[i].text);
        // rfind with position 0 tests for a prefix. Files of these two directories are included in
        // the probe at once; the others are merely available to an include by name.
        if (path.rfind ("Renderer/Surface/", 0) == 0 || path.rfind ("DirectionalMap/", 0) == 0)
            includes += "#include \"" + name + "\"\n";
    }
    // The order matters: the definitions come last, so the struct Probe in them can use the types
    // of all the includes before it.
    for (auto& file : c.files)
        if (file.first == "Probe.kglsl")
            file.second += "#include \"SamplerCubeDirectionalMap.kglsl\"\n#include \"NormalBlendingModeTechnique.kglsl\"\n#include \"FullVertexMask.kglsl\"\n" + includes + definitions;
    c.signature = signature;
    const auto program = generationTestSupport::generateProgram (c);
    // Not fatal, so the function goes on and returns an empty text; a caller has to check for that
    // before it runs the program.
    EXPECT_TRUE (program.written) << c.signature << "\n"
                                  << program.messages;
    return program.written ? program.text : std::string();
}

/** The captured vec4 members (names given, "result" for "var_result") per vertex. */
inline std::vector<std::vector<glm::vec4>> run (const std::string& text, const std::vector<Vertex>& input, const std::vector<const char*>& varyings,
                                                const std::function<void (GLuint)>& setUniforms)
{
    // Name, number of floats and byte offset of each attribute. The counts must match the member
    // types above, as nothing here checks them against each other.
    const std::vector<transformFeedbackProbe::Attribute> attributes { { "position", 3, offsetof (Vertex, position) }, { "texCoord", 2, offsetof (Vertex, texCoord) }, { "color", 4, offsetof (Vertex, color) }, { "normal", 3, offsetof (Vertex, normal) }, { "tangent", 3, offsetof (Vertex, tangent) }, { "bitangent", 3, offsetof (Vertex, bitangent) }, { "volumeUVW", 3, offsetof (Vertex, volumeUVW) }, { "seed", 1, offsetof (Vertex, seed) }, { "group", 1, offsetof (Vertex, group) }, { "age", 1, offsetof (Vertex, age) }, { "velocity", 1, offsetof (Vertex, velocity) } };
    const std::size_t n = varyings.size();
    const auto values = transformFeedbackProbe::run (text, input.data(), input.size(), sizeof (Vertex), attributes, varyings, 4 * n, setUniforms);
    std::vector<std::vector<glm::vec4>> results;
    // The values lie flat, vertex after vertex, 4 * n floats each. With two varyings the rows
    // start at 0, 8, 16, and member k = 1 of the second vertex begins at 8 + 4 = 12. An incomplete
    // row at the end is dropped, and no values give no rows.
    for (std::size_t i = 0; i + 4 * n <= values.size(); i += 4 * n)
    {
        std::vector<glm::vec4> row;
        for (std::size_t k = 0; k < n; ++k)
            row.emplace_back (values[i + 4 * k], values[i + 4 * k + 1], values[i + 4 * k + 2], values[i + 4 * k + 3]);
        results.push_back (row);
    }
    return results;
}

/** Uniforms of the probe ("vertexShader." + name); row-vector matrices are uploaded transposed. */
struct Uniforms
{
    // The glUniform calls write to the program in use, not to this one by name, so it has to be
    // current when the setters run.
    GLuint program;
    // An unknown name, or a uniform the linker removed as unused, gives -1, and GL ignores a write
    // to that location silently. A misspelt name therefore shows only in the results.
    GLint at (const std::string& name) const { return glGetUniformLocation (program, ("vertexShader." + name).c_str()); }
    // GL_TRUE transposes on upload: v * M in the shader then equals M * v in glm, so tests can
    // pass their matrices as glm builds them.
    void mat4 (const std::string& name, const glm::mat4& m) const { glUniformMatrix4fv (at (name), 1, GL_TRUE, glm::value_ptr (m)); }
    void mat3 (const std::string& name, const glm::mat3& m) const { glUniformMatrix3fv (at (name), 1, GL_TRUE, glm::value_ptr (m)); }
    void vec4 (const std::string& name, const glm::vec4& v) const { glUniform4fv (at (name), 1, glm::value_ptr (v)); }
    void vec3 (const std::string& name, const glm::vec3& v) const { glUniform3fv (at (name), 1, glm::value_ptr (v)); }
    void vec2 (const std::string& name, const glm::vec2& v) const { glUniform2fv (at (name), 1, glm::value_ptr (v)); }
    void real (const std::string& name, float v) const { glUniform1f (at (name), v); }
    void integer (const std::string& name, int v) const { glUniform1i (at (name), v); }
    void global (const std::string& name, const glm::mat4& m) const
    {
        // Transposed like the matrices above, but looked up under the prefix "globals." instead of
        // "vertexShader.".
        glUniformMatrix4fv (glGetUniformLocation (program, ("globals." + name).c_str()), 1, GL_TRUE, glm::value_ptr (m));
    }
    void globalReal (const std::string& name, float v) const { glUniform1f (glGetUniformLocation (program, ("globals." + name).c_str()), v); }
};
} // namespace pluginShaderProbe
