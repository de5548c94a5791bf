// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"

namespace qel
{
/** Makes OwnedVector(T) classes: base "ObjectOwnedVector", friendly name "List of %1s". */
class OwnedVectorClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectOwnedVectorClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes Map({key=K,value=V}) classes: base "ObjectMap", friendly name "List of %2s per %1". */
class MapClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectMapClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes Selection(T) classes: base "ObjectSelection", friendly name "Selection of %1s". */
class SelectionClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectSelectionClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** Makes Option(T) classes: base "ObjectOption", friendly name "%1 (Optional)", and the variable
    value of class T after the inherited enabled. */
class OptionClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class ObjectOptionClass;
    TemplateGeneratedClass* createGeneratedClass() override;
    void declareParameters (ExecutionContext& context) override;
};

/** The framework library "Container": the container base class, owned vectors, string vectors,
    maps, selections and options with the generators of their typed classes, registered in a
    fixed order and removed in exactly the reverse order. */
class QelContainerLibrary : public Library
{
public:
    /** Declares the classes and generators. */
    QelContainerLibrary();
    /** Removes them in reverse order; every static class pointer is null afterwards. */
    ~QelContainerLibrary() override;
    /** "Container". */
    juce::String getName() const override;

    /** The meta-class "Container", or null. */
    static Class* getContainerClass() noexcept;
    /** The meta-class "ObjectOwnedVector", or null. */
    static Class* getObjectOwnedVectorClass() noexcept;
    /** The meta-class "StringVector", or null. */
    static Class* getStringVectorClass() noexcept;
    /** The generator "OwnedVector", or null. */
    static OwnedVectorClassGenerator* getOwnedVectorGenerator() noexcept;
    /** The meta-class "ObjectMap", or null. */
    static Class* getObjectMapClass() noexcept;
    /** The generator "Map", or null. */
    static MapClassGenerator* getMapGenerator() noexcept;
    /** The meta-class "NamedObjectMap", or null. */
    static Class* getNamedObjectMapClass() noexcept;
    /** The meta-class "ObjectSelection", or null. */
    static Class* getObjectSelectionClass() noexcept;
    /** The generator "Selection", or null. */
    static SelectionClassGenerator* getSelectionGenerator() noexcept;
    /** The meta-class "ObjectOption", or null. */
    static Class* getObjectOptionClass() noexcept;
    /** The generator "Option", or null. */
    static OptionClassGenerator* getOptionGenerator() noexcept;
    /** The meta-class "Optional", or null. */
    static Class* getOptionalClass() noexcept;
};

/** A new container library, for the framework library to add. */
Library* createQelContainerLibrary();

} // namespace qel
