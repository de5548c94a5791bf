// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Variable/DynamicVariable.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qel
{
/** Receives the dynamic variables an object should have, in order. */
class DynamicVariableDeclarator
{
public:
    /** One attribute of a declared value: its name and State. */
    using Parameter = std::pair<juce::String, std::shared_ptr<State>>;

    /** Destructor. */
    virtual ~DynamicVariableDeclarator() = default;

    /** Declares a variable named name whose value class and initial value come from source, with
        its own default (or none) and further attributes of the value. */
    virtual void declare (const juce::String& name, const Object& source, const Object* defaultObject,
                          const std::vector<Parameter>& parameters) = 0;
};

/** The dynamic variables of an object, which its subclass declares whenever asked (from a shader
    source, from a referenced element); updateDynamicVariables turns the declaration into the
    vector's contents, keeping the variables that already exist so that edited values survive.

    @code
    class UniformVariables : public qel::DynamicVariableVector
    {
        void declareDynamicVariables (qel::DynamicVariableDeclarator& d) override
        {
            d.declare ("gain", qel::Real (1.0), nullptr, {});
        }
    };
    qel::updateDynamicVariables (uniforms);   // whenever the shader changes
    @endcode
*/
class DynamicVariableVector : public OwnedVector<DynamicVariable>
{
    QEL_OBJECT (DynamicVariableVector, OwnedVector<DynamicVariable>)

public:
    /** An empty vector. */
    DynamicVariableVector() = default;

    /** Declares, through declarator, every dynamic variable the owner should have, in order. */
    virtual void declareDynamicVariables (DynamicVariableDeclarator& declarator) = 0;

    /** The index of the first variable of that friendly name; -1 when none. */
    int indexOfFriendlyName (const juce::String& name) const;
    /** Reads the list, upgrading entries of the earlier form; a void State leaves declared
        variables as they are. */
    bool load (ObjectImporter& importer) override;
};

/** The declarator of updateDynamicVariables: it re-uses the vector's variable of the same value
    class and name, and makes the others. */
class UpdateDynamicVariableDeclarator : public DynamicVariableDeclarator
{
public:
    /** Knows the current variables of vector (for two of the same value class and name, the later). */
    explicit UpdateDynamicVariableDeclarator (const DynamicVariableVector& vector);
    /** Deletes the variables made and not handed over. */
    ~UpdateDynamicVariableDeclarator() override;

    void declare (const juce::String& name, const Object& source, const Object* defaultObject,
                  const std::vector<Parameter>& parameters) override;

    /** The variables declared so far, in declaration order. */
    const std::vector<Object*>& getDeclared() const noexcept { return declared; }

private:
    std::map<std::pair<Class*, juce::String>, DynamicVariable*> existing;
    std::vector<Object*> declared;
    std::vector<Object*> made;
};

/** Makes the vector hold exactly the variables its declaration names, in order: variables declared
    again are the same objects with their values, the others are made, and those not declared
    again are removed and destroyed. */
void updateDynamicVariables (DynamicVariableVector& vector);

/** Declares "DynamicVariable" (abstract, base "Object"), the class generator "DynamicVariable" and
    "DynamicVariableVector" (abstract, base "OwnedVector(DynamicVariable)"), in that order; the
    framework's standard library calls it. */
void declareDynamicVariableClasses (Library& library);

/** Removes what declareDynamicVariableClasses declared in library, in reverse order. */
void removeDynamicVariableClasses (Library& library);

} // namespace qel
