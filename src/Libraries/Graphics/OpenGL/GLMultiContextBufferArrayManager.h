// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/OpenGL/DeletedCallbackPostponer.h"

#include <map>
#include <memory>

namespace qel
{
class BufferArray;
}

namespace graphics
{
class GLMultiContextBufferArray;

/**
    The GL buffer array of each framework buffer array the context drew, dropped when the
    framework array is deleted (on another thread: at the next frame). The context makes and
    fills the GL arrays; the manager only remembers them. Used on the context's thread.
*/
class GLMultiContextBufferArrayManager : public DeletedCallbackPostponer
{
public:
    GLMultiContextBufferArrayManager() = default;
    /** Stops, then drops every GL array it holds. */
    ~GLMultiContextBufferArrayManager() override;

    /** The framework array's GL array; empty when it has none. */
    std::shared_ptr<GLMultiContextBufferArray> find (const qel::BufferArray& array);
    /** Stores (or replaces) the framework array's GL array and watches the framework array. */
    void insert (qel::BufferArray& array, std::shared_ptr<GLMultiContextBufferArray> bufferArray);
    /** Forgets the framework array's GL array. */
    void onObjectDeleted (qel::Object* object) override;
    /** Forgets every GL array. */
    void releaseAll();

    /** The number of framework arrays with a GL array. */
    size_t size() const noexcept { return arrays.size(); }

private:
    std::map<const qel::Object*, std::shared_ptr<GLMultiContextBufferArray>> arrays;
};

} // namespace graphics
