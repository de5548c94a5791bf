// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <map>
#include <string>

namespace kglsl
{
class StringGenericToken;

/**
    Names of declared structures and interfaces, each mapped to a "TYPE-NAME" prototype token
    holding the name. Its owner passes it to every GLSL lexer it creates; the lexers add the
    names that sources declare, so later sources see them as type names.
*/
using TypeNameMap = std::map<std::string, StringGenericToken>;
} // namespace kglsl
