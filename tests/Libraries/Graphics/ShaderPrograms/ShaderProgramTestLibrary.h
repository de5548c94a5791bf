// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Element classes carrying shader sources for the program tests: a pass-through vertex stage, a
// fragment stage with an interface member bound to one of two colour sources, an inlined choice,
// a uniform brightness, and the include "Common.kglsl".
#pragma once

#include "../OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ConvertibleToShader.h"
#include "Libraries/Graphics/Shader/CustomShaderInterface.h"
#include "Libraries/Graphics/Shader/ShaderGlobalsInterface.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"

#include <vector>

namespace shaderProgramTestLibrary
{
/** Stores text as the class attribute name. */
inline void declareSource (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    // The text is copied into a juce::String, so the attribute does not depend on the pointer
    // afterwards. That constructor takes plain ASCII, which the shader texts have to keep to.
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

// The declarations shared by the shader sources below: the vertex input, what passes between the
// stages, the output, and the interface the colour sources implement. Sources such as TestRed or
// TestFill use these names without an include line of their own, so renaming a struct or a member
// here means changing them too.
inline const char* commonSource = "struct VertexAttributes { vec3 attribute0; };\n"
                                  "struct VertexToFragment { vec4 position; vec2 uv; };\n"
                                  "struct FragmentOutput { vec4 color0; };\n"
                                  "interface ColorSource { vec4 color (vec2 uv); };\n";

/** The vertex stage: positions passed through. */
class TestPassThrough : public qel::Object
{
    QEL_OBJECT (TestPassThrough, qel::Object)

public:
    // Three attributes go onto the one class: the include's text, the name of its origin and the
    // class's own source. The registry test expects a file "Common.kglsl" from them but none
    // called "CommonOrigin.kglsl", so the attribute ending in "Origin" must not turn into a file
    // of its own.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderIncludeCommon", commonSource);
        declareSource (c, "shaderIncludeCommonOrigin", "Common.kglsl");
        // With w fixed at 1 the attribute is already a clip-space position, and uv is the raw xy
        // without a move into 0 to 1. A vertex at (-1, 3, 0) gives the position (-1, 3, 0, 1) and
        // the uv (-1, 3).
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
        // With TestFill's starting values this comes out as the pixel 255, 0, 0, 255, the red that
        // the registry tests compare with.
        declareSource (c, "shaderSourceCode", "struct TestRed : ColorSource { vec4 color (vec2 uv) { return vec4 (1.0, 0.0, 0.0, 1.0); } };\n");
    }
    // The class is a parameter so that a derived type can pass its own; left out, the object is a
    // plain TestRed.
    explicit TestRed (qel::Class* cls = staticMetaClass) : Object (cls) {}
};

/** A red source that only inherits its base's text. */
class TestDarkRed : public TestRed
{
    QEL_OBJECT (TestDarkRed, TestRed)

public:
    // The class is passed explicitly, since the default argument of the base constructor would
    // make this object a TestRed. There is no declareAttributes here: the shader text has to be
    // found through the base class.
    TestDarkRed() : TestRed (staticMetaClass) {}
};

/** A colour source drawing blue. */
class TestBlue : public qel::Object
{
    QEL_OBJECT (TestBlue, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // It differs from TestRed in the struct's name and in the colour, so swapping one for the
        // other in a stage changes both the bound type and the pixel.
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
        // The source's alpha is dropped and 1 written in its place, before and after the
        // inversion. Red at brightness 0.5 gives (0.5, 0, 0, 1), and inverted (0.5, 1, 1, 1).
        // Brightness is applied first, so a brightness of 0 with inversion gives white whatever
        // the source is.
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
        // The declared names are those of the struct's members, and a rename has to be made in
        // both. The pointer type admits an arbitrary Object; that the object must be a ColorSource
        // is stated only in the shader text.
        c.variable (&TestFill::source, "OwnedPointer(Object)", "source");
        c.variable (&TestFill::inverted, "Boolean", "inverted");
        // The default given as text repeats the initialiser of the field below; the two have to
        // stay equal, or a new object would not start at its declared default.
        c.variable (&TestFill::brightness, "Real", "brightness", { { "default", "1.0" } });
    }
    TestFill() : Object (staticMetaClass) {}

