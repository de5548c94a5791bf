// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kglsl
{
class StructInstance;

/** The stage a program is generated for. */
enum ShaderStage : int
{
    vertexStage = 0,
    geometryStage = 1,
    fragmentStage = 2
};

/**
    Everything one instantiation of a struct depends on: the signature's vargs flag, the
    instances bound to interface-typed members, the members replaced by literal values and
    the custom source code merged into the struct. It is the key of a struct model's
    instance cache; two keys are equal when all four fields are.

    @code
    InstantiationKey key;
    key.typeInlines.push_back ({ "source", { redInstance } });
    key.values.push_back ({ "inverted", "true" });
    @endcode
*/
class InstantiationKey
{
public:
    /** A member name with the instances bound to it (one, or one per element of an array member). */
    using TypeInline = std::pair<std::string, std::vector<StructInstance*>>;
    /** A member name with the literal text of its value. */
    using Value = std::pair<std::string, std::string>;

    /** The instances bound to the first entry of that member name, or null when there is none. */
    const std::vector<StructInstance*>* findTypeInline (const std::string& memberName) const;

    /** The value text of the first pair of that member name; empty (no value) when there is none. */
    std::string findValue (const std::string& memberName) const;

    /** All four fields equal; instances compare by identity. */
    bool operator== (const InstantiationKey& other) const;
    /** Not equal. */
    bool operator!= (const InstantiationKey& other) const { return ! (*this == other); }

    /**
        Cache order: custom source code (byte-wise, a prefix first), then vargs (false first),
        then the type inlines (by member name, then by instance addresses), then the values
        (by name, then text), each list lexicographically.
    */
    bool operator<(const InstantiationKey& other) const;

    /** The shader signature's vargs flag. */
    bool vargs = false;
    /** Interface-typed members and their bound instances, in signature order. */
    std::vector<TypeInline> typeInlines;
    /** Members replaced by literals, in signature order. */
    std::vector<Value> values;
    /** kglsl text merged into the struct; empty for none. */
    std::string customSourceCode;
};
} // namespace kglsl
