// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <set>

namespace vimor
{
class Keyframe;

/**
    An element mapping an input value to an output value, both objects of framework value classes
    (a Seconds time to a Real, a Percentage to a ColorWithAlpha...). The input class is a number
    class; the output class may be any value class. The classes come from the class attributes
    "input" and "output" of the function's meta-class (set by the generated Function({input=X,
    output=Y}) classes), or from the constructor, and are cached once resolved.

    Virtual operations return false when there is no value; callers then use their own defaults.
    Evaluation into a scratch object of the output class owned by the function, so nothing shared
    is written and repeated evaluation allocates nothing.

    @code
    double y;
    if (function.evaluateScalar (0.5, y))
        use (y);
    @endcode
*/
class Function : public Element
{
    QEL_OBJECT (Function, Element)

public:
    /** Declares friendlyName, heightWhenUsedInParameterRow and the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);

    /** No value classes: they are read from the class attributes when first asked. */
    Function();
    /** Fixed value classes. */
    Function (qel::Class* inputClass, qel::Class* outputClass);
    /** Destroys the scratch value. */
    ~Function() override;

    //==============================================================================
    // Function operations, in slot order

    /** The interval of inputs on which the function is defined: the bounds of the input class when
        it is a bounded number; false otherwise. */
    virtual bool getInputBounds (double& min, double& max);
    /** The interval the function spans, used to bake or sample it; getInputBounds by default. */
    virtual bool getDefinitionBounds (double& min, double& max);
    /** Writes the value at x into output, an object of the output class; false when there is none. */
    virtual bool evaluate (double x, qel::Object& output) = 0;
    /** The number holding the end of the function's span, or null. */
    virtual qel::Object* getLengthVariable();
    /** Inserts the inputs where the function has features: the ends of getInputBounds by default. */
    virtual void collectKeyPositions (std::set<double>& positions);
    /** A new stand-alone keyframe of the generated keyframe class at x holding the value there; null
        when there is no value or no keyframe class. */
    virtual Keyframe* createSampledKeyframe (double x);
    /** Cuts the function at x into this one and secondPart; by default secondPart becomes a copy. */
    virtual void splitAt (double x, Function& secondPart);
    /** The value at x as a double: evaluate into the scratch value, read as a number. */
    virtual bool evaluateScalar (double x, double& value);
    /** The smallest and largest output value; false by default. */
    virtual bool computeValueRange (double& min, double& max);

    //==============================================================================
    /** The input value class, from the class attribute "input" when not given; cached. */
    qel::Class* getInputClass();
    /** The output value class, from the class attribute "output" when not given; cached. */
    qel::Class* getOutputClass();

    /** The class named templateName({input=<input>, output=<output>}), or null. */
    static qel::Class* getTemplateClass (const juce::String& templateName, qel::Class* inputClass, qel::Class* outputClass);

    /** Skips the retired variable "tools"; the element rule otherwise. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

protected:
    /** An object of the output class owned by this function, created on first use; null when the
        output class is missing or abstract. */
    qel::Object* getScratchValue();

private:
    qel::Class* inputClass = nullptr;
    qel::Class* outputClass = nullptr;
    qel::Object* scratchValue = nullptr;
};

/** A function whose output is a number. Concrete classes override evaluate or evaluateScalar (the
    default of each calls the other). */
class ScalarFunction : public Function
{
    QEL_OBJECT (ScalarFunction, Function)

public:
    /** No value classes. */
    ScalarFunction() = default;
    /** Fixed value classes. */
    ScalarFunction (qel::Class* inputClass, qel::Class* outputClass) : Function (inputClass, outputClass) {}

    /** evaluateScalar, constrained by the output number's bounds and precision, stored in output. */
    bool evaluate (double x, qel::Object& output) override;
};

/** A selection of functions, held weakly. */
class FunctionSelection : public qel::Selection<Function>
{
    QEL_OBJECT (FunctionSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    FunctionSelection();

    /** The common input class of the selected functions; null when empty or when they differ. */
    qel::Class* getCommonInputClass();
};

} // namespace vimor
