// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRevision.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace vimor::numberComponents
{
namespace
{
/** dynamic_cast<const qel::Real*> (component), component not null. The cast searches the whole
    hierarchy of a deep value type, and a value's components are read at every evaluation of it:
    the answer follows from the dynamic type and where the Object lies in it, so it is kept per
    thread while the classes stay as they are (a plugin going may take its types with it). */
const qel::Real* asReal (const qel::Object* component) noexcept
{
    struct Known
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t toTop = 0;
        bool isReal = false;
        std::ptrdiff_t offset = 0;
    };
    thread_local qel::ClassRevisionMemo<Known, 32> memo;
    const auto& type = typeid (*component);
    const auto* address = reinterpret_cast<const char*> (component);
    const std::ptrdiff_t toTop = static_cast<const char*> (dynamic_cast<const void*> (component)) - address;
    auto& known = memo.slotOf (&type, (std::uintptr_t) toTop);
    if (known.type != &type || known.toTop != toTop)
    {
        const auto* real = dynamic_cast<const qel::Real*> (component);
        known = { &type, toTop, real != nullptr, real != nullptr ? reinterpret_cast<const char*> (real) - address : 0 };
        return real;
    }
    return known.isReal ? reinterpret_cast<const qel::Real*> (address + known.offset) : nullptr;
}
} // namespace

double getReal (const qel::Object* component) noexcept
{
    if (component == nullptr)
        return 0.0;
    if (const auto* real = asReal (component))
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
