// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Space/ObjectSpace.h"

#include <vector>

namespace qel
{
class CreateTransactionBuilderImplementation;
class TransactionBuilderImplementation;

/** The view through which a space with a mirror source turns edits into transactions: a stack of
    open levels, innermost last, to whose top it routes the events of the space's objects. A null
    entry stands for a suspended level (a modal loop): every level opened above it is a
    placeholder and nothing is recorded.

    The space creates it with setMirrorSource and deletes it with clearMirrorSource. Levels are
    closed by the guards that opened them, whatever happens to the maker meanwhile.
*/
class TransactionMakerObjectSpaceView : public ObjectSpaceView
{
public:
    /** An empty stack. */
    TransactionMakerObjectSpaceView() = default;
    /** Leaves the open builders to the guards that hold them. */
    ~TransactionMakerObjectSpaceView() override = default;

    /** Pushes a level: the builder, or null while suspended (or when builder is null). */
    void push (TransactionBuilderImplementation* builder);
    /** Closes the top level: a recording level hands its composite to the level below, or,
        outermost, posts it to its processor and gives it to its history (or deletes it). The
        builder given is deleted when the top is a placeholder; otherwise the top is closed and
        deleted whatever builder is given. Mismatched levels are reported as errors. */
    void leave (TransactionBuilderImplementation* builder);

    /** The innermost level, or null (also when the stack is empty). */
    TransactionBuilderImplementation* getTop() const noexcept { return entries.empty() ? nullptr : entries.back(); }
    /** Whether a level is volatile. */
    bool isVolatile() const;
    /** Whether a level is open and none is volatile. */
    bool isRecording() const;
    /** Whether a level is suspended. */
    bool isSuspended() const;
    /** The bottom level when it records, else null. */
    CreateTransactionBuilderImplementation* getOutermostRecordingBuilder() const;
    /** The number of open levels, placeholders included. */
    int getNumLevels() const noexcept { return (int) entries.size(); }

    /** Routed to the top. */
    void objectCreated (Object* object) override;
    /** Routed to the top. */
    void objectChanged (Object* object) override;
    /** Routed to the top; the levels below forget the object. */
    void objectDestroyed (Object* object) override;
    /** Routed to the top; the levels below forget the object. */
    void objectDeinitialized (Object* object) override;

private:
    std::vector<TransactionBuilderImplementation*> entries;

    void forgetBelowTop (Object* object);
    void reportMismatch (TransactionBuilderImplementation& top);
};

} // namespace qel
