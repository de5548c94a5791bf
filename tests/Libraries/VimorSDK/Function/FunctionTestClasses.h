// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Small concrete functions and shapes over the function bases, and the stand-ins of a parameter
// track inside a timeline cue that conversions look for.
#pragma once

#include "FunctionTestSupport.h"

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Libraries/VimorSDK/Function/BufferisableFunction.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"

#include <cmath>

namespace functionTestClasses
{
/** y = 2x + 1, no value above failAbove. */
class TestLinearFunction : public vimor::ScalarFunction
{
    QEL_OBJECT (TestLinearFunction, vimor::ScalarFunction)

public:
    // Above failAbove the call returns before y is written, so the caller's value survives a
    // failed evaluation. Otherwise 0.5 gives 2.0.
    bool evaluateScalar (double x, double& y) override
    {
        if (x > failAbove)
            return false;
        y = 2.0 * x + 1.0;
        return true;
    }
    // Public so that a test can make the function fail partway: set to 0.7, an input of 0.8 is
    // refused while 0.5 still gives 2.0. The comparison is strict, so failAbove itself is still
    // evaluated.
    double failAbove = 1.0e300;
};

/** The same function over an unbounded Real input. */
class TestUnboundedFunction : public TestLinearFunction
{
    // Nothing is overridden here. The input type comes from the declaration string in
    // FunctionTestLibrary, which says Real where the base class says Percentage.
    QEL_OBJECT (TestUnboundedFunction, TestLinearFunction)
};

/** y = 3x written through evaluate only, so the default evaluateScalar reads the output. */
class TestTripleFunction : public vimor::Function
{
    QEL_OBJECT (TestTripleFunction, vimor::Function)

public:
    // The output must be a Number. Any other object is refused before anything is written.
    bool evaluate (double x, qel::Object& output) override
    {
        auto* number = qel::dynamicCast<qel::Number> (&output);
        if (number == nullptr)
            return false;
        number->setRealValue (3.0 * x);
        return true;
    }
};

/** Declares a struct of that name deriving the bufferisable function's struct unchanged. */
inline void declareBakedShader (qel::DeclarationContext& c, const juce::String& name)
{
    // The newline after the include is needed because a preprocessor directive runs to the end of
    // its line. The name is pasted in as the struct's name, so each class passes its own.
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> ("#include \"BufferisableFunction.kglsl\"\nstruct " + name + " : BufferisableFunction { int getComponentCount() { return bufferComponents; } };\n"));
}

/** y = x over [2, 4], no value at the inputs in (3.5, 3.502). */
class TestBakedFunction : public vimor::BufferisableFunction
{
    QEL_OBJECT (TestBakedFunction, vimor::BufferisableFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c) { declareBakedShader (c, "TestBakedFunction"); }
    // These bounds are reported but not enforced: evaluate still answers outside them, for example
    // 5 at x = 5.
    bool getDefinitionBounds (double& min, double& max) override
    {
        min = 2.0;
        max = 4.0;
        return true;
    }
    // The output object picks the form of the answer: a colour first, then a single number, then
    // an object with components. This lets the derived classes share one body and differ just in
    // their declared output type.
    bool evaluate (double x, qel::Object& output) override
    {
        // Counted before the gap test, so refused inputs are included in the total.
        ++evaluations;
        // Both ends are exclusive. With 1024 samples spread evenly over [2, 4] the step is 2/1023,
        // and sample 768 at about 3.5015 is the single one that falls in the gap.
        if (x > 3.5 && x < 3.502)
            return false;
        if (auto* colour = qel::dynamicCast<qel::ColorWithAlpha> (&output))
        {
            // Red rises and green falls across the bounds: x = 2 gives 0.5 and 0.5, x = 4 gives 1
            // and 0. Within [2, 4] each component stays in [0, 1].
            colour->setRGBA (x / 4.0, 1.0 - x / 4.0, 0.5, 1.0);
            return true;
        }
        if (auto* number = qel::dynamicCast<qel::Number> (&output))
        {
            number->setRealValue (x);
            return true;
        }
        // Component j gets x times j + 1, so x = 3 fills a three-part output with 3, 6 and 9.
        // Components that are not numbers are skipped without failing the call.
        for (int j = 0; j < output.getNumComponents(); ++j)
            if (auto* component = qel::dynamicCast<qel::Number> (output.getComponent (j)))
                component->setRealValue (x * (j + 1));
        // An output that is no colour, no number and has no components could not be written, so
        // the call fails.
        return output.getNumComponents() > 0;
    }
    int evaluations = 0;
};