    qel::OwnedPointer<qel::Object> source;
    qel::Boolean inverted;
    qel::Real brightness { 1.0 };
};

/** A colour source that follows a weak pointer to another source, scaled by its precision. */
class TestNode : public qel::Object
{
    QEL_OBJECT (TestNode, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The scale applies to all four components, alpha included, and multiplies along a chain:
        // two nodes at 0.5 in front of TestRed give (0.25, 0, 0, 0.25). The member ends in an
        // underscore because "precision" is a reserved word in GLSL, while the variable is
        // declared below without it.
        declareSource (c, "shaderSourceCode",
                       "struct TestNode : ColorSource\n"
                       "{\n"
                       "    ColorSource next;\n"
                       "    float precision_;\n"
                       "    vec4 color (vec2 uv) { return next.color (uv) * precision_; }\n"
                       "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The pointer does not own its target, so a node may point back into its own chain. The
        // registry test points a node at itself and expects no program, since such a chain never
        // reaches a source that ends it.
        c.variable (&TestNode::next, "WeakPointer(Object)", "next");
        c.variable (&TestNode::precision, "Real", "precision");
    }
    TestNode() : Object (staticMetaClass) {}

    qel::WeakPointer<qel::Object> next;
    qel::Real precision { 1.0 };
};

/** An element of a layer list: an amount and its activation. */
class TestLayer : public qel::Object
{
    QEL_OBJECT (TestLayer, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The amount fills all four components, so a layer at 0.25 contributes 0.25 to alpha as
        // well.
        declareSource (c, "shaderSourceCode", "struct TestLayer : ColorSource { float amount; vec4 color (vec2 uv) { return vec4 (amount); } };\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // Zero is the value marked for inlining. At that value the layer's colour is vec4 (0.0),
        // which adds nothing to the sum in TestLayers.
        c.variable (&TestLayer::amount, "Real", "amount", { { "inlinedAtZero", "True" } });
        // The activation has no counterpart in the struct: no line of the shader text reads it.
        c.variable (&TestLayer::activation, "ActivationState", "activation");
    }
    TestLayer() : Object (staticMetaClass) {}

    qel::Real amount;
    qel::ActivationState activation;
};

/** A colour source raising one half to an exponent declared inlined at 2 (a square). */
class TestPowered : public qel::Object
{
    QEL_OBJECT (TestPowered, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // At the starting exponent this is 0.5 squared, so 0.25 in each component; at an exponent
        // of 1 it is 0.5, and at 0 it is 1.
        declareSource (c, "shaderSourceCode", "struct TestPowered : ColorSource { float exponent; vec4 color (vec2 uv) { return vec4 (pow (0.5, exponent)); } };\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The default, the value marked for inlining and the field's initialiser are all 2.0, so a
        // new object starts at the inlined value. Changing just one of the three would end that.
        c.variable (&TestPowered::exponent, "Real", "exponent", { { "default", "2.0" }, { "inlinedAt", "2.0" } });
    }
    // Gives the exponent this object as its parent, so that the way up from the value leads to the
    // colour source it belongs to. TestPoweredInPlace continues that way by parenting the whole
    // object.
    TestPowered() : Object (staticMetaClass) { exponent.setParent (this); }

    qel::Real exponent { 2.0 };
};

/** A fragment stage summing a list of layers. */
class TestLayers : public qel::Object
{
    QEL_OBJECT (TestLayers, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The sum starts at zero, so an empty list gives transparent black. Layers at 0.25 and 0.5
        // give 0.75 in each component. Nothing is clamped in the shader, and alpha is summed like
        // the colours.
        declareSource (c, "shaderSourceCode",
                       "struct TestLayers\n"
                       "{\n"
                       "    ColorSource layers[];\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (0.0);\n"
                       "        for (int i = 0; i < layers.length; ++i)\n"
                       "            o.color0 += layers[i].color (v.uv);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    // The element type is Object, so one list can mix classes, a TestLayer beside a TestRed for
    // instance; the loop reaches them through ColorSource alone.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestLayers::layers, "OwnedVector(Object)", "layers"); }
    TestLayers() : Object (staticMetaClass) {}

    qel::OwnedVector<qel::Object> layers;
};

/** A fragment stage that the dialect accepts and the driver rejects. */
class TestBroken : public qel::Object
{
    QEL_OBJECT (TestBroken, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The product is well formed as text but wrong in its types: a row vector times mat3 needs
        // three components and vec4 has four. The error therefore appears when the fragment stage
        // is compiled, which the dump test relies on. Correcting the product would take away that
        // test's failing shader.
        declareSource (c, "shaderSourceCode",
                       "struct TestBroken\n"
                       "{\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (1.0) * mat3 (1.0);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    TestBroken() : Object (staticMetaClass) {}
};

/** A colour source whose colour comes from the user's code merged into its struct. */
class TestCustomColour : public qel::Object, public graphics::CustomShaderInterface
{
    QEL_OBJECT (TestCustomColour, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct calls customColour() without defining it, so the user's code has to supply
        // the function. For example, setCode with "vec4 customColour() { return vec4 (1.0); }"
        // makes the source white.
        declareSource (c, "shaderSourceCode", "struct TestCustomColour : ColorSource { vec4 color (vec2 uv) { return customColour(); } };\n");
    }
    TestCustomColour() : Object (staticMetaClass) {}

    /** Sets the user's code and its hash. */
    void setCode (const juce::String& code)
    {
        // The text is stored first because the hash update takes no argument and works from what
        // the object holds. In the other order the hash would belong to the previous code.
        shaderSourceCode.setValue (code, false);
        updateShaderSourceCodeHash();
    }

    // No dynamic variables and no inputs: with a count of 0 there is no valid index, so the two
    // index getters below can return null for whatever they are given.
    qel::DynamicVariableVector* getDynamicVariables() override { return nullptr; }
    int getNumShaderInputs() const override { return 0; }
    const qel::VariableSignature* getShaderInput (int) const override { return nullptr; }
    qel::Object* getShaderInputObject (int) const override { return nullptr; }
};

/** A colour source whose amounts the user cannot edit: amount is inlined, level is dynamic. */
class TestFixed : public qel::Object
{
    QEL_OBJECT (TestFixed, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // With the starting values each component is 0.5 times 1.0, so 0.5.
        declareSource (c, "shaderSourceCode", "struct TestFixed : ColorSource { float amount; float level; vec4 color (vec2 uv) { return vec4 (amount * level); } };\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.readOnlyVariable (&TestFixed::amount, "Real", "amount");
        // Apart from the name, the "dynamic" attribute is all that sets this declaration apart
        // from the one above. Without it level would be declared just as amount is.
        c.readOnlyVariable (&TestFixed::level, "Real", "level", { { "dynamic", "True" } });
    }
    TestFixed() : Object (staticMetaClass)
    {
        // Both values get this object as their parent. Where a TestFixed is itself a member, as in
        // TestFixedOwner, the owner's constructor adds the next step up.
        amount.setParent (this);
        level.setParent (this);
    }

    qel::Real amount { 0.5 };
    qel::Real level { 1.0 };
};

/** Owns a TestFixed as a member and may point to another. */
class TestFixedOwner : public qel::Object
{
    QEL_OBJECT (TestFixedOwner, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The first variable names the class TestFixed itself, as the object is held in place; the
        // second is a pointer that can hold another object or stay empty. The same class can so be
        // reached along two different paths from one owner.
        c.variable (&TestFixedOwner::fixed, "TestFixed", "fixed");
        c.variable (&TestFixedOwner::inner, "OwnedPointer(Object)", "inner");
    }
    // Passes on to the constructor below, which does the parenting, so that this class and those
    // derived from it share one body.
    TestFixedOwner() : TestFixedOwner (staticMetaClass) {}
    // Derived classes hand in their own class here and need not repeat the setParent calls.
    explicit TestFixedOwner (qel::Class* cls) : Object (cls)
    {
        fixed.setParent (this);
        inner.setParent (this);
    }

    TestFixed fixed;
    qel::OwnedPointer<qel::Object> inner;
};

/** A TestFixedOwner declared under the name of the renderer's standard resources, whose values
    are never inlined. */
class TestStandardResources : public TestFixedOwner
{
    QEL_OBJECT (TestStandardResources, TestFixedOwner)

public:
    // The base constructor parents fixed and inner, so this object is built like a TestFixedOwner
    // and differs in its class alone.
    TestStandardResources() : TestFixedOwner (staticMetaClass) {}
};

/** A fragment stage summing the sources it selects. */
class TestPicks : public qel::Object
{
    QEL_OBJECT (TestPicks, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The loop is the one of TestLayers, over a selection instead of an owned list. Picking
        // TestRed and TestBlue gives (1, 0, 1, 2) before the target limits it: alpha is summed
        // too. With nothing picked the result is transparent black.
        declareSource (c, "shaderSourceCode",
                       "struct TestPicks\n"
                       "{\n"
                       "    ColorSource picks[];\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (0.0);\n"
                       "        for (int i = 0; i < picks.length; ++i)\n"
                       "            o.color0 += picks[i].color (v.uv);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    // A Selection(Object) in place of the OwnedVector(Object) of TestLayers is the difference on
    // the C++ side; on the shader side both are an unsized ColorSource array.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestPicks::picks, "Selection(Object)", "picks"); }
    TestPicks() : Object (staticMetaClass) {}

    qel::Selection<qel::Object> picks;
};

/** An object without shader source. */
class TestNoSource : public qel::Object
{
    QEL_OBJECT (TestNoSource, qel::Object)

public:
    // Without declareAttributes the class sets no "shaderSourceCode". The registry test depends on
    // that when it expects an update of this class's source to be refused with an error.
    TestNoSource() : Object (staticMetaClass) {}
};

/** An interface with a class of its own, as the engine's texture interfaces have. */
class TestShade : public qel::Object
{
    QEL_OBJECT (TestShade, qel::Object)

public:
    // This text declares an interface, not a struct, so it gives no body for shade; TestShaded
    // supplies one.
    static inline const char* source = "interface TestShade { vec4 shade (vec2 uv); };\n";
    static void declareAttributes (qel::DeclarationContext& c) { declareSource (c, "shaderSourceCode", source); }
    // Creates an object of the interface's own class. Derived types use the protected constructor
    // below to pass theirs.
    TestShade() : TestShade (staticMetaClass) {}

protected:
    explicit TestShade (qel::Class* cls) : Object (cls) {}
};

/** A struct implementing TestShade, its class deriving from TestShade's. */
class TestShaded : public TestShade
{
    QEL_OBJECT (TestShaded, TestShade)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The include names the base class's source, which has to be known before a struct can
        // implement the interface. Registered sources are named after their class with ".kglsl"
        // added, so renaming TestShade means changing this line as well. A uv of (0.25, 0.5) gives
        // the colour (0.25, 0.5, 0, 1).
        declareSource (c, "shaderSourceCode", "#include \"TestShade.kglsl\"\nstruct TestShaded : TestShade { vec4 shade (vec2 uv) { return vec4 (uv, 0.0, 1.0); } };\n");
    }
    TestShaded() : TestShade (staticMetaClass) {}
};

/** Converts to no shader object and has no default shader class. */
class TestConvertible : public qel::Object, public graphics::ConvertibleToShader
{
    QEL_OBJECT (TestConvertible, qel::Object)

public:
    TestConvertible() : Object (staticMetaClass) {}
    // Together with the null class below this is the case with nothing to fall back on: a caller
    // gets neither an object nor a class to take a shader struct from.
    qel::Object* getShaderObject() override { return nullptr; }
    qel::Class* getDefaultShaderClass() const override { return nullptr; }
};

/** Settings held in place by TestTinted: a plain struct of its own, with a choice and a number. */
class TestTintMode : public qel::Object
{
    QEL_OBJECT (TestTintMode, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // A plain struct that implements no interface and has no functions. The stage that holds
        // it reads its members directly, so their names are part of what TestTinted depends on.
        declareSource (c, "shaderSourceCode", "struct TestTintMode { bool inverted; float amount; };\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTintMode::inverted, "Boolean", "inverted");
        // The starting value 0.5 is not the value marked for inlining, unlike the exponent of
        // TestPowered. A test has to set the amount to 0 to reach the inlined case.
        c.variable (&TestTintMode::amount, "Real", "amount", { { "default", "0.5" }, { "inlinedAtZero", "True" } });
    }
    TestTintMode() : Object (staticMetaClass) {}

    qel::Boolean inverted;
    qel::Real amount { 0.5 };
};

/** A fragment stage with a plain struct member of a class with a shader struct, and one without. */
class TestTinted : public qel::Object
{
    QEL_OBJECT (TestTinted, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The include brings in the struct, whose full definition a member of that type needs. An
        // amount of 0.25 gives 0.25 in each component, and 0.75 when inverted. At the starting
        // amount of 0.5 both branches give 0.5, so the choice shows in the pixel only after the
        // amount has been changed.
        declareSource (c, "shaderSourceCode",
                       "#include \"TestTintMode.kglsl\"\n"
                       "struct TestTinted\n"
                       "{\n"
                       "    TestTintMode mode;\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (mode.inverted ? 1.0 - mode.amount : mode.amount);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    // The declared type is the settings class itself, matching the struct type of the member
    // "mode" in the shader text.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestTinted::mode, "TestTintMode", "mode"); }
    TestTinted() : Object (staticMetaClass) { mode.setParent (this); }

    TestTintMode mode;
};

/** A fragment stage holding a TestPowered in place under the colour-source interface: its code sees
    only the interface, never the exponent. */
class TestPoweredInPlace : public qel::Object
{
    QEL_OBJECT (TestPoweredInPlace, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The include brings in the struct that gets bound, though the code names only its
        // interface. With the exponent at 2 the stage gives (0.25, 0.25, 0.25, 1), as the source's
        // alpha is replaced.
        declareSource (c, "shaderSourceCode",
                       "#include \"TestPowered.kglsl\"\n"
                       "struct TestPoweredInPlace\n"
                       "{\n"
                       "    ColorSource source;\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (source.color (v.uv).rgb, 1.0);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    // The C++ side declares the concrete class TestPowered where the shader member has the type
    // ColorSource. The implementation can therefore be known only from this declaration or from
    // the object.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestPoweredInPlace::source, "TestPowered", "source"); }
    // The exponent already has the source as its parent from TestPowered's own constructor; this
    // call links the source to the stage.
    TestPoweredInPlace() : Object (staticMetaClass) { source.setParent (this); }

    TestPowered source;
};

/** The classes above as the library "ShaderProgramTests". */
/** Draw-wide values bound as "globals": three numbers, and what the last program asked to have
    brought up to date. */
class TestGlobals : public qel::Object, public graphics::ShaderGlobalsInterface
{
    QEL_OBJECT (TestGlobals, qel::Object)

public:
    // The struct lists the same three names, in the same order, as the variables declared below. A
    // stage reaches them as members of "globals", as TestGlobalsFill does.
    static void declareAttributes (qel::DeclarationContext& c) { declareSource (c, "shaderSourceCode", "struct TestGlobals { float red; float green; float blue; };\n"); }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestGlobals::red, "Real", "red");
        c.variable (&TestGlobals::green, "Real", "green");
        c.variable (&TestGlobals::blue, "Real", "blue");
    }
    TestGlobals() : Object (staticMetaClass)
    {
        red.setParent (this);
        green.setParent (this);
        blue.setParent (this);
    }
    // Only records the request and changes none of the colours. The index list is copied, so it
    // stays readable after the call, and each call replaces what the previous one left.
    void prepareUsedVariables (const std::vector<int>& variableIndices, bool allVariables) override
    {
        asked = variableIndices;
        askedAll = allVariables;
    }
    qel::Real red, green, blue;
    // Before the first call this is empty and the flag below is false, which looks the same as a
    // call asking for nothing.
    std::vector<int> asked;
    bool askedAll = false;
};

/** A fragment stage reading the red and blue of the globals, never their green. */
class TestGlobalsFill : public qel::Object
{
    QEL_OBJECT (TestGlobalsFill, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The stage neither declares nor includes "globals"; the name has to be supplied from
        // outside. The spaces around the second dot are legal GLSL and mean the same as none, but
        // a plain text search for "globals.blue" would miss that use. Tidying them away, or
        // mentioning green here, would change which case this source stands for.
        declareSource (c, "shaderSourceCode",
                       "struct TestGlobalsFill\n"
                       "{\n"
                       "    FragmentOutput kglslMain (VertexToFragment v)\n"
                       "    {\n"
                       "        FragmentOutput o;\n"
                       "        o.color0 = vec4 (globals.red, 0.0, globals . blue, 1.0);\n"
                       "        return o;\n"
                       "    }\n"
                       "};\n");
    }
    TestGlobalsFill() : Object (staticMetaClass) {}
};

/** A colour source made of values the program reads through conversions: red and green from a
    pixel size (an ivec2), blue from a colour (a vec4). */
class TestSized : public qel::Object
{
    QEL_OBJECT (TestSized, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The size is turned into floats before the division, so a size of 51 by 102 gives 0.2 and
        // 0.4, which an 8-bit target stores as 51 and 102 again. Of the tint only b is used; its
        // alpha has no effect, as the result's alpha is fixed at 1.
        declareSource (c, "shaderSourceCode",
                       "struct TestSized : ColorSource { ivec2 size; vec4 tint; vec4 color (vec2 uv) { return vec4 (vec2 (size) / 255.0, tint.b, 1.0); } };\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // On this side the values are a PixelSize and a ColorWithAlpha, on the shader side an
        // ivec2 and a vec4. The names match while the types do not, which is where the conversions
        // come in.
        c.variable (&TestSized::size, "PixelSize", "size");
        c.variable (&TestSized::tint, "ColorWithAlpha", "tint");
    }
    TestSized() : Object (staticMetaClass)
    {
        size.setParent (this);
        tint.setParent (this);
    }

    qel::PixelSize size;
    // Opaque black, so the blue part is 0 until a test sets the tint.
    qel::ColorWithAlpha tint { 0.0, 0.0, 0.0, 1.0 };
};

/** A geometry stage passing its points on. */
class TestGeometryStage : public graphics::GeometryShader
{
    QEL_OBJECT (TestGeometryStage, graphics::GeometryShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareSource (c, "shaderSourceCode", "struct TestGeometryStage { float spread; };\n");
    }
    TestGeometryStage() : GeometryShader (staticMetaClass) {}
};

// Registers the element classes under the names by which tests and parent entries find them.
// Building the library declares them all; adding it to the top-level library is left to
// ensureLibrary.
class ShaderProgramTestLibrary : public qel::Library
{
public:
    ShaderProgramTestLibrary()
    {
        // Each call gives the C++ type, the registered name and the name of the parent, which has
        // to agree with the C++ base. A class named here as a parent or held as a member stands
        // before the one that uses it: TestRed before TestDarkRed, TestFixed before
        // TestFixedOwner, TestTintMode before TestTinted.
        qel::declareClass<TestPassThrough> (*this, "TestPassThrough", "Object");
        qel::declareClass<TestRed> (*this, "TestRed", "Object");
        qel::declareClass<TestDarkRed> (*this, "TestDarkRed", "TestRed");
        qel::declareClass<TestBlue> (*this, "TestBlue", "Object");
        qel::declareClass<TestFill> (*this, "TestFill", "Object");
        qel::declareClass<TestNode> (*this, "TestNode", "Object");
        qel::declareClass<TestLayer> (*this, "TestLayer", "Object");
        qel::declareClass<TestLayers> (*this, "TestLayers", "Object");
        qel::declareClass<TestPowered> (*this, "TestPowered", "Object");
        qel::declareClass<TestNoSource> (*this, "TestNoSource", "Object");
        qel::declareClass<TestBroken> (*this, "TestBroken", "Object");
        qel::declareClass<TestCustomColour> (*this, "TestCustomColour", "Object");
        qel::declareClass<TestFixed> (*this, "TestFixed", "Object");
        qel::declareClass<TestPicks> (*this, "TestPicks", "Object");
        qel::declareClass<TestFixedOwner> (*this, "TestFixedOwner", "Object");
        // The one entry whose registered name is not its C++ name: a lookup of
        // "TestStandardResources" by name would not find this class.
        qel::declareClass<TestStandardResources> (*this, "GraphicsStandardResources", "TestFixedOwner");
        qel::declareClass<TestShade> (*this, "TestShade", "Object");
        qel::declareClass<TestShaded> (*this, "TestShaded", "TestShade");
        qel::declareClass<TestConvertible> (*this, "TestConvertible", "Object");
        qel::declareClass<TestTintMode> (*this, "TestTintMode", "Object");
        qel::declareClass<TestTinted> (*this, "TestTinted", "Object");
        qel::declareClass<TestPoweredInPlace> (*this, "TestPoweredInPlace", "Object");
        qel::declareClass<TestGlobals> (*this, "TestGlobals", "Object");
        qel::declareClass<TestGlobalsFill> (*this, "TestGlobalsFill", "Object");
        qel::declareClass<TestSized> (*this, "TestSized", "Object");
        // The parent is "GeometryShader", after the C++ base. Besides "Object" it is the only
        // parent name in this list that the library does not declare itself.
        qel::declareClass<TestGeometryStage> (*this, "TestGeometryStage", "GeometryShader");
    }
    // ensureLibrary searches for this same text. If the two differed, the search would fail on
    // each call and another copy would be added.
    juce::String getName() const override { return "ShaderProgramTests"; }
};

/** Adds the library unless it is there. */
inline void ensureLibrary()
{
    // The OpenGL library comes first, before the classes here that build on graphics types are
    // declared. The search by name then makes repeated calls harmless: the second finds the
    // library and adds nothing, so each test suite can call this for itself.
    opengltest::ensureOpenGLLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("ShaderProgramTests") == nullptr)
        top.addChildLibrary (new ShaderProgramTestLibrary());
}
} // namespace shaderProgramTestLibrary
