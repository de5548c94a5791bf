// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/ObjectConverter.h"

#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

#include <atomic>

namespace qel
{
namespace
{
// Holds the one registry, or null before getInstance first runs and after the registry is
// destroyed. Being atomic, it can be read without the lock on the usual path.
std::atomic<ObjectConverters*> converterRegistry { nullptr };

// The lock is a function-local static, so it is built on the first call and can be used whatever
// the order in which globals are initialised.
juce::CriticalSection& converterRegistryLock()
{
    static juce::CriticalSection lock;
    return lock;
}

// Null covers three cases alike: no class, a class without an expression, and an expression that
// is not a template instance. targetMatches takes each of them as "nothing to compare argument by
// argument".
const State* templateArguments (const Class* cls)
{
    auto* expression = cls != nullptr ? cls->getExpression() : nullptr;
    return expression != nullptr && expression->getForm() == ClassExpression::templateInstance ? expression->getParameter().get() : nullptr;
}

// A template argument that is not a class expression yields null, which targetMatches then
// refuses.
Class* argumentClass (const State* argument)
{
    return argument != nullptr && argument->getType() == State::Type::classExpressionType ? argument->getClassValue() : nullptr;
}

} // namespace

namespace converterDetail
{
/** A generated converter class: abstract, with a base class resolved against itself. */
class AbstractConverterClass : public TemplateGeneratedClass
{
public:
    // Only the pointer is kept, so the text must outlive the class; the subclasses below pass
    // string literals.
    explicit AbstractConverterClass (const char* baseClassText)
        : baseClassText (baseClassText) {}
    bool isAbstract() const override { return true; }
    Class* getBaseClass() const override { return findClassByName (baseClassText); }
    Object* createInstance() const override { return nullptr; }

private:
    const char* baseClassText;
};
} // namespace converterDetail

//==============================================================================
Class* ObjectConverter::getTargetClass() const
{
    // Only a class that was found is cached. While the converter has no class, or its class has no
    // such attribute, each call looks again, so an early call does not fix a null answer.
    if (targetClassCache == nullptr)
        if (auto* cls = getClass())
            targetClassCache = cls->getClassAttribute ("target", nullptr);
    return targetClassCache;
}

Class* ObjectConverter::getSourceClass() const
{
    if (sourceClassCache == nullptr)
        if (auto* cls = getClass())
            sourceClassCache = cls->getClassAttribute ("source", nullptr);
    return sourceClassCache;
}

bool ObjectConverter::isSecret() const
{
    auto* cls = getClass();
    return cls != nullptr && cls->getBoolean ("secret", false);
}

bool ObjectConverter::canConvert (const Object&) const
{
    return true;
}

// The tests run from general to particular: canConvert is asked last, only for a source whose
// class already fits. A source without a class, a converter without a source attribute and a null
// requested class all give false.
bool ObjectConverter::accepts (const Object& source, const Class* requested) const
{
    auto* sourceClass = source.getClass();
    auto* ownSource = getSourceClass();
    return sourceClass != nullptr && ownSource != nullptr && sourceClass->inheritsFrom (ownSource) && targetMatches (getTargetClass(), requested) && canConvert (source);
}

// Both caches were derived from the former class, so they are dropped here; otherwise accepts
// would go on matching against the old source and target.
void ObjectConverter::setClass (Class* cls)
{
    Object::setClass (cls);
    sourceClassCache = nullptr;
    targetClassCache = nullptr;
}

// Each pass tries plain inheritance, then goes one template level down. For OwnedPointer(Layer)
// against OwnedPointer(Element), the first pass finds no inheritance but equal template names, and
// moves on to Layer and Element; the second pass succeeds because Layer inherits from Element.
bool ObjectConverter::targetMatches (const Class* converterTarget, const Class* requested)
{
    for (int depth = 0; depth < 64; ++depth) // template arguments nest only a few levels
    {
        if (converterTarget == nullptr || requested == nullptr)
            return false;
        if (converterTarget->inheritsFrom (requested))
            return true;
        auto* own = templateArguments (converterTarget);
        auto* asked = templateArguments (requested);
        if (own == nullptr || asked == nullptr || converterTarget->getExpression()->getName() != requested->getExpression()->getName())
            return false;

        // A single class argument is handled by looping instead of recursing. If the requested
        // argument is not a class, argumentClass gives null and the next pass returns false.
        if (own->getType() == State::Type::classExpressionType)
        {
            converterTarget = argumentClass (own);
            requested = argumentClass (asked);
            continue;
        }
        // With several arguments both sides must be variable lists, and the requested one must be
        // at least as long, since the loop below indexes it by the converter's positions. Surplus
        // requested arguments are ignored.
        if (own->getType() != State::Type::variablesType || asked->getType() != State::Type::variablesType || asked->getNumVariables() < own->getNumVariables())
            return false;
        for (int i = 0; i < own->getNumVariables(); ++i)
        {
            // Arguments are paired by position, not by name. Those of the converter that are not
            // classes are skipped, so they never prevent a match.
            auto* member = own->getVariablePointer (i);
            if (member == nullptr || member->getType() != State::Type::classExpressionType)
                continue;
            if (! targetMatches (argumentClass (member), argumentClass (asked->getVariablePointer (i))))
                return false;
        }
        return true;
    }
    return false;
}

//==============================================================================
ObjectConverters::ObjectConverters()
    : AutoDeclaredSingletons ("ObjectConverter") {}

// The exchange clears the pointer only if it still refers to this registry. It needs the local
// copy because a failed exchange writes the value it found into its first argument.
ObjectConverters::~ObjectConverters()
{
    auto* self = this;
    converterRegistry.compare_exchange_strong (self, nullptr);
}

ObjectConverters& ObjectConverters::getInstance()
{
    if (auto* registry = converterRegistry.load (std::memory_order_acquire))
        return *registry;
    // The pointer is tested again under the lock, as another thread may have created the registry
    // since the first load. The release store pairs with the acquire loads, so a thread that sees
    // the pointer also sees a fully built registry.
    const juce::ScopedLock lock (converterRegistryLock());
    if (converterRegistry.load (std::memory_order_relaxed) == nullptr)
        converterRegistry.store (new ObjectConverters(), std::memory_order_release);
    return *converterRegistry.load (std::memory_order_relaxed);
}

ObjectConverters* ObjectConverters::getInstanceIfCreated() noexcept
{
    return converterRegistry.load (std::memory_order_acquire);
}

// Visits the converters in registry order until visit returns false; singletons that are null or
// not converters are passed over.
template <class Visit>
void ObjectConverters::forEachConverter (Visit&& visit) const
{
    for (auto* singleton : getSingletons())
        if (auto* converter = dynamicCast<ObjectConverter> (singleton))
            if (! visit (*converter))
                return;
}

ObjectConverter* ObjectConverters::findConverter (const Object& source, const Class* requested) const
{
    ObjectConverter* found = nullptr;
    forEachConverter ([&] (ObjectConverter& converter) {
                          if (converter.accepts (source, requested))
                              found = &converter;
                          // Returning false ends the walk, so when several converters fit, the
                          // earliest in the registry wins.
                          return found == nullptr; });
    return found;
}

// With no requested class, accepts cannot be used, so the source half of its test is repeated
// here. Results are added after whatever out already holds.
void ObjectConverters::findConvertersFrom (const Object& source, std::vector<ObjectConverter*>& out) const
{
    auto* sourceClass = source.getClass();
    forEachConverter ([&] (ObjectConverter& converter) {
                          auto* own = converter.getSourceClass();
                          if (sourceClass != nullptr && own != nullptr && sourceClass->inheritsFrom (own) && converter.canConvert (source))
                              out.push_back (&converter);
                          return true; });
}

void ObjectConverters::findConvertersTo (const Object& source, const Class* requested, std::vector<ObjectConverter*>& out) const
{
    forEachConverter ([&] (ObjectConverter& converter) {
                          if (converter.accepts (source, requested))
                              out.push_back (&converter);
                          return true; });
}

juce::StringArray ObjectConverters::getConverterNames (const Object& source, const Class* requested, bool includeSecret) const
{
    juce::StringArray names;
    forEachConverter ([&] (ObjectConverter& converter) {
                          if (converter.accepts (source, requested) && (includeSecret || ! converter.isSecret()))
                              names.add (converter.toString());
                          return true; });
    return names;
}

// Secret converters are found here too: isSecret only keeps them out of getConverterNames.
ObjectConverter* ObjectConverters::findConverterByName (const Object& source, const Class* requested, const juce::String& name) const
{
    ObjectConverter* found = nullptr;
    forEachConverter ([&] (ObjectConverter& converter) {
                          if (converter.accepts (source, requested) && converter.toString() == name)
                              found = &converter;
                          return found == nullptr; });
    return found;
}

ObjectConverter* ObjectConverters::findConverterOfClass (const Class* cls) const
{
    ObjectConverter* found = nullptr;
    forEachConverter ([&] (ObjectConverter& converter) {
                          if (converter.isInstanceOf (cls))
                              found = &converter;
                          return found == nullptr; });
    return found;
}

//==============================================================================
class ConverterClassGenerator::ObjectConverterClass : public converterDetail::AbstractConverterClass
{
public:
    ObjectConverterClass()
        : AbstractConverterClass ("ObjectConverter") {}
};

class OwnedPointerConverterClassGenerator::ObjectConverterClass : public converterDetail::AbstractConverterClass
{
public:
    // The names sourcePointed and targetPointed in this text are the parameters declared by
    // OwnedPointerConverterClassGenerator::declareParameters, so they must be changed together.
    ObjectConverterClass()
        : AbstractConverterClass ("Converter({source=OwnedPointer(sourcePointed), target=OwnedPointer(targetPointed)})") {}
};

TemplateGeneratedClass* ConverterClassGenerator::createGeneratedClass()
{
    return new ObjectConverterClass();
}

void ConverterClassGenerator::declareParameters (ExecutionContext&)
{
    // getSourceClass and getTargetClass ask for class attributes under these same two names.
    declareParameter ("source", "Object");
    declareParameter ("target", "Object");
}

TemplateGeneratedClass* OwnedPointerConverterClassGenerator::createGeneratedClass()
{
    return new ObjectConverterClass();
}

void OwnedPointerConverterClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("sourcePointed", "Object");
    declareParameter ("targetPointed", "Object");
}