/** Two components (x, 2x). */
class TestBakedPair : public TestBakedFunction
{
    QEL_OBJECT (TestBakedPair, TestBakedFunction)

public:
    // The attribute is declared again so that the shader struct carries this class's name. The
    // pair of values comes from the inherited evaluate, which sees the two components of a
    // Vector2d output.
    static void declareAttributes (qel::DeclarationContext& c) { declareBakedShader (c, "TestBakedPair"); }
};

/** Three components (x, 2x, 3x). */
class TestBakedTriple : public TestBakedFunction
{
    QEL_OBJECT (TestBakedTriple, TestBakedFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c) { declareBakedShader (c, "TestBakedTriple"); }
};

/** The colour version, over its own class. */
class TestBakedColour : public TestBakedFunction
{
    QEL_OBJECT (TestBakedColour, TestBakedFunction)

public:
    // With ColorWithAlpha as the declared output, the inherited evaluate takes its first branch.
    static void declareAttributes (qel::DeclarationContext& c) { declareBakedShader (c, "TestBakedColour"); }
};

/** Components outside [0, 1] at both ends. */
class TestGradient : public vimor::ColorFunction
{
    QEL_OBJECT (TestGradient, vimor::ColorFunction)

public:
    // At x = 0 the result is (-0.5, 0, 1.5, -0.2) and at x = 1 it is (1.5, 1, 1.5, -0.2). Red is
    // within [0, 1] for x from 0.25 to 0.75, while blue and alpha are outside it at every x.
    std::array<float, 4> evaluateColor (double x) override
    {
        lastX = x;
        return { (float) (2.0 * x - 0.5), (float) x, 1.5f, -0.2f };
    }
    /** One key per end of the gradient. */
    void fillKeyframes (vimor::Function& function) override
    {
        auto* keys = qel::dynamicCast<vimor::KeyframeFunction> (&function);
        qel::ColorWithAlpha colour;
        for (double x : { 0.0, 1.0 })
        {
            evaluate (x, colour);
            // The third argument is false so that adding a key stays silent. The changed() call
            // after the loop then reports both keys together.
            keys->createKeyframeAt (x, colour, false, true);
        }
        keys->keyframes.changed();
    }
    // The input of the latest evaluateColor call. The start value lies outside the range 0 to 1
    // used by fillKeyframes, so it reads as not evaluated yet.
    double lastX = -1.0;
};

/** Ease in x², ease out 1 − (1 − x)², both the mean of the two. */
class TestEaseShape : public vimor::EasingFunctionShape
{
    QEL_OBJECT (TestEaseShape, vimor::EasingFunctionShape)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader text repeats the three formulas of the C++ overrides below. Change both
        // together, or the two versions of the shape will disagree.
        c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String ("#include \"EasingFunctionShape.kglsl\"\n"
                                                                                               "struct TestEaseShape : EasingFunctionShape\n"
                                                                                               "{\n"
                                                                                               "    float computeEaseIn (float x) { return x * x; }\n"
                                                                                               "    float computeEaseOut (float x) { return 1.0 - (1.0 - x) * (1.0 - x); }\n"
                                                                                               "    float computeEaseInOut (float x) { return (computeEaseIn (x) + computeEaseOut (x)) / 2.0; }\n"
                                                                                               "};\n")));
    }

    double computeEaseIn (double x) override { return x * x; }
    double computeEaseOut (double x) override { return 1.0 - (1.0 - x) * (1.0 - x); }
    // The mean of the two curves works out to x itself, since x² + 1 − (1 − x)² is 2x. At 0.25 the
    // parts are 0.0625 and 0.4375, and half their sum is 0.25.
    double computeEaseInOut (double x) override { return (computeEaseIn (x) + computeEaseOut (x)) / 2.0; }
};

