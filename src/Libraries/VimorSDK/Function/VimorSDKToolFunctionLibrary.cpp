// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/VimorSDKToolFunctionLibrary.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"
#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Libraries/VimorSDK/Function/BufferisableFunction.h"
#include "Libraries/VimorSDK/Function/ColorFunction.h"
#include "Libraries/VimorSDK/Function/FunctionClassGenerator.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Function/NoiseFunctionParameters.h"
#include "Libraries/VimorSDK/Function/PositionedKeySelection.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"
#include "Libraries/VimorSDK/Function/SyncSpeed.h"

#include <map>

namespace vimor
{
namespace
{
void declareFunctionGeneratorAttributes (qel::DeclarationContext& c)
{
    qel::declareFriendlyNameExpression (c.getClass(), c.getContext(), "%2 Function", "Function");
}

void declareBufferScalarGeneratorAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferScalarFunction.kglsl");
}

void declareOwnedBufferScalarGeneratorAttributes (qel::DeclarationContext& c)
{
    // The inner quotes are part of the attribute's value, not just C++ string syntax.
    c.attribute ("friendlyName", "\"Custom\"");
}

void declareSampledRealGeneratorAttributes (qel::DeclarationContext& c)
{
    // Names the same source as SampledRealFunction::declareAttributes, so the plain class and the
    // generated ones must be changed together.
    declareFunctionShaderSource (c, "SampledRealFunction.kglsl");
}

void declareBufferisableGeneratorAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "BufferisableFunction.kglsl");
}

/** The generators of the live library, by name. */
std::map<juce::String, qel::ClassGenerator*>& functionLibraryGenerators()
{
    // Built on first use, so it is ready whenever the first library registers. The map holds plain
    // pointers by name, and registering a name again replaces the earlier pointer.
    static std::map<juce::String, qel::ClassGenerator*> generators;
    return generators;
}

// This and the factories below are handed to the generators as function pointers. Four of the five
// classes they create are declared abstract under their plain names, so the factories serve the
// generated classes.
qel::Object* createOwnedBufferScalarFunction()
{
    return new OwnedBufferScalarFunction();
}

qel::Object* createSampledRealFunction()
{
    return new SampledRealFunction();
}

qel::Object* createBezierKeyframeInterpolator()
{
    return new BezierKeyframeInterpolator();
}

qel::Object* createKeyframe()
{
    return new Keyframe();
}

qel::Object* createKeyframeFunction()
{
    return new KeyframeFunction();
}
} // namespace

