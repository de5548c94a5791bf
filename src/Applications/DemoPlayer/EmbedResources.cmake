# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Writes OUTPUT, a source defining the embedded resources table from the files RESOURCES
# (";"-separated), each under its file name.
set (body "")
set (entries "")
set (index 0)
foreach (resource IN LISTS RESOURCES)
    get_filename_component (name "${resource}" NAME)
    file (READ "${resource}" hex HEX)
    string (LENGTH "${hex}" hexLength)
    math (EXPR size "${hexLength} / 2")
    string (REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string (APPEND body "const unsigned char resource${index}[] = { ${bytes} };\n")
    string (APPEND entries "    { \"${name}\", resource${index}, ${size} },\n")
    math (EXPR index "${index} + 1")
endforeach()
file (WRITE "${OUTPUT}.tmp" "// Generated from the player's Resources folder: do not edit.\n#include \"Applications/DemoPlayer/EmbeddedResources.h\"\n\nnamespace vimor::embeddedResourcesData\n{\n${body}\nconst EmbeddedResource table[] = {\n${entries}    { nullptr, nullptr, 0 }\n};\n} // namespace vimor::embeddedResourcesData\n\nconst vimor::EmbeddedResource* vimor::EmbeddedResource::getTable() noexcept\n{\n    return embeddedResourcesData::table;\n}\n")
execute_process (COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file (REMOVE "${OUTPUT}.tmp")
