// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <memory>

namespace qel
{
/** An object whose value is a raw State (class "State"): lets a State travel wherever objects go
    (declared variables, containers, documents, messages) without being interpreted.

    The State is shared, never copied: copyTo makes both objects hold the same instance, and two
    state objects are equal only when they hold the same instance.

    @code
    qel::StateObject holder (std::make_shared<qel::State> (42));
    holder.setState (otherState, true);
    @endcode
*/
class StateObject : public Object
{
    QEL_OBJECT (StateObject, Object)

public:
    /** A state object holding no State. */
    StateObject();
    /** A state object holding that State (shared). */
    explicit StateObject (std::shared_ptr<State> state);
    /** Releases the held State. */
    ~StateObject() override;

    /** The held State; may be empty. */
    const std::shared_ptr<State>& getState() const noexcept { return state; }
    /** Holds another State; nothing happens when it is the same instance. Notifies when asked. */
    void setState (std::shared_ptr<State> newState, bool notify);

    /** Target shares this object's State (target takes this object's class when it has none). */
    void copyTo (Object& target) const override;
    /** True when both hold the same State instance, or both none. */
    bool equals (const Object& other) const override;
    /** The State's value text at depth 1, or "<null>". */
    juce::String toString() const override;
    /** Writes the State as an owned pointer to it (void when there is none). */
    void save (ObjectExporter& exporter) const override;
    /** Reads an owned pointer (its pointee, shared) or a void State (none); false on another type. */
    bool load (ObjectImporter& importer) override;

private:
    std::shared_ptr<State> state;
};

/** Declares the class "State" (base "Object") in the library; the framework's standard library calls it. */
void declareStateObjectClass (Library& library);

} // namespace qel
