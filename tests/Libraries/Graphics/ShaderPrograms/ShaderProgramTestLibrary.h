// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Element classes carrying shader sources for the program tests: a pass-through vertex stage, a
// fragment stage with an interface member bound to one of two colour sources, an inlined choice,
// a uniform brightness, and the include "Common.kglsl".
#pragma once

#include "../OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"

namespace shaderProgramTestLibrary
{
/** Stores text as the class attribute name. */
inline void declareSource (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

inline const char* commonSource = "struct VertexAttributes { vec3 attribute0; };\n"
                                  "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                  "struct FragmentOutput { vec4 color0; };\n"
                                  "interface ColorSource { vec4 color (vec2 uv); };\n";

/** The vertex stage: positions passed through. */
class TestPassThrough : public qel::Object
{
    QEL_OBJECT (TestPassThrough, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderIncludeCommon", commonSource);
        declareSource (c, "shaderIncludeCommonOrigin", "Common.kglsl");
        declareSource (c, "shaderSourceCode",
                       "struct TestPassThrough\n"
                       "{\n"
                       "    VertexToFragment kglslMain (VertexAttributes vertex)\n"
                       "    {\n"
                       "        VertexToFragment result;\n"
                       "        result.position = vec4 (vertex.attribute0, 1.0);\n"
                       "        result.uv = vertex.attribute0.xy;\n"
                       "        return result;\n"
                       "    }\n"
                       "};\n");
    }
    TestPassThrough() : Object (staticMetaClass) {}
};

/** A colour source drawing red. */
class TestRed : public qel::Object
{
    QEL_OBJECT (TestRed, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderSourceCode", "struct TestRed : ColorSource { vec4 color (vec2 uv) { return vec4 (1.0, 0.0, 0.0, 1.0); } };\n");
    }
    explicit TestRed (qel::Class* cls = staticMetaClass) : Object (cls) {}
};

/** A red source that only inherits its base's text. */
class TestDarkRed : public TestRed
{
    QEL_OBJECT (TestDarkRed, TestRed)

public:
    TestDarkRed() : TestRed (staticMetaClass) {}
};

/** A colour source drawing blue. */
class TestBlue : public qel::Object
{
    QEL_OBJECT (TestBlue, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderSourceCode", "struct TestBlue : ColorSource { vec4 color (vec2 uv) { return vec4 (0.0, 0.0, 1.0, 1.0); } };\n");
    }
    TestBlue() : Object (staticMetaClass) {}
};

/** The fragment stage: the source's colour times brightness, inverted on request. */
class TestFill : public qel::Object
{
    QEL_OBJECT (TestFill, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderSourceCode",
                       "struct TestFill\n"
                       "{\n"
                       "    ColorSource source;\n"
                       "    bool inverted;\n"
                       "    float brightness;\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (source.color (v.uv).rgb * brightness, 1.0);\n"
                       "        if (inverted)\n"
                       "            o.color0 = vec4 (vec3 (1.0) - o.color0.rgb, 1.0);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestFill::source, "OwnedPointer(Object)", "source");
        c.variable (&TestFill::inverted, "Boolean", "inverted");
        c.variable (&TestFill::brightness, "Real", "brightness", { { "default", "1.0" } });
    }
    TestFill() : Object (staticMetaClass) {}

    qel::OwnedPointer<qel::Object> source;
    qel::Boolean inverted;
    qel::Real brightness { 1.0 };
};

/** The classes above as the library "ShaderProgramTests". */
class ShaderProgramTestLibrary : public qel::Library
{
public:
    ShaderProgramTestLibrary()
    {
        qel::declareClass<TestPassThrough> (*this, "TestPassThrough", "Object");
        qel::declareClass<TestRed> (*this, "TestRed", "Object");
        qel::declareClass<TestDarkRed> (*this, "TestDarkRed", "TestRed");
        qel::declareClass<TestBlue> (*this, "TestBlue", "Object");
        qel::declareClass<TestFill> (*this, "TestFill", "Object");
    }
    juce::String getName() const override { return "ShaderProgramTests"; }
};

/** Adds the library unless it is there. */
inline void ensureLibrary()
{
    opengltest::ensureOpenGLLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ShaderProgramTests") == nullptr)
        top.addChildLibrary (new ShaderProgramTestLibrary());
}
} // namespace shaderProgramTestLibrary
