// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Size3d.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ScopedObjectFlag.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

namespace vimor
{
using namespace numberComponents;

void Size3d::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Size\"");
}

Size3d::Size3d() : Object (staticMetaClass)
{
    // The link switch reports to this size like the extents do, so childChanged must also cope
    // with a child that is no extent.
    linked.setParent (this);
}

Size3d::~Size3d()
{
    // Released in the reverse of the order in which setClass creates them: z, y, x.
    for (int i = 2; i >= 0; --i)
        destroyHeldObject (components[i]);
}

double Size3d::getX() const noexcept
{
    return getReal (components[0]);
}

double Size3d::getY() const noexcept
{
    return getReal (components[1]);
}

double Size3d::getZ() const noexcept
{
    return getReal (components[2]);
}

glm::vec3 Size3d::getVector() const noexcept
{
    return glm::vec3 ((float) getX(), (float) getY(), (float) getZ());
}

void Size3d::setSize (double x, double y, double z)
{
    // The three writes below are notified, and childChanged returns at once while this flag is
    // set. Without it, writing x on a linked size would rescale y and z before their own values
    // arrive.
    qel::ScopedVisitedFlag guard (*this);
    setReal (components[0], x, true);
    setReal (components[1], y, true);
    setReal (components[2], z, true);
    // Taken from the arguments, whereas updateRatio reads the extents back.
    ratio = glm::vec3 ((float) x, (float) y, (float) z);
}

void Size3d::setSize (float x, float y, float z)
{
    // The casts select the double overload; without them this method would call itself without
    // end.
    setSize ((double) x, (double) y, (double) z);
}

void Size3d::updateRatio()
{
    ratio = getVector();
}

void Size3d::reset()
{
    // Covers the change of linked as well, so childChanged takes no snapshot of the old extents on
    // the way.
    qel::ScopedVisitedFlag guard (*this);
    linked.setValue (false, true);
    setSize (1.0, 1.0, 1.0);
}

void Size3d::setClass (qel::Class* cls)
{
    // The class has to be stored first, because getClass below must already return the new one.
    Object::setClass (cls);
    auto* own = getClass();
    auto* valueClass = own != nullptr ? own->getClassAttribute ("real", nullptr) : nullptr;
    // Iterates by reference, so that createComponent can fill the member pointer itself.
    for (auto*& component : components)
        createComponent (component, valueClass, this);
}

void Size3d::copyTo (qel::Object& target) const
{
    auto* other = dynamic_cast<Size3d*> (&target);
    if (other == nullptr)
        return Object::copyTo (target);
    if (other == this)
        return;
    // Must come before setSize: giving the target this class is what creates its extents.
    if (other->getClass() != getClass())
        other->setClass (getClass());
    qel::ScopedVisitedFlag guard (*other);
    other->setSize (getX(), getY(), getZ());
    other->linked.setValue (linked.getValue(), true);
    // Has to be last, since setSize has just overwritten the target's snapshot with the extents.
    // The two can differ: a linked size with snapshot (1, 2, 3) and x set to 2 holds (2, 4, 6) but
    // still scales from (1, 2, 3).
    other->ratio = ratio;
}

bool Size3d::canConvertTo (const qel::Object& target) const
{
    return dynamic_cast<const graphics::Vector3d*> (&target) != nullptr || Object::canConvertTo (target);
}

bool Size3d::load (qel::ObjectImporter& importer)
{
    const bool result = Object::load (importer);
    // loadVariable has no case for the snapshot, so it is rebuilt from the extents as they stand,
    // even when the load stopped halfway.
    updateRatio();
    return result;
}

bool Size3d::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Only earlier names are matched here; the current x, y, z and linked go to the base class at
    // the end.
    if (name == "width")
        return importComponent (importer, components[0]);
    if (name == "height")
        return importComponent (importer, components[1]);
    if (name == "length")
        return importComponent (importer, components[2]);
    if (name == "uniform")
        return importer.importObject (linked);
    return Object::loadVariable (importer, name);
}

int Size3d::getNumComponents() const
{
    return 3;
}

qel::Object* Size3d::getComponent (int index) const
{
    // Any index but 0 and 1, negative ones included, yields z, so the array is never overrun.
    return components[index == 0 || index == 1 ? index : 2];
}

