// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"

namespace qel
{
/** Makes WeakPointer(T) classes: base "ObjectWeakPointer", friendly name "%1 Selector". */
class WeakPointerClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectWeakPointerClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes OwnedPointer(T) classes: base "ObjectOwnedPointer", friendly name "Child %1". */
class OwnedPointerClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectOwnedPointerClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes SharedPointer(T) classes: base "ObjectSharedPointer", friendly name "Shared %1". */
class SharedPointerClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectSharedPointerClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** The framework library "Pointer": the weak, owned and shared pointer classes, native handles
    and the generators of the typed pointer classes, registered in a fixed order and removed in
    exactly the reverse order. */
class QelPointerLibrary : public Library
{
public:
    /** Declares the classes and generators. */
    QelPointerLibrary();
    /** Removes them in reverse order; every static class pointer is null afterwards. */
    ~QelPointerLibrary() override;
    /** "Pointer". */
    juce::String getName() const override;

    /** The meta-class "ObjectWeakPointerBase", or null. */
    static Class* getObjectWeakPointerBaseClass() noexcept;
    /** The meta-class "ObjectWeakPointer", or null. */
    static Class* getObjectWeakPointerClass() noexcept;
    /** The meta-class "ObjectOwnedPointer", or null. */
    static Class* getObjectOwnedPointerClass() noexcept;
    /** The meta-class "ObjectSharedPointer", or null. */
    static Class* getObjectSharedPointerClass() noexcept;
    /** The meta-class "NativeHandle", or null. */
    static Class* getNativeHandleClass() noexcept;
    /** The generator "WeakPointer", or null. */
    static WeakPointerClassGenerator* getWeakPointerGenerator() noexcept;
    /** The generator "OwnedPointer", or null. */
    static OwnedPointerClassGenerator* getOwnedPointerGenerator() noexcept;
    /** The generator "SharedPointer", or null. */
    static SharedPointerClassGenerator* getSharedPointerGenerator() noexcept;
};

/** A new pointer library, for the framework library to add. */
Library* createQelPointerLibrary();

} // namespace qel