//==============================================================================
bool convertObjectWith (const Object& source, ExecutionContext& context, Object& target, const ObjectConverter* converter)
{
    // A given converter is used as it is, without asking accepts; convertObject passes one that
    // findConverter has already checked.
    if (converter != nullptr)
        return converter->convert (context, source, target);
    if (! source.canConvertTo (target))
    {
        // Nothing would be converted: say so rather than answer success.
        context.error ("Cannot convert " + source.getClassName() + " to " + target.getClassName());
        return false;
    }
    source.convertTo (target);
    return true;
}

bool convertObject (const Object& source, ExecutionContext& context, Object& target)
{
    const ObjectConverter* converter = nullptr;
    // The registry is only consulted when it exists, so converting never creates it. A target
    // without a class matches no converter and goes to the objects' own conversion.
    if (auto* registry = ObjectConverters::getInstanceIfCreated())
        converter = registry->findConverter (source, target.getClass());
    return convertObjectWith (source, context, target, converter);
}

bool convertObject (const Object& source, Object& target)
{
    if (auto* context = getExecutionContext())
        return convertObject (source, *context, target);
    // A thread with no current context gets a temporary one that lasts for this call.
    ExecutionContext fallback;
    return convertObject (source, fallback, target);
}

bool canConvertToClass (const Object& source, Class* cls)
{
    if (cls == nullptr)
        return false;
    // Converters are asked first, as in convertObject. Otherwise the class's default object stands
    // in for the target, and a class without one gives false.
    if (auto* registry = ObjectConverters::getInstanceIfCreated(); registry != nullptr && registry->hasConverter (source, cls))
        return true;
    auto* prototype = cls->getDefaultObject();
    return prototype != nullptr && source.canConvertTo (*prototype);
}

bool canConvertToClassNamed (const Object& source, const juce::String& classText)
{
    return canConvertToClass (source, findClassByName (classText));
}

} // namespace qel
