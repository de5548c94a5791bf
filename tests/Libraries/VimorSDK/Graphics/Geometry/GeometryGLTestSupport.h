// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Geometry shader structs in programs of the shader registry: the graphics component supplies the
// common includes the geometry sources use, and a pass-through vertex stage feeds the probes.
#pragma once

#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

namespace geometrytest
{
/** The records of the probe programs, in the include "GeometryTestStages.kglsl". */
inline const char* testStagesSource = "#ifndef GEOMETRY_TEST_STAGES_KGLSL_\n"
                                      "#define GEOMETRY_TEST_STAGES_KGLSL_\n"
                                      "struct TestVertexInput { vec3 attribute0; };\n"
                                      "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                      "struct FragmentOutput { vec4 color0; };\n"
                                      "#endif\n";

/** Stores text as the class attribute name. */
inline void declareTestSource (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The vertex stage: positions of "attribute0" passed through, their xy as uv. */
class GeometryTestPassThrough : public qel::Object
{
    QEL_OBJECT (GeometryTestPassThrough, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareTestSource (c, "shaderIncludeGeometryTestStages", testStagesSource);
        declareTestSource (c, "shaderSourceCode",
                           "#include \"GeometryTestStages.kglsl\"\n"
                           "struct GeometryTestPassThrough\n"
                           "{\n"
                           "    VertexToFragment kglslMain (TestVertexInput vertex)\n"
                           "    {\n"
                           "        VertexToFragment result;\n"
                           "        result.position = vec4 (vertex.attribute0, 1.0);\n"
                           "        result.uv = vertex.attribute0.xy;\n"
                           "        return result;\n"
                           "    }\n"
                           "};\n");
    }
    GeometryTestPassThrough() : Object (staticMetaClass) {}
};

/** Registers the pass-through stage. */
class GeometryGLTestLibrary : public qel::Library
{
public:
    GeometryGLTestLibrary() { qel::declareClass<GeometryTestPassThrough> (*this, "GeometryTestPassThrough", "Object"); }
    juce::String getName() const override { return "GeometryGLTests"; }
};

/** Loads the graphics components (for the common includes) and the pass-through stage. */
inline void ensureGeometryGLTestLibrary()
{
    opengltest::ensureOpenGLLibrary();
    renderertest::ensureRendererLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("GeometryGLTests") == nullptr)
        top.addChildLibrary (new GeometryGLTestLibrary());
}

} // namespace geometrytest