void Size3d::childChanged (qel::Object* child, qel::Object*)
{
    // Ignores the notifications caused by the size's own writes, in setSize and in the loop below;
    // otherwise each rescaled extent would rescale the others in turn.
    if (hasFlag (flagVisited))
        return;
    qel::ScopedVisitedFlag guard (*this);

    if (! linked.getValue())
    {
        updateRatio();
        return;
    }

    // Switching linked on also arrives here but matches no extent, so the snapshot from the last
    // unlinked change stays in force.
    for (int i = 0; i < 3; ++i)
    {
        if (child != components[i])
            continue;
        // A zero in the snapshot gives no proportion and would be the divisor below. With snapshot
        // (0, 2, 3) and x set to 5, y and z stay and the snapshot becomes (5, 2, 3); setting x to
        // 10 next gives y = 4 and z = 6.
        if (ratio[i] == 0.0f)
        {
            updateRatio();
            return;
        }
        // The snapshot stays: every linked change scales from the same proportions.
        const double value = getReal (components[i]);
        // With snapshot (2, 4, 6) and x set to 3, y becomes 4 × 3 / 2 = 6 and z becomes 6 × 3 / 2
        // = 9.
        for (int j = 0; j < 3; ++j)
            if (j != i)
                setReal (components[j], (double) ratio[j] * value / (double) ratio[i], true);
        return;
    }
}

void Size3d::convertTo (qel::Object& target) const
{
    // Only a target of the very same class is copied whole, link and snapshot included; two sizes
    // without a class do not count as equal.
    if (target.getClass() != nullptr && target.getClass() == getClass())
        return copyTo (target);
    if (auto* vector = dynamic_cast<graphics::Vector3d*> (&target))
    {
        vector->setValue (getX(), getY(), getZ(), true);
        return;
    }
    Object::convertTo (target);
}

bool Size3d::canConvertFrom (const qel::Object& source) const
{
    return dynamic_cast<const graphics::Vector3d*> (&source) != nullptr;
}

void Size3d::convertFrom (const qel::Object& source)
{
    auto* vector = dynamic_cast<const graphics::Vector3d*> (&source);
    if (vector == nullptr)
        return;
    const auto v = vector->getVector();
    setSize (v.x, v.y, v.z);
    // Runs after setSize and outside its guard; childChanged finds no matching extent, so the
    // vector's components remain the snapshot.
    linked.setValue (true, true);
}

bool Size3d::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
class Size3dClassGenerator::Size3dClass : public qel::TemplateGeneratedClass
{
public:
    qel::Class* getBaseClass() const override { return findClassByName ("Size3d"); }
    // The new object has no extents yet; its setClass creates them.
    qel::Object* createInstance() const override { return new Size3d(); }

    void declareAttributes (qel::ExecutionContext& context) override
    {
        qel::declareFriendlyNameExpression (*this, context, "3D Size in %1", "Size3d");
        TemplateGeneratedClass::declareAttributes (context);
    }

    void declareVariables (qel::ExecutionContext& context) override
    {
        // The order of declaration fixes the indices getVariable relies on: x, y, z are 0 to 2 and
        // linked is 3.
        for (const char* name : { "x", "y", "z" })
        {
            qel::StateMapHost attributes;
            attributes.setState ("default", qel::State::parse (context, "1.0", "Declaration of " + getName() + "::" + name + "::default"));
            declareVariable (context, "real", name, false, attributes);
        }
        declareVariable (context, "Boolean", "linked", false, {});
    }

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Index relative to this class's own variables; smaller ones belong to the base class.
        const int own = index - getFirstOwnVariable();
        if (own < 0)
            return getVariableFromBase (object, index);
        auto* size = static_cast<Size3d*> (object);
        if (own < 3)
            return size->getComponentObject (own);
        return own == 3 ? &size->linked : nullptr;
    }
};

qel::TemplateGeneratedClass* Size3dClassGenerator::createGeneratedClass()
{
    return new Size3dClass();
}

void Size3dClassGenerator::declareParameters (qel::ExecutionContext&)
{
    // The name must stay equal to the attribute read in Size3d::setClass and the type given to x,
    // y and z in declareVariables.
    declareParameter ("real", "Object");
}

} // namespace vimor