/** A ramp i / 1023, or a single spike at spikeIndex when that is set. */
class TestRampShape : public vimor::BufferFunctionShape
{
    QEL_OBJECT (TestRampShape, vimor::BufferFunctionShape)

public:
    // Writes every element between lock and unlock, and passes the locked pointer back to the
    // unlock call. The fills counter goes up once per call, whichever pattern is written.
    void fillBuffer (qel::Float32Buffer& buffer) override
    {
        ++fills;
        auto* data = static_cast<float*> (buffer.lockForWriting());
        const auto n = (int) buffer.getNumElements();
        // The divisor is fixed, not taken from the buffer size: a buffer of 1024 elements ends at
        // exactly 1, a shorter one stops below it. A spikeIndex at or past the end leaves the
        // buffer all zero.
        for (int i = 0; i < n; ++i)
            data[i] = spikeIndex >= 0 ? (i == spikeIndex ? spikeValue : 0.0f) : (float) i / 1023.0f;
        buffer.unlockForWriting (data);
    }
    // Any negative value selects the ramp. Zero already means a spike, at the first element.
    int spikeIndex = -1;
    float spikeValue = 1.0f;
    int fills = 0;
};

/** The window shape of convolutions: x². */
class QuadFunctionShape : public vimor::FunctionShape
{
    QEL_OBJECT (QuadFunctionShape, vimor::FunctionShape)

public:
    double evaluate (double x) override { return x * x; }
};

/** A transport with a length and a time base, as cues have. */
class TestCueTransport : public qel::Object
{
    QEL_OBJECT (TestCueTransport, qel::Object)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The type strings have to describe the C++ members they are bound to.
        c.variable (&TestCueTransport::length, "Seconds", "length");
        c.variable (&TestCueTransport::timeBase, "Option(VideoTimeBase)", "timeBase");
    }
    TestCueTransport() : Object (staticMetaClass)
    {
        length.setParent (this);
        timeBase.setParent (this);
    }
    qel::Seconds length;
    qel::Option<vimor::VideoTimeBase> timeBase;
};

/** A cue holding a track. */
class TestTimelineCue : public vimor::Element
{
    QEL_OBJECT (TestTimelineCue, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestTimelineCue::transport, "TestCueTransport", "transport");
        c.variable (&TestTimelineCue::track, "OwnedPointer(Element)", "track");
    }
    TestTimelineCue()
    {
        transport.setParent (this);
        track.setParent (this);
    }
    // The destructor body runs before the members are destroyed, so the track is let go while the
    // transport and the pointer itself still exist. Passing false keeps this silent.
    ~TestTimelineCue() override { track.set (nullptr, false); }
    TestCueTransport transport;
    qel::OwnedPointer<vimor::Element> track;
};

/** A track holding a function, with the parameter it automates and a colour of its own. */
class TestParameterTrack : public vimor::Element
{
    QEL_OBJECT (TestParameterTrack, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // Read-only applies to the declared variable. Tests set the target straight through the
        // C++ member.
        c.readOnlyVariable (&TestParameterTrack::targetParameter, "WeakPointer(Object)", "targetParameter");
        c.variable (&TestParameterTrack::function, "OwnedPointer(Function)", "function");
    }
    TestParameterTrack()
    {
        targetParameter.setParent (this);
        function.setParent (this);
    }
    ~TestParameterTrack() override { function.set (nullptr, false); }
    // A fixed value that tests expect back from a curve placed in this track and from the curve's
    // keys.
    std::uint32_t getDisplayColour() const override { return 0xff102030u; }
    // The track does not own its target. A test that points this at a local object sets it back to
    // null before that object goes away.
    qel::ObjectWeakPointer targetParameter;
    qel::OwnedPointer<vimor::Function> function;
};

// The creation callback handed to the ConstantFunction generator below, which is why it returns
// the general object type.
inline qel::Object* createLinearFunction()
{
    return new TestLinearFunction();
}

