// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The blending-mode techniques on Mesa: every technique's shader struct evaluated by a fragment
// pass into a half-float target, and the fixed-function state of the native techniques, against a
// CPU reference of the modes' formulas; the reference is itself checked against the W3C
// compositing formulas where both define a mode the same way.
#include "../../Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <cmath>

namespace blendingModeTechniquePerModeGLTest
{
using Mode = vimor::BlendingMode;
using Colour = std::array<double, 4>;

// Scales colour by alpha and keeps alpha: { 0.3, 0.6, 0.9, 0.5 } becomes { 0.15, 0.3, 0.45, 0.5 }.
Colour premultiplied (const Colour& c)
{
    return { c[0] * c[3], c[1] * c[3], c[2] * c[3], c[3] };
}

// The weights add up to 1, so a grey has its own value as luminance, and adding d to all three
// channels raises the luminance by exactly d. setLum depends on that.
double lum (const Colour& c)
{
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

// Shifts the colour to luminance l, then pulls channels that left 0 to 1 back towards the
// luminance, which keeps it unchanged. Red (1, 0, 0) moved to 0.59 becomes (1.29, 0.29, 0.29);
// scaling the distances from 0.59 by 0.41 / 0.7 gives about (1, 0.414, 0.414).
Colour setLum (Colour c, double l)
{
    const double d = l - lum (c);
    for (int i = 0; i < 3; ++i)
        c[i] += d;
    // Extremes and luminance are taken once, before the loop changes c, so every channel is scaled
    // by the same factor.
    const double mn = std::min ({ c[0], c[1], c[2] }), mx = std::max ({ c[0], c[1], c[2] });
    const double cl = lum (c);
    for (int i = 0; i < 3; ++i)
    {
        if (mn < 0.0)
            c[i] = cl + (c[i] - cl) * cl / std::max (1e-6, cl - mn);
        else if (mx > 1.0)
            c[i] = cl + (c[i] - cl) * (1.0 - cl) / std::max (1e-6, mx - cl);
    }
    return c;
}

double sat (const Colour& c)
{
    return std::max ({ c[0], c[1], c[2] }) - std::min ({ c[0], c[1], c[2] });
}

// Stretches the channels linearly so that the smallest becomes 0 and the largest s: (0.8, 0.4,
// 0.1) with s = 0.5 gives about (0.5, 0.214, 0). A grey has no range to stretch and becomes black
// instead of dividing by zero. Scaling the input colour does not change the result, so
// premultiplied and straight colours give the same.
Colour setSat (Colour c, double s)
{
    const double mn = std::min ({ c[0], c[1], c[2] }), sb = sat (c);
    for (int i = 0; i < 3; ++i)
        c[i] = sb > 0.0 ? (c[i] - mn) * s / sb : 0.0;
    return c;
}

// Needs a nonzero alpha; reference calls it only after its early returns for alpha 0.
Colour divided (const Colour& c)
{
    return { c[0] / c[3], c[1] / c[3], c[2] / c[3], 1.0 };
}

/** One channel of the per-component modes, on premultiplied colour. */
double component (Mode::Value mode, double sc, double sa, double dc, double da)
{
    // Gives just the part where source and backdrop overlap, B(s, d) × sa × da for most modes;
    // reference adds the uncovered parts with side. Both alphas must be above 0, since several
    // cases divide by them.
    switch (mode)
    {
        case Mode::colorBurn:
            // The test is s + d <= 1 on straight colour, multiplied through by sa × da to avoid a
            // division. Opaque 0.5 over 0.75 gives (1.25 - 1) / 0.5 = 0.5. A zero sc passes the
            // first test only when dc exceeds da, and the inner check then keeps it from dividing
            // by zero.
            return sc * da + dc * sa <= sa * da ? 0.0 : (sc == 0.0 ? 1.0 : sa * (sc * da + dc * sa - sa * da) / sc);
        case Mode::colorDodge:
            // Once s + d reaches 1 the overlap is full, which also catches sc == sa before the
            // division. Opaque 0.5 over 0.25 gives 0.25 / (1 - 0.5) = 0.5.
            return sc * da + dc * sa >= sa * da ? sa * da : (sc == sa ? 1.0 : dc * sa / (1.0 - sc / sa));
        case Mode::linearBurn:
            // Works on the premultiplied values as they are, without the alpha weights of its
            // neighbours, so translucent colours reach the threshold of 1 less easily.
            return sc + dc < 1.0 ? 0.0 : sc + dc - 1.0;
        case Mode::overlay:
            // The same two formulas as hardLight, but the backdrop rather than the source chooses
            // between them.
            return 2 * dc < da ? 2 * sc * dc : sa * da - 2 * std::max (0.0, da - dc) * std::max (0.0, sa - sc);
        case Mode::hardLight:
            return 2 * sc < sa ? 2 * sc * dc : sa * da - 2 * std::max (0.0, da - dc) * std::max (0.0, sa - sc);
        case Mode::softLight:
        {
            // The curve is not linear in its inputs, so it is evaluated on straight values and
            // weighted by sa × da afterwards.
            const double s = sc / sa, d = dc / da;
            if (s <= 0.5)
                return (d - (1 - 2 * s) * d * (1 - d)) * sa * da;
            if (d <= 0.25)
                return (d + (2 * s - 1) * d * ((16 * d - 12) * d + 3)) * sa * da;
            return (d + (2 * s - 1) * std::max (0.0, std::sqrt (d) - d)) * sa * da;
        }
        case Mode::vividLight:
            // Each half of the source range is stretched to the full one: with sa = 1, a source of
            // 0.25 burns with 0.5 and a source of 0.75 dodges with 0.5.
            return 2 * sc <= sa ? component (Mode::colorBurn, 2 * sc, sa, dc, da) : component (Mode::colorDodge, 2 * (sc - sa / 2), sa, dc, da);
        case Mode::linearLight:
        {
            // k - 1 is 2s + d - 1 on straight colour, held between 0 and 1: s = 0.4 over d = 0.5
            // gives k = 1.3 and so 0.3 of the overlap.
            const double k = 2 * sc / sa + dc / da;
            return k > 2 ? sa * da : (k > 1 ? (k - 1) * sa * da : 0.0);
        }
        case Mode::pinLight:
            return 2 * sc < sa ? std::min (2 * sc * da, dc * sa) : std::max (dc * sa, (2 * sc - sa) * da);
        case Mode::hardMix:
            return sc * da + dc * sa < sa * da ? 0.0 : sa * da;
        case Mode::divide:
            // The added 1/256 keeps a black source finite, with a gain of 256. The result is not
            // clamped and can lie far above 1.
            return ((dc / da) / (1.0 / 256 + sc / sa)) * sa * da;
        default:
            return 0.0;
    }
}

/** The premultiplied result of drawing the straight colour source over the premultiplied target. */
Colour reference (Mode::Value mode, const Colour& source, const Colour& target)
{
    // Only the source is premultiplied here; the target must already be. Passing a straight target
    // would give wrong results for any alpha below 1 without failing visibly.
    const auto s = premultiplied (source);
    const double sa = s[3], da = target[3];
    const double alpha = sa + da - sa * da;
    Colour out { 0, 0, 0, alpha };
    // The share of each colour where the other does not cover it. Modes that add it supply only
    // their overlap term.
    auto side = [&] (int i) { return s[i] * (1 - da) + target[i] * (1 - sa); };
    switch (mode)
    {
        case Mode::passThrough:
        case Mode::replace:
            return s;
        case Mode::normal:
        case Mode::dissolve:
            for (int i = 0; i < 3; ++i)
                out[i] = s[i] + target[i] * (1 - sa);
            return out;
        case Mode::linearDodge:
            // The sum is left unclamped: source 0.3 at alpha 0.5 over 0.9 gives 1.05, which a
            // half-float target can store.
            for (int i = 0; i < 3; ++i)
                out[i] = s[i] + target[i];
            return out;
        case Mode::screen:
            for (int i = 0; i < 3; ++i)
                out[i] = s[i] + target[i] * std::max (0.0, 1 - s[i]);
            return out;
        case Mode::multiply:
            // The factor 1 - sa + s[i] equals mix (1, colour, alpha) of the straight source, which
            // is the second output that the native test's multiply shader writes.
            for (int i = 0; i < 3; ++i)
                out[i] = s[i] * (1 - da) + target[i] * (1 - sa + s[i]);
            return out;
        case Mode::alpha:
        {
            // The source acts as a mask: its premultiplied luminance times the backdrop's alpha
            // becomes the new alpha and also scales the target's channels. The source's hue has no
            // effect.
            const double n = da * lum (s);
            return { target[0] * n, target[1] * n, target[2] * n, n };
        }
        default:
            break;
    }
    // The shader techniques' default compute.
    if (da == 0.0)
        return s;
    // Where one side is fully transparent the other passes through unchanged. Both returns must
    // stay ahead of the lines below, which divide by sa and da.
    if (sa == 0.0)
        return target;
    const double ls = lum (s) / sa, ld = lum (target) / da;
    Colour hsl {};
    // setSat ignores the scale of its input, so premultiplied s and target serve hue and
    // saturation as well as straight ones would. Color and luminosity hand the premultiplied
    // colour straight to setLum, where alpha does make a difference.
    if (mode == Mode::hue)
        hsl = setLum (setSat (s, sat (divided (target))), lum (divided (target)));
    else if (mode == Mode::saturation)
        hsl = setLum (setSat (target, sat (divided (s))), lum (divided (target)));
    else if (mode == Mode::color)
        hsl = setLum (s, lum (divided (target)));
    else if (mode == Mode::luminosity)
        hsl = setLum (target, lum (divided (s)));
    for (int i = 0; i < 3; ++i)
    {
        const double sc = s[i], dc = target[i];
        switch (mode)
        {
            case Mode::darken: out[i] = std::min (sc * da, dc * sa) + side (i); break;
            case Mode::lighten: out[i] = std::max (sc * da, dc * sa) + side (i); break;
            // The colour with the lower luminance goes on top as a whole, not channel by channel:
            // source over backdrop if the source is darker, otherwise backdrop over source. Equal
            // luminances keep the backdrop on top, here and in lighterColor.
            case Mode::darkerColor: out[i] = ls < ld ? sc + dc * (1 - sa) : dc + sc * (1 - da); break;
            case Mode::lighterColor: out[i] = ls > ld ? sc + dc * (1 - sa) : dc + sc * (1 - da); break;
            // No side term is added, because sc + dc already contains it: side plus the absolute
            // difference over the overlap reduces to this expression.
            case Mode::difference: out[i] = sc + dc - 2 * std::min (sc * da, dc * sa); break;
            case Mode::exclusion: out[i] = sc * da + dc * sa - 2 * sc * dc + side (i); break;
            case Mode::subtract: out[i] = std::max (dc - sc, 0.0) + sc * (1 - da); break;
            case Mode::hue:
            case Mode::saturation:
            case Mode::color:
            // hsl is treated as a straight colour, so it takes the overlap weight sa × da here.
            case Mode::luminosity: out[i] = hsl[i] * sa * da + side (i); break;
            default: out[i] = component (mode, sc, sa, dc, da) + side (i); break;
        }
    }
    return out;
}

/** The W3C separable and non-separable blend functions B(Cb, Cs) on straight colour, for the modes
    it defines; false for the others. */
bool w3cBlend (Mode::Value mode, const Colour& cs, const Colour& cb, Colour& b)
{
    // Up to 0.5 the source multiplies with 2s, above that it screens with 2s - 1. Overlay is the
    // same function with its arguments swapped.
    auto hardLight = [] (double s, double d) { return s <= 0.5 ? d * 2 * s : d + (2 * s - 1) - d * (2 * s - 1); };
    for (int i = 0; i < 3; ++i)
    {
        const double s = cs[i], d = cb[i];
        switch (mode)
        {
            case Mode::normal: b[i] = s; break;
            case Mode::multiply: b[i] = s * d; break;
            case Mode::screen: b[i] = s + d - s * d; break;
            case Mode::overlay: b[i] = hardLight (d, s); break;
            case Mode::darken: b[i] = std::min (s, d); break;
            case Mode::lighten: b[i] = std::max (s, d); break;
            // The order of the tests matters: a black backdrop stays 0 even under a white source,
            // and s == 1 is caught before the division by 1 - s. colorBurn mirrors this with d ==
            // 1 and s == 0.
            case Mode::colorDodge: b[i] = d == 0 ? 0 : (s == 1 ? 1 : std::min (1.0, d / (1 - s))); break;
            case Mode::colorBurn: b[i] = d == 1 ? 1 : (s == 0 ? 0 : 1 - std::min (1.0, (1 - d) / s)); break;
            case Mode::hardLight: b[i] = hardLight (s, d); break;
            case Mode::softLight:
            {
                // At d = 0.25 both branches give 0.5, so the curve has no step there.
                const double dd = d <= 0.25 ? ((16 * d - 12) * d + 4) * d : std::sqrt (d);
                b[i] = s <= 0.5 ? d - (1 - 2 * s) * d * (1 - d) : d + (2 * s - 1) * (dd - d);
                break;
            }
            case Mode::difference: b[i] = std::abs (s - d); break;
            case Mode::exclusion: b[i] = s + d - 2 * s * d; break;
            case Mode::hue:
            case Mode::saturation:
            case Mode::color:
            case Mode::luminosity: break;
            // Returns on the first channel, so b is left untouched for an undefined mode.
            default: return false;
        }
    }
    // These modes mix the channels and cannot be computed one at a time; the loop above only lets
    // them through, and the whole of b is set here.
    if (mode == Mode::hue)
        b = setLum (setSat (cs, sat (cb)), lum (cb));
    else if (mode == Mode::saturation)
        b = setLum (setSat (cb, sat (cs)), lum (cb));
    else if (mode == Mode::color)
        b = setLum (cs, lum (cb));
    else if (mode == Mode::luminosity)
        b = setLum (cb, lum (cs));
    return true;
}

struct Pair
{
    Colour source;   // straight
    Colour backdrop; // straight
};

// The four rows cover each combination of opaque and half-transparent source and backdrop. No
// alpha is 0, so the early returns of reference are not reached through them.
const Pair pairs[] = {
    { { 0.8, 0.4, 0.1, 1.0 }, { 0.2, 0.5, 0.7, 1.0 } },
    { { 0.3, 0.6, 0.9, 0.5 }, { 0.9, 0.3, 0.4, 1.0 } },
    { { 0.7, 0.2, 0.5, 1.0 }, { 0.4, 0.8, 0.1, 0.5 } },
    { { 0.6, 0.45, 0.05, 0.5 }, { 0.15, 0.35, 0.95, 0.5 } },
};

TEST (BlendingModeReference, AgreesWithTheW3CCompositingFormulasWhereTheyDefineAModeTheSameWay)
{
    int checked = 0;
    for (int m = Mode::normal; m < Mode::numValues; ++m)
        for (const auto& p : pairs)
        {
            const auto mode = (Mode::Value) m;
            Colour b {};
            if (! w3cBlend (mode, p.source, p.backdrop, b))
                continue;
            // Colour and luminosity move the premultiplied colour itself to a luminance: the same
            // only where that colour is opaque.
            if ((mode == Mode::color && p.source[3] < 1) || (mode == Mode::luminosity && p.backdrop[3] < 1))
                continue;
            const auto s = premultiplied (p.source), d = premultiplied (p.backdrop);
            const auto ours = reference (mode, p.source, d);
            for (int i = 0; i < 3; ++i)
            {
                // The general compositing formula on premultiplied colour: each colour where it is
                // alone, plus the blended colour weighted by the overlap of both alphas.
                const double w3c = s[i] * (1 - d[3]) + d[i] * (1 - s[3]) + s[3] * d[3] * b[i];
                EXPECT_NEAR (ours[i], w3c, 1e-9) << Mode::getValueName (m) << " channel " << i;
            }
            EXPECT_NEAR (ours[3], s[3] + d[3] - s[3] * d[3], 1e-12);
            ++checked;
        }
    // 16 modes with 4 pairs make 64 checks; color skips 2 pairs with a translucent source and
    // luminosity 2 with a translucent backdrop, leaving 60. A mode that silently drops out of
    // w3cBlend fails here.
    EXPECT_GE (checked, 60);
}

void declareText (qel::DeclarationContext& c, const char* text)
{
    // The text is stored on the class, not on an instance, so all objects of the class share it.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** Writes blendingMode.compute of the premultiplied source over the premultiplied target, the
    way shaders holding a technique through a blendingMode pointer evaluate it. */
class TestTechniqueProbe : public graphics::FragmentShader
{
    QEL_OBJECT (TestTechniqueProbe, graphics::FragmentShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct carries the class's name, and its members must match the names in
        // declareVariables. Note the argument order of compute: target comes before source.
        declareText (c, "#include \"EncoderVertexToFragmentAttributes.kglsl\"\n"
                        "#include \"ColorFragmentOutputAttributes.kglsl\"\n"
                        "#include \"BlendingModeTechnique.kglsl\"\n"
                        "struct TestTechniqueProbe\n{\n"
                        "    BlendingModeTechnique blendingMode;\n"
                        "    vec4 source;\n"
                        "    vec4 target;\n"
                        "    ColorFragmentOutputAttributes kglslMain (EncoderVertexToFragmentAttributes v)\n"
                        "    {\n        ColorFragmentOutputAttributes o;\n"
                        "        o.color0 = blendingMode.compute (v.texCoord, target, source);\n        return o;\n    }\n};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTechniqueProbe::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
        c.variable (&TestTechniqueProbe::source, "Vector4d", "source");
        c.variable (&TestTechniqueProbe::target, "Vector4d", "target");
    }
    TestTechniqueProbe() : FragmentShader (staticMetaClass)
    {
        // Lists the same members as declareVariables; a new shader variable has to be added in
        // both places.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &blendingMode, &source, &target })
            member->setParent (this);
    }

    // Does not own the technique, so whoever sets it must keep the technique alive until the pass
    // has been drawn.
    qel::ObjectWeakPointer blendingMode;
    graphics::Vector4d source;
    graphics::Vector4d target;
};

class TechniqueProbeLibrary : public qel::Library
{
public:
    TechniqueProbeLibrary() { qel::declareClass<TestTechniqueProbe> (*this, "TestTechniqueProbe", "FragmentShader"); }
    juce::String getName() const override { return "TechniqueProbeTests"; }
};

/** The technique of a mode, made from its class. */
std::unique_ptr<vimor::BlendingModeTechnique> makeTechnique (Mode::Value mode)
{
    // Builds the class name from the mode's name with its first letter raised: linearDodge looks
    // up LinearDodgeBlendingModeTechnique. The result is null if no such class is registered or
    // its object is of another type, so callers check it before use.
    const auto name = Mode::getValueName (mode);
    auto* cls = qel::findClassByName (name.substring (0, 1).toUpperCase() + name.substring (1) + "BlendingModeTechnique");
    return std::unique_ptr<vimor::BlendingModeTechnique> (cls != nullptr ? dynamic_cast<vimor::BlendingModeTechnique*> (cls->createObject (nullptr)) : nullptr);
}

/** A context whose shader interface names the meshes' attributes, and a straight half-float
    target of 4 × 4 pixels drawn by full-target passes. */
class BlendingModeTechniqueShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("ShaderProgramTests"); // its "Common.kglsl" would meet the engine's
        // The library outlives a single test, so the lookup keeps a repeated suite set-up from
        // registering the probe class twice.
        if (top.findChildLibrary ("TechniqueProbeTests") == nullptr)
        {
            auto* library = new TechniqueProbeLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The probe's class derives from FragmentShader, so its library is removed before the
        // graphics library is unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("TechniqueProbeTests");
        renderertest::unloadGraphicsLibrary();
    }

    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function; without this
        // check the lines below would go on without a usable device.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The base class's context is given up before another is created on the same device.
        // functions pointed into the old one and must be fetched again before anything uses it.
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (4, 4);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr16Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Probe", false);
    }

    void TearDown() override
    {
        // The renderer was initialised with the context, so it is released before the base class
        // ends that context.
        target.reset();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** compute of the technique at pixel (x, y) of the pass. */
    std::array<float, 4> compute (vimor::BlendingModeTechnique& technique, const Colour& source, const Colour& backdrop, int x = 1, int y = 1)
    {
        // source and backdrop go to the shader exactly as given, so callers premultiply them
        // first. Every call draws the whole target again and reads back one pixel.
        probe.blendingMode.set (&technique, false);
        probe.source.setValue (source[0], source[1], source[2], source[3], false);
        probe.target.setValue (backdrop[0], backdrop[1], backdrop[2], backdrop[3], false);
        target->renderShader (probe);
        std::array<float, 4> pixel {};
        if (auto* frameBuffer = target->getFrameBuffer(); frameBuffer != nullptr && frameBuffer->bind())
        {
            // readPixels reads from the read frame buffer, so that is pointed at the one just
            // bound for drawing. If binding fails, the pixel stays all zero.
            functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
            functions->gl.readPixels (x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
            frameBuffer->unbind();
        }
        return pixel;
    }

    renderertest::ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    TestTechniqueProbe probe;
};

TEST_F (BlendingModeTechniqueShaderGLTest, EveryTechniquesShaderMatchesItsModesFormulasOnHalfFloats)
{
    for (int m = Mode::replace; m < Mode::numValues; ++m)
    {
        const auto mode = (Mode::Value) m;
        if (mode == Mode::dissolve)
            continue; // noise: see its own test
        auto technique = makeTechnique (mode);
        ASSERT_NE (technique, nullptr) << Mode::getValueName (m);
        for (const auto& p : pairs)
        {
            const auto backdrop = premultiplied (p.backdrop);
            // Shader and reference take different inputs: compute wants both colours
            // premultiplied, reference wants the source straight and premultiplies it itself.
            const auto pixel = compute (*technique, premultiplied (p.source), backdrop);
            const auto expected = reference (mode, p.source, backdrop);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[(size_t) i], expected[(size_t) i], 2.0 / 255) << Mode::getValueName (m) << " channel " << i << " source alpha "
                                                                                 << p.source[3] << " backdrop alpha " << p.backdrop[3];
        }
    }
}

TEST_F (BlendingModeTechniqueShaderGLTest, DissolveShowsTheStraightSourceOpaqueOrTheBackdropAtEachPixel)
{
    auto technique = makeTechnique (Mode::dissolve);
    // The source is already premultiplied: 0.4 at alpha 0.5 is a straight red of 0.8, which is
    // what a source pixel shows, at alpha 1. The backdrop's red of 0.1 is far enough away that no
    // pixel can match both.
    const Colour source { 0.4, 0.2, 0.1, 0.5 }, backdrop { 0.1, 0.2, 0.3, 1.0 };
    int sourcePixels = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const auto pixel = compute (*technique, source, backdrop, x, y);
            const bool isSource = std::abs (pixel[0] - 0.8f) < 0.01f && std::abs (pixel[3] - 1.0f) < 0.01f;
            const bool isBackdrop = std::abs (pixel[0] - 0.1f) < 0.01f && std::abs (pixel[2] - 0.3f) < 0.01f;
            EXPECT_TRUE (isSource || isBackdrop) << x << ", " << y << ": " << pixel[0];
            sourcePixels += isSource ? 1 : 0;
        }
    // The noise pattern is not pinned down; at alpha 0.5 the 16 pixels only have to show a
    // mixture, neither all source nor all backdrop.
    EXPECT_GT (sourcePixels, 0);
    EXPECT_LT (sourcePixels, 16);
}

TEST_F (BlendingModeTechniqueShaderGLTest, DivideOfOpaqueBlackScalesTheBackdropBy256AndAlphaMasksOrClears)
{
    const Colour backdrop { 0.5, 0.25, 0.125, 1 };
    // With s = 0 the divisor is just 1/256, so 0.5 becomes 128, 0.25 becomes 64 and 0.125 becomes
    // 32. Only a float target can hold these. The temporary technique lives until the end of the
    // full expression, long enough for the draw.
    const auto divided = compute (*makeTechnique (Mode::divide), { 0, 0, 0, 1 }, backdrop);
    EXPECT_NEAR (divided[0], 128.0f, 0.1f);
    EXPECT_NEAR (divided[1], 64.0f, 0.1f);
    EXPECT_NEAR (divided[2], 32.0f, 0.1f);

    auto alpha = makeTechnique (Mode::alpha);
    // Opaque white has luminance 1 and leaves the opaque backdrop as it is; a transparent black
    // source has luminance 0 and clears colour and alpha alike.
    const auto kept = compute (*alpha, { 1, 1, 1, 1 }, backdrop);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (kept[i], backdrop[i], 2.0 / 255) << i;
    EXPECT_EQ (compute (*alpha, { 0, 0, 0, 0 }, backdrop), (std::array<float, 4> { 0, 0, 0, 0 }));
}

/** The fixed-function state of the native techniques, drawn with the outputs of their blend
    fragment shaders (dual-source for multiply and screen). */
class NativeBlendingModeTechniqueGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void TearDown() override
    {
        // The pointer is still null if a test stopped before makeTarget succeeded.
        if (frameBuffer != nullptr)
            context->destroyFrameBuffer (frameBuffer);
        opengltest::OpenGLContextTest::TearDown();
    }

    // Call this once per test: only the last frame buffer stored is destroyed in TearDown. The
    // ASSERT returns from this helper alone, not from the calling test.
    void makeTarget (graphics::PixelType::Value type)
    {
        graphics::FrameBufferParameters parameters (4, 4, 1, false);
        parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, true, true,
                                         graphics::CubeFace::positiveX);
        frameBuffer = context->createResampledFrameBuffer (parameters, nullptr, "Target");
        ASSERT_NE (frameBuffer, nullptr);
    }

