// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/ShaderLanguage/Library/InstantiationKey.h"

#include <algorithm>
#include <functional>

namespace kglsl
{
namespace instantiationKeyDetail
{
// -1, 0 or 1 as a is before, equal to or after b.
template <typename Value>
int compareValues (const Value& a, const Value& b)
{
    if (a < b)
        return -1;

    // Values of which neither is before the other count as equal, so the type needs no operator
    // but <.
    return b < a ? 1 : 0;
}

int compareInstanceLists (const std::vector<StructInstance*>& a, const std::vector<StructInstance*>& b)
{
    // std::less orders unrelated pointers consistently, which the built-in < does not guarantee.
    const std::less<const StructInstance*> before;

    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (before (a[i], b[i]))
            return -1;

        if (before (b[i], a[i]))
            return 1;
    }

    // Equal up to the shorter length, so the shorter list comes first: {p} is before {p, q}.
    return compareValues (a.size(), b.size());
}

int compareTypeInlines (const std::vector<InstantiationKey::TypeInline>& a, const std::vector<InstantiationKey::TypeInline>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (int c = compareValues (a[i].first, b[i].first); c != 0)
            return c;

        if (int c = compareInstanceLists (a[i].second, b[i].second); c != 0)
            return c;
    }

    return compareValues (a.size(), b.size());
}
} // namespace instantiationKeyDetail

using namespace instantiationKeyDetail;

const std::vector<StructInstance*>* InstantiationKey::findTypeInline (const std::string& memberName) const
{
    // The returned pointer refers into typeInlines and is invalid once that list is changed.
    for (const auto& entry : typeInlines)
        if (entry.first == memberName)
            return &entry.second;

    return nullptr;
}

std::string InstantiationKey::findValue (const std::string& memberName) const
{
    for (const auto& pair : values)
        if (pair.first == memberName)
            return pair.second;

    return {};
}

// Must cover the same fields as operator<; a field missing from either would make the two disagree
// on which keys are the same.
bool InstantiationKey::operator== (const InstantiationKey& other) const
{
    return vargs == other.vargs && customSourceCode == other.customSourceCode && typeInlines == other.typeInlines && values == other.values;
}

// Instances are ordered by address, so the order of keys that differ in them may change from run
// to run.
bool InstantiationKey::operator<(const InstantiationKey& other) const
{
    if (int c = customSourceCode.compare (other.customSourceCode); c != 0)
        return c < 0;

    // The flags differ here, so ! vargs is true exactly when this key has false and the other
    // true.
    if (vargs != other.vargs)
        return ! vargs;

    if (int c = compareTypeInlines (typeInlines, other.typeInlines); c != 0)
        return c < 0;

    return values < other.values;
}
} // namespace kglsl
