// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/AutoDeclaredSingletons.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"

#include <vector>

namespace qel
{
/** Turns an object of one class into an object of another. The converter's class names the two
    classes in its class attributes source and target; one instance of every concrete converter
    class is kept by the converter registry (ObjectConverters).

    Converter classes usually derive from a Converter({source=X, target=Y}) class:

    @code
    class MusicFileToOgg : public qel::Converter<MusicFile, qel::OwnedPointer<OggMusic>>
    {
        bool convertTyped (qel::ExecutionContext& c, const MusicFile& file, qel::OwnedPointer<OggMusic>& music) override;
    };
    qel::declareClass<MusicFileToOgg> (*this, "MusicFileToOgg", "Converter({source=MusicFile, target=OwnedPointer(OggMusic)})");
    @endcode
*/
class ObjectConverter : public Object
{
    QEL_OBJECT (ObjectConverter, Object)

public:
    /** Both class caches empty. */
    ObjectConverter() = default;

    /** The class attribute target of the converter's class (cached). */
    virtual Class* getTargetClass() const;
    /** The class attribute "secret" (false when absent): secret converters are not listed by name. */
    virtual bool isSecret() const;
    /** Whether this converter accepts this particular source; true here. */
    virtual bool canConvert (const Object& source) const;
    /** Converts source into target; false on failure (reported on the context). */
    virtual bool convert (ExecutionContext& context, const Object& source, Object& target) const = 0;

    /** The class attribute source of the converter's class (cached); null without it. */
    Class* getSourceClass() const;
    /** Whether source has a class inheriting from the source class, the target class matches
        requested, and canConvert (source). */
    bool accepts (const Object& source, const Class* requested) const;
    /** Stores the class and forgets the cached classes. */
    void setClass (Class* cls) override;

    /** Whether a converter producing converterTarget serves a request for requested: inheritance,
        or the same template with matching arguments (OwnedPointer(Layer) serves OwnedPointer(Element)). */
    static bool targetMatches (const Class* converterTarget, const Class* requested);

private:
    mutable Class* sourceClassCache = nullptr;
    mutable Class* targetClassCache = nullptr;
};

/** A converter between two C++ types: implement convertTyped (and canConvertTyped when some
    sources are refused). */
template <class Source, class Target>
class Converter : public ObjectConverter
{
public:
    /** Converts a source of the right type; false on failure. */
    virtual bool convertTyped (ExecutionContext& context, const Source& source, Target& target) const = 0;
    /** Whether this source is accepted; true here. */
    virtual bool canConvertTyped (const Source&) const { return true; }

    bool convert (ExecutionContext& context, const Object& source, Object& target) const override
    {
        auto* typedSource = dynamic_cast<const Source*> (&source);
        auto* typedTarget = dynamic_cast<Target*> (&target);
        return typedSource != nullptr && typedTarget != nullptr && convertTyped (context, *typedSource, *typedTarget);
    }
    bool canConvert (const Object& source) const override
    {
        auto* typedSource = dynamic_cast<const Source*> (&source);
        return typedSource != nullptr && canConvertTyped (*typedSource);
    }
};

/** The converter registry: one converter per concrete class derived from ObjectConverter, in
    the order the classes were initialised. Queries never fail: they answer null, false or nothing.
    Threads: getInstance creates it under a lock; its set changes while libraries initialise (one
    thread at a time), and any thread may query it between such changes. */
class ObjectConverters : public AutoDeclaredSingletons
{
public:
    /** The registry, created on first use. */
    static ObjectConverters& getInstance();
    /** The registry when it exists, else null. */
    static ObjectConverters* getInstanceIfCreated() noexcept;
    /** Clears the process-wide pointer: the next getInstance makes a new, empty registry. */
    ~ObjectConverters() override;

    /** The first converter accepting source and requested, or null. */
    ObjectConverter* findConverter (const Object& source, const Class* requested) const;
    /** Whether findConverter finds one. */
    bool hasConverter (const Object& source, const Class* requested) const { return findConverter (source, requested) != nullptr; }
    /** Appends every converter taking source, whatever its target. */
    void findConvertersFrom (const Object& source, std::vector<ObjectConverter*>& out) const;
    /** Appends every converter accepting source and requested. */
    void findConvertersTo (const Object& source, const Class* requested, std::vector<ObjectConverter*>& out) const;
    /** The text forms of the converters accepting source and requested, secret ones only when asked. */
    juce::StringArray getConverterNames (const Object& source, const Class* requested, bool includeSecret) const;
    /** The first converter accepting source and requested whose text form is name, or null. */
    ObjectConverter* findConverterByName (const Object& source, const Class* requested, const juce::String& name) const;
    /** The first converter whose class inherits from cls, or null. */
    ObjectConverter* findConverterOfClass (const Class* cls) const;

private:
    ObjectConverters();
    template <class Visit>
    void forEachConverter (Visit&& visit) const;
};

/** Makes Converter({source=S, target=T}) classes: abstract, base "ObjectConverter". */
class ConverterClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectConverterClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes OwnedPointerConverter({sourcePointed=S, targetPointed=T}) classes: abstract, based on
    Converter({source=OwnedPointer(S), target=OwnedPointer(T)}). */
class OwnedPointerConverterClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectConverterClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

//==============================================================================
/** Converts source into target with the registry's converter for target's class; without one,
    through the objects' own conversion when they have one. False, reported on the context, when
    no conversion path exists or the conversion fails. */
bool convertObject (const Object& source, ExecutionContext& context, Object& target);
/** convertObject with the calling thread's execution context. */
bool convertObject (const Object& source, Object& target);
/** Converts with the given converter, or (null) through the objects' own conversion; false,
    reported on the context, when neither applies. */
bool convertObjectWith (const Object& source, ExecutionContext& context, Object& target, const ObjectConverter* converter);
/** Whether a converter to cls exists for source, else whether source converts to cls's default object. */
bool canConvertToClass (const Object& source, Class* cls);
/** canConvertToClass for a class-expression text; false when it names no class. */
bool canConvertToClassNamed (const Object& source, const juce::String& classText);

} // namespace qel
