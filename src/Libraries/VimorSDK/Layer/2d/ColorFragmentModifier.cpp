// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/2d/Layer2dShaderSources.h"

namespace vimor
{
// Connects a fragment modifier with a shader object that is created on demand from the "shader"
// attribute of the modifier's class. preload creates that object and publishes it through
// colorModifier, while the meta-class of ExposureFragmentModifier exposes the object's variables
// as if they were the modifier's own. Both go through getHostedShader, so they share one instance,
// which the modifier holds by a counted reference until it is destroyed.
void ColorFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer2dShaderSource (c, "ColorFragmentModifier.kglsl");
    c.attribute ("mainValue", "\"intensity\"");
}

void ColorFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&ColorFragmentModifier::colorModifier, "WeakPointer(ColorModifier)", "colorModifier", { { "internal", "True" } });
    c.variable (&ColorFragmentModifier::intensity, "Percentage", "intensity", { { "default", "1.0" } });
}

ColorFragmentModifier::ColorFragmentModifier() : intensity (1.0)
{
    qel::parentDeclaredMembers (*this);
}

ColorFragmentModifier::~ColorFragmentModifier()
{
    // The weak pointer is cleared first, so it does not point at the shader while the reference is
    // given up.
    colorModifier.set (nullptr, false);
    // The member is null before the release, so code that runs during the release finds no hosted
    // shader.
    if (auto* hosted = std::exchange (hostedShader, nullptr))
        hosted->releaseReference();
}

qel::Object* ColorFragmentModifier::getHostedShader (bool create)
{
    if (hostedShader != nullptr || ! create)
        return hostedShader;
    // Without a class, a "shader" attribute or a created object the result is null. Nothing is
    // stored in that case, so the next call with create tries again.
    auto* cls = getClass() != nullptr ? getClass()->getClassAttribute ("shader", nullptr) : nullptr;
    auto* hosted = cls != nullptr ? cls->createObject (this) : nullptr;
    if (hosted == nullptr)
        return nullptr;
    // This reference keeps the plain pointer valid; the destructor gives it back.
    hosted->addReference();
    hostedShader = hosted;
    return hostedShader;
}

bool ColorFragmentModifier::preload()
{
    if (auto* hosted = getHostedShader (true))
        colorModifier.set (hosted, true);
    // Reports success even when no shader could be made; colorModifier is then left as it was.
    return true;
}

//==============================================================================
namespace
{
/** ColorFragmentModifier(X): concrete, instances of ColorFragmentModifier. */
class ColorFragmentModifierGeneratedClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("ColorFragmentModifier"); }
    qel::Object* createInstance() const override
    {
        auto* modifier = new ColorFragmentModifier();
        // Makes the generated class the object's class, which is where getHostedShader looks for
        // the "shader" attribute. The cast is needed because createInstance is const.
        modifier->setClass (const_cast<ColorFragmentModifierGeneratedClass*> (this));
        return modifier;
    }
};

/** ExposureFragmentModifier's meta-class: after the inherited variables come the hosted shader
    class's, answered by the hosted object (created on first access). */
class ExposureFragmentModifierClass : public qel::TypedClass<ExposureFragmentModifier>
{
public:
    ExposureFragmentModifierClass() : TypedClass ("ColorFragmentModifier(ExposureColorModifier)", {}) {}

    void declareVariables (qel::ExecutionContext& context) override
    {
        // The inherited variables must be declared first: getVariable takes every index from
        // getFirstOwnVariable on as one of the shader's.
        TypedClass::declareVariables (context);
        if (auto* shader = getClassAttribute ("shader", nullptr))
            declareVariablesOf (shader->getName(), 0, -1);
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int inherited = getFirstOwnVariable();
        if (index < inherited)
            return getVariableFromBase (object, index);
        // With 3 inherited variables, index 5 becomes variable 2 of the hosted shader. Asking for
        // such a variable creates the shader if preload has not done so; if that fails, the result
        // is null.
        auto* modifier = qel::dynamicCast<ColorFragmentModifier> (object);
        auto* hosted = modifier != nullptr ? modifier->getHostedShader (true) : nullptr;
        return hosted != nullptr ? hosted->getVariable (index - inherited) : nullptr;
    }
};
} // namespace

qel::TemplateGeneratedClass* ColorFragmentModifierClassGenerator::createGeneratedClass()
{
    return new ColorFragmentModifierGeneratedClass();
}

void ColorFragmentModifierClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The same name as the class attribute that getHostedShader reads.
    declareParameter ("shader", "Object");
}

void declareExposureFragmentModifierClass (qel::Library& library)
{
    auto* cls = new ExposureFragmentModifierClass();
    // The class object carries the template form as its name,
    // ColorFragmentModifier(ExposureColorModifier), and is declared in the library as
    // ExposureFragmentModifier.
    ExposureFragmentModifier::staticMetaClass = cls;
    qel::Library::declareClass (library, "ExposureFragmentModifier", cls);
}

} // namespace vimor