// The constructor declares the classes and the destructor takes them out again, so adding or
// removing this library is all a suite has to do.
class FunctionTestLibrary : public qel::Library
{
public:
    FunctionTestLibrary()
    {
        qel::declareClass<TestLinearFunction> (*this, "TestLinearFunction", "ScalarFunction({input=Percentage,output=Real})");
        qel::declareClass<TestUnboundedFunction> (*this, "TestUnboundedFunction", "ScalarFunction({input=Real,output=Real})");
        qel::declareClass<TestTripleFunction> (*this, "TestTripleFunction", "Function({input=Real,output=Real})");
        qel::declareClass<TestBakedFunction> (*this, "TestBakedFunction", "BufferisableFunction({input=Real,output=Real})");
        qel::declareClass<TestBakedColour> (*this, "TestBakedColour", "BufferisableFunction({input=Real,output=ColorWithAlpha})");
        qel::declareClass<TestBakedPair> (*this, "TestBakedPair", "BufferisableFunction({input=Real,output=Vector2d})");
        qel::declareClass<TestBakedTriple> (*this, "TestBakedTriple", "BufferisableFunction({input=Real,output=Vector3d})");
        qel::declareClass<TestGradient> (*this, "TestGradient", "ColorFunction");
        qel::declareClass<TestEaseShape> (*this, "TestEaseShape", "EasingFunctionShape");
        qel::declareClass<TestRampShape> (*this, "TestRampShape", "BufferFunctionShape");
        // The name may already be taken when a fuller library is loaded in the same process. The
        // existing class is then kept and this one is not declared.
        if (qel::findClassByName ("QuadFunctionShape") == nullptr)
            qel::declareClass<QuadFunctionShape> (*this, "QuadFunctionShape", "FunctionShape");
        qel::declareClass<TestCueTransport> (*this, "TestCueTransport", "Object");
        // Declared as TimelineCue, without the Test prefix, because code that looks for a cue goes
        // by that name.
        if (qel::findClassByName ("TimelineCue") == nullptr)
            qel::declareClass<TestTimelineCue> (*this, "TimelineCue", "Element");
        // When the name is taken, the class behind it is not TestParameterTrack. Tests that cast
        // to this type therefore compare the found class first and skip if it differs.
        if (qel::findClassByName ("ParameterTrack") == nullptr)
            qel::declareClass<TestParameterTrack> (*this, "ParameterTrack", "Element");
        // The generator's two parameters are passed on into the base class text, and the instances
        // it creates are TestLinearFunction objects.
        qel::Library::declareClassGenerator (*this, "ConstantFunction",
                                             new vimor::FunctionClassGenerator ({ "input", "output" }, "ScalarFunction({input=input,output=output})",
                                                                                &createLinearFunction, nullptr, nullptr));
    }
    ~FunctionTestLibrary() override
    {
        removeClassGenerator ("ConstantFunction");
        // This is a copy of the list, so removing classes in the loop does not disturb the
        // iteration. Going backwards removes the latest declaration first, so a class goes before
        // those declared ahead of it.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    // ensureFunctionTestClasses and removeFunctionTestClasses look the library up by this exact
    // string.
    juce::String getName() const override { return "FunctionTests"; }
};

/** The function library and these test classes. */
inline void ensureFunctionTestClasses()
{
    // The base classes have to exist first, because the declarations in FunctionTestLibrary name
    // them as bases. The check below makes repeated calls harmless to the class list.
    functionTestSupport::ensureFunctionClasses();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("FunctionTests") == nullptr)
        top.addChildLibrary (new FunctionTestLibrary());
}

inline void removeFunctionTestClasses()
{
    // Takes out the test library alone; the function library that ensureFunctionTestClasses loaded
    // stays for the next suite.
    qel::getTopLevelLibrary().removeChildLibrary ("FunctionTests");
}

/** A counted object of the named class, released with the holder. */
template <class T>
struct Made
{
    // An unknown class name or an object of another type leaves object null, so callers test it
    // before using the arrow operator, which does no check.
    explicit Made (const juce::String& className)
    {
        auto* cls = qel::findClassByName (className);
        object = cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
        if (object != nullptr)
            object->addReference();
    }
    ~Made()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    // Each holder gives back one reference. A copied holder would give back the same one twice.
    Made (const Made&) = delete;
    Made& operator= (const Made&) = delete;
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object = nullptr;
};

/** Fills a float buffer. */
inline void setFloats (qel::Float32Buffer& buffer, const std::vector<float>& values)
{
    // Sized first because the copy writes straight into the locked memory. The change is announced
    // after the unlock, when all values are in place.
    buffer.resize (values.size(), false);
    auto* data = static_cast<float*> (buffer.lockForWriting());
    std::copy (values.begin(), values.end(), data);
    buffer.unlockForWriting (data);
    buffer.changed();
}

/** A float buffer's values. */
inline std::vector<float> getFloats (const qel::Float32Buffer& buffer)
{
    // The values are copied out, so the result stays valid when the buffer is later refilled or
    // resized.
    const float* data = buffer.getElements();
    return std::vector<float> (data, data + buffer.getNumElements());
}
} // namespace functionTestClasses
