// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/Vector3d.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Implementation/VectorComponents.h"
#include "Libraries/Graphics/Type/RenderingGammaProvider.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace graphics
{
Vector3d::Vector3d (qel::Class* componentClass, double xValue, double yValue, double zValue) : Object (staticMetaClass)
{
    const double values[3] = { xValue, yValue, zValue };
    for (int i = 0; i < 3; ++i)
        qel::holdObjectUnder (components[i], qel::Number::createWithValue (componentClass, values[i]), this);
    if (auto* cls = qel::findTemplateClass ("Vector3d", componentClass))
        setClass (cls);
    else
        ensureComponents();
}

Vector3d::~Vector3d()
{
    for (auto*& component : components)
        destroyHeldObject (component);
}

qel::Object* Vector3d::getX()
{
    ensureComponents();
    return components[0];
}

const qel::Object* Vector3d::getX() const
{
    ensureComponents();
    return components[0];
}

qel::Object* Vector3d::getY()
{
    ensureComponents();
    return components[1];
}

const qel::Object* Vector3d::getY() const
{
    ensureComponents();
    return components[1];
}

qel::Object* Vector3d::getZ()
{
    ensureComponents();
    return components[2];
}

const qel::Object* Vector3d::getZ() const
{
    ensureComponents();
    return components[2];
}

void Vector3d::ensureComponents() const
{
    if (components[0] == nullptr || components[1] == nullptr || components[2] == nullptr)
        const_cast<Vector3d*> (this)->setClass (getClass());
}

glm::vec3 Vector3d::getVector() const
{
    ensureComponents();
    return { (float) vectorComponents::getReal (components[0]), (float) vectorComponents::getReal (components[1]),
             (float) vectorComponents::getReal (components[2]) };
}

void Vector3d::setValue (double newX, double newY, double newZ, bool notify)
{
    ensureComponents();
    vectorComponents::setReal (components[0], newX, notify);
    vectorComponents::setReal (components[1], newY, notify);
    vectorComponents::setReal (components[2], newZ, notify);
}

void Vector3d::setValue (const glm::vec3& vector, bool notify)
{
    setValue ((double) vector.x, (double) vector.y, (double) vector.z, notify);
}

void Vector3d::setClass (qel::Class* cls)
{
    Object::setClass (cls);
    if (components[0] != nullptr && components[1] != nullptr && components[2] != nullptr)
        return;

    // A generated Vector3d(T) names T in its attribute real.
    auto* own = getClass();
    auto* componentClass = own != nullptr ? own->getClassAttribute ("real", nullptr) : nullptr;
    if (componentClass == nullptr)
        componentClass = qel::classOf<qel::Real>();

    for (auto*& component : components)
    {
        if (component != nullptr)
            continue;
        if (componentClass != nullptr)
            qel::createHeldObject (component, componentClass, this);
        else
            qel::holdObjectUnder (component, new qel::Real(), this);
    }
}

void Vector3d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Vector3d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    propagateClassTo (target);
    ensureComponents();
    other->ensureComponents();
    vectorComponents::copy ({ components[0], components[1], components[2] }, { other->components[0], other->components[1], other->components[2] });
}

bool Vector3d::canConvertTo (const qel::Object& target) const
{
    auto* targetClass = target.getClass();
    if (targetClass != nullptr && targetClass == qel::classOf<qel::Color>())
        return true;
    return Object::canConvertTo (target);
}

bool Vector3d::equals (const qel::Object& other) const
{
    const auto* vector = dynamic_cast<const Vector3d*> (&other);
    if (vector == nullptr)
        return false;
    ensureComponents();
    vector->ensureComponents();
    return vectorComponents::equal ({ components[0], components[1], components[2] }, { vector->components[0], vector->components[1], vector->components[2] });
}

juce::String Vector3d::toString() const
{
    ensureComponents();
    return vectorComponents::join ({ components[0], components[1], components[2] }, " ");
}

bool Vector3d::load (qel::ObjectImporter& importer)
{
    ensureComponents();
    return vectorComponents::loadBareReal (importer, { components[0], components[1], components[2] }) || Object::load (importer);
}

int Vector3d::getNumComponents() const
{
    return 3;
}

qel::Object* Vector3d::getComponent (int index) const
{
    ensureComponents();
    return components[index == 1 || index == 2 ? index : 0];
}

void Vector3d::convertTo (qel::Object& target) const
{
    const double values[3] = { vectorComponents::getReal (getX()), vectorComponents::getReal (getY()), vectorComponents::getReal (getZ()) };

    if (auto* color = dynamic_cast<qel::Color*> (&target))
    {
        color->setRGB (values[0], values[1], values[2]);
        return;
    }
    if (auto* gamma = dynamic_cast<qel::GammaCorrection*> (&target))
    {
        // Written under the correction's guard, so its uniform binding leaves each channel as set.
        qel::ScopedVisitedFlag guard (*gamma);
        const char* names[3] = { "red", "green", "blue" };
        for (int i = 0; i < 3; ++i)
            vectorComponents::setReal (gamma->findVariable (names[i]), std::max (0.0, values[i]), true);
        return;
    }
    Object::convertTo (target);
}

bool Vector3d::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const Vector3d*> (&source) != nullptr || qel::isKindOf<qel::Number> (&source) || dynamic_cast<const qel::Color*> (&source) != nullptr;
}

void Vector3d::convertFrom (const qel::Object& source)
{
    if (const auto* vector = dynamic_cast<const Vector3d*> (&source))
    {
        setValue (vector->getVector(), true);
        return;
    }
    if (const auto* number = qel::dynamicCast<qel::Number> (&source))
    {
        const auto value = (double) (float) number->getRealValue();
        setValue (value, value, value, true);
        return;
    }
    if (const auto* color = dynamic_cast<const qel::Color*> (&source))
    {
        double rgb[3] = { color->getRed(), color->getGreen(), color->getBlue() };
        double exponent = 1.0;
        if (findColorGammaExponent (*color, exponent))
            for (auto& channel : rgb)
                channel = std::pow (channel, exponent);
        setValue (rgb[0], rgb[1], rgb[2], true);
        return;
    }
    if (const auto* shift = dynamic_cast<const qel::ColorShift*> (&source))
        setValue (shift->getCyanRed(), shift->getMagentaGreen(), shift->getYellowBlue(), true);
}

//==============================================================================
class Vector3dClassGenerator::Vector3dTemplateClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Vector3d"); }
    qel::Object* createInstance() const override { return new Vector3d(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::declareFriendlyNameExpression (*this, context, "3D %1", "Vector3d");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        auto* real = getClassAttribute ("real", nullptr);
        const auto classText = real != nullptr ? real->getName() : juce::String ("Real");
        for (const char* name : { "x", "y", "z" })
            declareVariable (context, classText, name, false, {});
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        return own < 3 ? object->getComponent (own) : nullptr;
    }
};

qel::TemplateGeneratedClass* Vector3dClassGenerator::createGeneratedClass()
{
    return new Vector3dTemplateClass();
}

void Vector3dClassGenerator::declareParameters (qel::ExecutionContext&)
{
    declareParameter ("real", "Object");
}

} // namespace graphics
