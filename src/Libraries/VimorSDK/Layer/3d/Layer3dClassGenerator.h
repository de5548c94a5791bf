// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/TemplateClassGenerator.h"

namespace vimor
{
/**
    The templates of the 3D library: each makes, for a class argument, a concrete class whose base
    is the plain class of the template's name, whose instances are plain T objects, and which keeps
    the argument as the class attribute named by the template's one parameter (shader or
    geometry).

    @code
    auto* cls = qel::findClassByName ("ParametricNodeGenerator(PlaneGeometry)");
    cls->getClassAttribute ("geometry", nullptr);   // PlaneGeometry
    @endcode
*/
template <class T>
class Layer3dClassGenerator : public qel::TemplateClassGenerator
{
public:
    /** A template over the plain class plainName with one parameter of class Object. */
    Layer3dClassGenerator (const char* plainName, const char* parameter) : plainName (plainName), parameter (parameter) {}

    /** A class made by the template. */
    class GeneratedClass : public qel::TemplateGeneratedClass
    {
    public:
        /** The class of its template's plain name. */
        explicit GeneratedClass (const char* plainName) : plainName (plainName) {}
        /** The plain class. */
        qel::Class* getBaseClass() const override { return qel::findClassByName (plainName); }
        /** A new plain instance, whose class becomes this one. */
        qel::Object* createInstance() const override { return new T(); }

    private:
        const char* plainName;
    };

    /** A new generated class. */
    qel::TemplateGeneratedClass* createGeneratedClass() override { return new GeneratedClass (plainName); }
    /** The one parameter, of class Object. */
    void declareParameters (qel::ExecutionContext&) override { declareParameter (parameter, "Object"); }

private:
    const char* plainName;
    const char* parameter;
};

} // namespace vimor