VimorSDKToolFunctionLibrary::VimorSDKToolFunctionLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    // These parameter names must match those used inside the base expressions, such as
    // {input=input,output=output}, where the left side is the base's parameter and the right side
    // the generated class's own.
    const std::vector<const char*> inputOutput { "input", "output" };
    const char* const functionOfParameters = "Function({input=input,output=output})";

    // Order matters from here on: a base comes before the classes that name it, and a generator
    // before the expressions that use it. The destructor relies on the same order in reverse, so a
    // new declaration belongs after everything it refers to.
    declare (qel::declareClass<FunctionShape> (*this, "FunctionShape", "Element", abstract));
    declare (qel::declareClass<EasingFunctionShape> (*this, "EasingFunctionShape", "FunctionShape", abstract));
    declare (qel::declareClass<ConvolutionParameters> (*this, "ConvolutionParameters", "Object"));
    // This class registers itself, so its class object is fetched afterwards with classOf and
    // recorded by hand. Without that record the destructor would not remove it.
    BufferFunctionShape::declareClass (*this);
    declare (qel::classOf<BufferFunctionShape>());
    declare (qel::declareClass<Function> (*this, "Function", "Element", abstract));
    declare (qel::declareClass<FunctionSelection> (*this, "FunctionSelection", "Selection(Function)"));
    // A class and its generator share one name: "Function" alone is the plain class, while
    // "Function({...})" with parameters goes through the generator. The null factory goes with an
    // abstract family.
    declareGenerator ("Function", new FunctionClassGenerator (inputOutput, "Function", nullptr, &declareFunctionGeneratorAttributes, nullptr));
    declare (qel::declareClass<ScalarFunction> (*this, "ScalarFunction", "Function", abstract));
    declareGenerator ("ScalarFunction", new FunctionClassGenerator (inputOutput, functionOfParameters, nullptr, nullptr, nullptr));
    declare (qel::declareClass<BufferScalarFunction> (*this, "BufferScalarFunction", "Function", abstract));
    // Base expressions pass the parameters up a chain: OwnedBufferScalarFunction names
    // BufferScalarFunction, which names ScalarFunction, which names Function, all with the same
    // input and output.
    declareGenerator ("BufferScalarFunction",
                      new FunctionClassGenerator (inputOutput, "ScalarFunction({input=input,output=output})", nullptr, &declareBufferScalarGeneratorAttributes,
                                                  &BufferScalarFunction::declareGeneratedVariables, &BufferScalarFunction::getGeneratedVariable));
    // The first family in the chain with a factory; the generators above it pass null.
    declare (qel::declareClass<OwnedBufferScalarFunction> (*this, "OwnedBufferScalarFunction", "BufferScalarFunction", abstract));
    declareGenerator ("OwnedBufferScalarFunction",
                      new FunctionClassGenerator (inputOutput, "BufferScalarFunction({input=input,output=output})", &createOwnedBufferScalarFunction,
                                                  &declareOwnedBufferScalarGeneratorAttributes, &OwnedBufferScalarFunction::declareOwnedVariables));
    declare (qel::declareClass<SampledRealFunction> (*this, "SampledRealFunction", "ScalarFunction({input=PositiveInteger,output=Real})"));
    // The single parameter is the output type, and the input stays PositiveInteger. The plain
    // class declared just before fixes the output to Real, so it is usable without parameters.
    declareGenerator ("SampledRealFunction", new FunctionClassGenerator ({ "value" }, "ScalarFunction({input=PositiveInteger,output=value})",
                                                                         &createSampledRealFunction, &declareSampledRealGeneratorAttributes, nullptr));
    declare (qel::declareClass<ColorFunction> (*this, "ColorFunction", "Function({input=Percentage,output=ColorWithAlpha})", abstract));
    declare (qel::declareClass<BufferisableFunction> (*this, "BufferisableFunction", "Function", abstract));
    // Registered ahead of KeyframeFunction, whose generator uses this family with parameters as
    // its base expression.
    declareGenerator ("BufferisableFunction", new FunctionClassGenerator (inputOutput, functionOfParameters, nullptr, &declareBufferisableGeneratorAttributes,
                                                                          &BufferisableFunction::declareBufferVariables));
    declare (qel::declareClass<KeyframeInterpolator> (*this, "KeyframeInterpolator", "Object", abstract));
    declare (qel::declareClass<StepKeyframeInterpolator> (*this, "StepKeyframeInterpolator", "KeyframeInterpolator"));
    declare (qel::declareClass<NumberKeyframeInterpolator> (*this, "NumberKeyframeInterpolator", "KeyframeInterpolator", abstract));
    declare (qel::declareClass<LinearKeyframeInterpolator> (*this, "LinearKeyframeInterpolator", "NumberKeyframeInterpolator"));
    declare (qel::declareClass<SmoothKeyframeInterpolator> (*this, "SmoothKeyframeInterpolator", "NumberKeyframeInterpolator"));
    declare (qel::declareClass<BezierKeyframeInterpolator> (*this, "BezierKeyframeInterpolator", "NumberKeyframeInterpolator", abstract));
    // Unlike the function families, the base here is the plain class without parameters; the value
    // type reaches a generated class through the declaration callbacks. The Keyframe generator
    // follows the same pattern.
    declareGenerator ("BezierKeyframeInterpolator",
                      new FunctionClassGenerator ({ "value" }, "BezierKeyframeInterpolator", &createBezierKeyframeInterpolator,
                                                  &BezierKeyframeInterpolator::declareGeneratedAttributes,
                                                  &BezierKeyframeInterpolator::declareGeneratedVariables, &BezierKeyframeInterpolator::getGeneratedVariable));
    declare (qel::declareClass<EaseKeyframeInterpolator> (*this, "EaseKeyframeInterpolator", "NumberKeyframeInterpolator"));
    declare (qel::declareClass<NoiseFunctionParameters> (*this, "NoiseFunctionParameters", "Element"));
    // Must precede both the selection class, which names it as a parameter, and Keyframe, which
    // derives from it.
    declare (qel::declareClass<PositionedKey> (*this, "PositionedKey", "Element", abstract));
    declare (qel::declareClass<PositionedKeySelection> (*this, "PositionedKeySelection", "Selection(PositionedKey)"));
    declare (qel::declareClass<Keyframe> (*this, "Keyframe", "PositionedKey", abstract));
    declareGenerator ("Keyframe", new FunctionClassGenerator (inputOutput, "Keyframe", &createKeyframe, &Keyframe::declareGeneratedAttributes,
                                                              &Keyframe::declareGeneratedVariables, &Keyframe::getGeneratedVariable));
    declare (qel::declareClass<KeyframeFunction> (*this, "KeyframeFunction", "BufferisableFunction", abstract));
    declareGenerator ("KeyframeFunction",
                      new FunctionClassGenerator (inputOutput, "BufferisableFunction({input=input,output=output})", &createKeyframeFunction,
                                                  &KeyframeFunction::declareAttributes, &KeyframeFunction::declareGeneratedVariables));
    // The last registration, and so the first one the destructor removes.
    declare (qel::declareEnumeration<SyncSpeed> (*this, "SyncSpeed"));
}

