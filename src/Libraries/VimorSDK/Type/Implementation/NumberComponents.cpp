// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

namespace vimor::numberComponents
{
double getReal (const qel::Object* component) noexcept
{
    if (const auto* real = dynamic_cast<const qel::Real*> (component))
        return real->getValue();
    if (const auto* number = dynamic_cast<const qel::Number*> (component))
        return number->getRealValue();
    return 0.0;
}

void setReal (qel::Object* component, double value, bool notify)
{
    if (auto* canvasValue = dynamic_cast<CanvasValue*> (component))
        canvasValue->setValue (value, notify);
    else if (auto* real = dynamic_cast<qel::Real*> (component))
        real->setValue (value, notify);
    else if (auto* number = dynamic_cast<qel::Number*> (component); number != nullptr && number->getRealValue() != value)
        number->setRealValue (value);
}

void copyComponent (const qel::Object* source, qel::Object* target)
{
    if (source == nullptr || target == nullptr || source == target)
        return;
    source->propagateClassTo (*target);
    source->copyTo (*target);
}

bool componentsEqual (const qel::Object* a, const qel::Object* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->equals (*b);
}

bool importComponent (qel::ObjectImporter& importer, qel::Object* component)
{
    return component != nullptr && importer.importObject (*component);
}

void createComponent (qel::Object*& slot, qel::Class* cls, qel::Object* parent)
{
    if (slot == nullptr && cls != nullptr)
        qel::createHeldObject (slot, cls, parent);
}

void createNumberComponent (qel::Object*& slot, qel::Class* numberClass, double value, qel::Object* parent)
{
    qel::holdObjectUnder (slot, qel::Number::createWithValue (numberClass, value), parent);
}

} // namespace vimor::numberComponents