    /** Clears to the straight backdrop (the context premultiplies it) and draws the straight
        source in mode; the pixel. */
    std::array<float, 4> draw (Mode::Value mode, const Colour& source, const Colour& backdrop, int& blits)
    {
        // The outputs of the straight, multiply and screen blend fragment shaders.
        const char* straight = "color0 = c;";
        // color1 is the factor for the backdrop. Multiply uses 1 - a + c × a per channel, and
        // screen one minus the premultiplied source, never below 0. The straight body does not
        // premultiply and leaves that to the blend factors.
        const char* multiply = "color0 = vec4 (c.rgb * c.a, c.a); color1 = vec4 (mix (vec3 (1.0), c.rgb, c.a), c.a);";
        const char* screen = "color0 = vec4 (c.rgb * c.a, c.a); color1 = vec4 (max (vec3 (0.0), vec3 (1.0) - color0.rgb), 1.0);";
        const char* body = mode == Mode::multiply ? multiply : (mode == Mode::screen ? screen : straight);
        // Both outputs share location 0 and differ in index, which makes color1 the blender's
        // second source rather than a second render target. It is set to zero first so that it is
        // defined for the straight body too.
        const auto fragment = juce::String ("#version 330\nuniform vec4 c;\nlayout (location = 0, index = 0) out vec4 color0;\n"
                                            "layout (location = 0, index = 1) out vec4 color1;\nvoid main() { color1 = vec4 (0.0); ") +
                              body + " }\n";
        auto program = drawtest::makeProgram (*context, "#version 330\nin vec3 attribute0;\nvoid main() { gl_Position = vec4 (attribute0, 1.0); }\n",
                                              fragment.toRawUTF8(), { "attribute0" }, {});
        std::array<float, 4> pixel {};
        EXPECT_NE (program->programId, 0u);
        EXPECT_TRUE (frameBuffer->bind());
        context->clearColor ((float) backdrop[0], (float) backdrop[1], (float) backdrop[2], (float) backdrop[3]);
        auto technique = makeTechnique (mode);
        // Counting starts before beginBlending so that a backdrop copy made there is seen; the
        // total is read after endBlending.
        drawtest::Counted<&graphics::GLEntryPoints::blitFramebuffer> counted (functions->gl);
        technique->beginBlending (*context, frameBuffer);
        functions->useProgram (program->programId);
        functions->gl.uniform4f (functions->gl.getUniformLocation (program->programId, "c"), (float) source[0], (float) source[1], (float) source[2],
                                 (float) source[3]);
        drawCoveringTriangle();
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (1, 1, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        functions->useProgram (0);
        technique->endBlending (*context);
        blits = counted.calls;
        context->disableBlending();
        frameBuffer->unbind();
        return pixel;
    }

    graphics::FrameBuffer* frameBuffer = nullptr;
};

TEST_F (NativeBlendingModeTechniqueGLTest, TheFixedFunctionStatesGiveTheirFormulasAndNeverCopyTheBackdrop)
{
    // Half floats keep sums above 1. Linear dodge reaches 0.15 + 0.9 = 1.05 in the second pair,
    // which a clamped target would cut to 1, outside the tolerance.
    makeTarget (graphics::PixelType::hdr16Bits);
    for (auto mode : { Mode::normal, Mode::linearDodge, Mode::screen, Mode::multiply })
        for (const auto& p : pairs)
        {
            int blits = 0;
            const auto pixel = draw (mode, p.source, p.backdrop, blits);
            const auto expected = reference (mode, p.source, premultiplied (p.backdrop));
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (pixel[(size_t) i], expected[(size_t) i], 2.0 / 255) << Mode::getValueName (mode) << " channel " << i;
            EXPECT_EQ (blits, 0);
        }
}

TEST_F (NativeBlendingModeTechniqueGLTest, NormalAndDualSourceMultiplyReadBackAsExpectedOnEightBitTargets)
{
    makeTarget (graphics::PixelType::clamped8Bits);
    auto bytes = [] (const std::array<float, 4>& pixel) {
        std::array<long, 4> b {};
        for (size_t i = 0; i < 4; ++i)
            b[i] = std::lround (pixel[i] * 255.0f);
        return b;
    };
    int blits = 0;
    // llvmpipe blends 8-bit targets in fixed point: 1 - alpha 0.5 weighs the backdrop 127/255.
    const auto normal = bytes (draw (Mode::normal, { 1, 0, 0, 0.5 }, { 0, 0, 1, 1 }, blits));
    // With both alphas 1, s × (1 - da) vanishes and the backdrop is scaled by 0.5: red 127.5
    // rounds to 128, while green and blue stay 0.
    const auto multiply = bytes (draw (Mode::multiply, { 0.5, 0.5, 0.5, 1 }, { 1, 0, 0, 1 }, blits));
    const std::array<long, 4> normalExpected { 128, 0, 128, 255 }, multiplyExpected { 128, 0, 0, 255 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (normal[i], normalExpected[i], 1) << "normal " << i;
        EXPECT_NEAR (multiply[i], multiplyExpected[i], 1) << "multiply " << i;
    }
}

TEST_F (NativeBlendingModeTechniqueGLTest, ShaderModesCopyTheBackdropOncePerRunIntoATarget)
{
    makeTarget (graphics::PixelType::hdr16Bits);
    for (int m = Mode::replace; m < Mode::numValues; ++m)
    {
        const auto mode = (Mode::Value) m;
        auto technique = makeTechnique (mode);
        ASSERT_NE (technique, nullptr);
        drawtest::Counted<&graphics::GLEntryPoints::blitFramebuffer> counted (functions->gl);
        // Nothing is drawn between begin and end, so any blit counted belongs to the technique's
        // own set-up. A new technique for each mode means no copy is left over from the mode
        // before.
        technique->beginBlending (*context, frameBuffer);
        technique->endBlending (*context);
        technique->releaseGpuResources (*context);
        const bool native = mode == Mode::replace || mode == Mode::normal || mode == Mode::linearDodge || mode == Mode::screen || mode == Mode::multiply || mode == Mode::dissolve;
        EXPECT_EQ (counted.calls, native ? 0 : 1) << Mode::getValueName (m);
        // Replace is the exception: it needs no backdrop copy, yet its class is not a
        // NativeBlendingModeTechnique. Dissolve does count as native, as its shader needs no
        // backdrop copy either.
        EXPECT_EQ (dynamic_cast<vimor::NativeBlendingModeTechnique*> (technique.get()) != nullptr, native && mode != Mode::replace) << Mode::getValueName (m);
    }
    context->disableBlending();
}

} // namespace blendingModeTechniquePerModeGLTest
