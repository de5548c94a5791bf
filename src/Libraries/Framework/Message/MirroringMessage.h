// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace qel
{
/** An edit of a mirror sent back to the source space: the State to load into the addressed
    object, or to make it from when it no longer exists.

    @code
    qel::MirroringMessage edit (layer, qel::exportWithNumChanges (layer, true, true));
    dataService.postMessage (edit, nullptr);
    @endcode
*/
class MirroringMessage : public Message
{
    QEL_OBJECT (MirroringMessage, Message)

public:
    /** An empty message. */
    MirroringMessage();
    /** A message about object. */
    MirroringMessage (Object* object, std::shared_ptr<State> state);
    /** A message about the target of pointer. */
    MirroringMessage (const ObjectWeakPointer& pointer, std::shared_ptr<State> state);

    /** Declares pointer and state. */
    static void declareVariables (DeclarationContext& c);

    /** Refuses a State that holds a native pointer anywhere (reported; nothing is loaded). */
    bool load (ObjectImporter& importer) override;

    /** Loads the State into the addressed object of the source space, or makes the object (in the
        space, until a container takes it) when it is gone and the State has a UID. Nothing when
        the space is not found or the State holds a native pointer. */
    void process (ExecutionContext& context) override;

    /** The object concerned; travels as its variable address. */
    ObjectWeakPointer pointer;
    /** The State to load. */
    StateObject state;
};

/** Empties the receiving copy of a space; a mirrorer sends it when its space is cleared. */
class ClearObjectSpaceMessage : public Message
{
    QEL_OBJECT (ClearObjectSpaceMessage, Message)

public:
    /** A message naming no space. */
    ClearObjectSpaceMessage();
    /** A message naming the space. */
    explicit ClearObjectSpaceMessage (ObjectSpace& space);

    /** Declares objectSpaceName. */
    static void declareVariables (DeclarationContext& c);

    /** Clears the space of that name in the origin's scope; "Could not find object space scope"
        without scope. */
    void process (ExecutionContext& context) override;

    /** The name of the space to empty. */
    StringObject objectSpaceName;
};

} // namespace qel
