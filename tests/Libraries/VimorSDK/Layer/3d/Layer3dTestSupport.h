// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The 3D layer component's tests: held objects, matrix comparison and an allocation counter.
#pragma once

#include "../LayerTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <string>

namespace layer3dtest
{
/** A counted object of the class named name, released at the end of the scope. */
template <class T>
class Held
{
public:
    explicit Held (const char* name) : object (layertest::make<T> (name))
    {
        if (object != nullptr)
            object->addReference();
    }
    ~Held()
    {
        if (object != nullptr)
            object->releaseReference();
    }
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;

    T* operator->() const noexcept { return object; }
    T& operator*() const noexcept { return *object; }
    T* get() const noexcept { return object; }

private:
    T* object;
};

/** The largest difference between two matrices' elements (infinity when one holds a NaN). */
inline float maxDifference (const glm::mat4& a, const glm::mat4& b)
{
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            const float e = std::abs (a[c][r] - b[c][r]);
            if (! std::isfinite (e))
                return INFINITY;
            d = std::max (d, e);
        }
    return d;
}

/** Whether every element is finite. */
inline bool isFinite (const glm::mat4& m)
{
    return maxDifference (m, m) == 0.0f;
}

/** Counts the calling thread's allocations through the global operator new while alive. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    /** The allocations since construction. */
    std::uint64_t getCount() const;
};

/** A matrix as text for failure messages, row by row. */
inline std::string text (const glm::mat4& m)
{
    std::string out;
    for (int r = 0; r < 4; ++r)
        out += "[" + std::to_string (m[0][r]) + " " + std::to_string (m[1][r]) + " " + std::to_string (m[2][r]) + " " + std::to_string (m[3][r]) + "]";
    return out;
}

} // namespace layer3dtest