VimorSDKToolFunctionLibrary::~VimorSDKToolFunctionLibrary()
{
    // Walking backwards removes derived classes before their bases, and a generator before the
    // plain class of the same name.
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
    {
        // A null class pointer marks a generator entry, for which only the name was kept.
        if (it->first != nullptr)
            removeClass (it->first);
        else
        {
            // The map entry goes first, so getGenerator no longer hands out the pointer once the
            // generator is being removed.
            functionLibraryGenerators().erase (it->second);
            removeClassGenerator (it->second);
        }
    }
}

juce::String VimorSDKToolFunctionLibrary::getName() const
{
    return "Function";
}

juce::StringArray VimorSDKToolFunctionLibrary::getRegistrationNames() const
{
    juce::StringArray names;
    // The star tells apart the two registrations that share a name: the class gives "Function" and
    // its generator "Function*".
    for (const auto& [cls, generator] : registrations)
        names.add (cls != nullptr ? cls->getName() : generator + "*");
    return names;
}

qel::ClassGenerator* VimorSDKToolFunctionLibrary::getGenerator (const juce::String& name)
{
    // Uses find rather than operator[], which would insert a null entry for an unknown name.
    const auto& generators = functionLibraryGenerators();
    const auto found = generators.find (name);
    return found != generators.end() ? found->second : nullptr;
}

void VimorSDKToolFunctionLibrary::declare (qel::Class* cls)
{
    // Only records a class that has already been declared. The pointer must not be null, since the
    // destructor and getRegistrationNames would take the entry for a generator.
    registrations.push_back ({ cls, {} });
}

void VimorSDKToolFunctionLibrary::declareGenerator (const juce::String& name, qel::ClassGenerator* generator)
{
    // A generator is entered in three places: the library itself, the map read by getGenerator,
    // and the ordered list that drives removal. The destructor undoes the first two by name, so
    // the same name has to be used in all of them.
    qel::Library::declareClassGenerator (*this, name, generator);
    functionLibraryGenerators()[name] = generator;
    registrations.push_back ({ nullptr, name });
}

} // namespace vimor
