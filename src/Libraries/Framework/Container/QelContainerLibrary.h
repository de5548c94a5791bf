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

/** The framework library "Container": the container base class, owned vectors, string vectors
    and the generator of typed owned vectors, registered in a fixed order and removed in exactly
    the reverse order. */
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
};

/** A new container library, for the framework library to add. */
Library* createQelContainerLibrary();

} // namespace qel
