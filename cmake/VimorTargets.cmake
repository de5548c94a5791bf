# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# One-line helpers for components, their tests and benchmarks.
#
#   vimor_add_library (vimor_framework DIRECTORY Libraries/Framework DEPENDS vimor_juce)
#   vimor_add_test (FrameworkTests DIRECTORY Libraries/Framework DEPENDS vimor_framework)
#   vimor_add_benchmark (StateTextBenchmark SOURCES StateTextBenchmark.cpp DEPENDS vimor_framework)
#
# Sources are found by globbing the component's folder, so adding a file needs no CMake edit.
# Every target that links JUCE gets a shared precompiled header (VimorPrecompiledHeaders.cmake):
# libraries and programs the lean one, libraries that say USER_INTERFACE the full one, tests the
# test one.

function (vimor_collect_sources out dir)
    file (GLOB_RECURSE found CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.c" "${dir}/*.h")
    set (${out} ${found} PARENT_SCOPE)
endfunction()

# Whether any of the targets links JUCE, directly or through the targets they link.
function (vimor_links_juce out)
    set (pending ${ARGN})
    set (seen)
    while (pending)
        list (POP_FRONT pending target)
        if (target STREQUAL "vimor_juce")
            set (${out} ON PARENT_SCOPE)
            return()
        endif()
        if (NOT TARGET ${target} OR target IN_LIST seen)
            continue()
        endif()
        list (APPEND seen ${target})
        get_target_property (linked ${target} INTERFACE_LINK_LIBRARIES)
        if (linked)
            list (APPEND pending ${linked})
        endif()
    endwhile()
    set (${out} OFF PARENT_SCOPE)
endfunction()

# A component library under src/<DIRECTORY>; the src folder is its include root.
function (vimor_add_library name)
    cmake_parse_arguments (arg "NO_UNITY;USER_INTERFACE" "DIRECTORY" "DEPENDS;PRIVATE_DEPENDS;SOURCES;EXCLUDE" ${ARGN})
    if (arg_DIRECTORY)
        vimor_collect_sources (sources "${PROJECT_SOURCE_DIR}/src/${arg_DIRECTORY}")
    endif()
    list (APPEND sources ${arg_SOURCES})
    foreach (pattern IN LISTS arg_EXCLUDE)
        list (FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if (NOT sources)
        message (STATUS "${name}: no sources yet")
        return()
    endif()
    add_library (${name} STATIC ${sources})
    if (arg_DIRECTORY)
        string (REPLACE ";" " " dependencies "${arg_DEPENDS};${arg_PRIVATE_DEPENDS}")
        set_property (GLOBAL APPEND PROPERTY VIMOR_COMPONENT_LINES "component ${arg_DIRECTORY} ${name} ${dependencies}")
    endif()
    target_include_directories (${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries (${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    target_compile_options (${name} PRIVATE ${VIMOR_WARNINGS})
    if (VIMOR_UNITY AND NOT arg_NO_UNITY)
        # Batched once the folder's CMakeLists.txt has run, so that the sources it adds (embedded
        # shader texts) and the properties it sets (SKIP_UNITY_BUILD_INCLUSION, UNITY_GROUP) count.
        cmake_language (EVAL CODE "cmake_language (DEFER CALL vimor_batch_sources [[${name}]] ${VIMOR_UNITY_BYTES})")
    endif()
    vimor_links_juce (juce ${arg_DEPENDS} ${arg_PRIVATE_DEPENDS})
    if (juce)
        if (arg_USER_INTERFACE)
            vimor_use_precompiled_header (${name} full)
        else()
            vimor_use_precompiled_header (${name} lean)
        endif()
    endif()
endfunction()

# Test code: the test options (VimorOptions.cmake) and the test precompiled header, for test
# programs and the helpers and programs they build.
function (vimor_use_test_options target)
    target_compile_options (${target} PRIVATE ${VIMOR_TEST_OPTIONS})
    vimor_use_precompiled_header (${target} test)
endfunction()

# Unity batches sized by cost rather than by count: files are taken in order and a batch closes
# once it holds the given bytes of source. Each unit pays a fixed price whatever it holds (loading
# the precompiled header, instantiating its templates, parsing the component's common headers), so
# fewer, fuller units cost less; a batch of heavy files costs about as much as a batch of small ones.
# Files that stay out of unity builds, files built by a custom command and files given a
# UNITY_GROUP of their own are left as they are.
set (VIMOR_UNITY_BYTES 240000 CACHE STRING "Bytes of engine source per unity batch")
set (VIMOR_TEST_UNITY_BYTES 160000 CACHE STRING "Bytes of test source per unity batch")
function (vimor_batch_sources target bytes)
    get_target_property (sources ${target} SOURCES)
    get_target_property (directory ${target} SOURCE_DIR)
    set (batch 0)
    set (held 0)
    foreach (source IN LISTS sources)
        if (NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        if (NOT IS_ABSOLUTE "${source}")
            set (source "${directory}/${source}")
        endif()
        get_source_file_property (skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property (generated "${source}" GENERATED)
        get_source_file_property (group "${source}" UNITY_GROUP)
        if (skip OR generated OR group)
            continue()
        endif()
        file (SIZE "${source}" size)
        if (held GREATER 0 AND held GREATER_EQUAL bytes)
            math (EXPR batch "${batch} + 1")
            set (held 0)
        endif()
        math (EXPR held "${held} + ${size}")
        set_source_files_properties ("${source}" PROPERTIES UNITY_GROUP "batch_${batch}")
    endforeach()
    set_target_properties (${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# A GoogleTest executable of the tests under tests/<DIRECTORY>, registered with CTest. Its files are
# compiled in unity batches sized by cost: each test file keeps its helpers in a namespace named
# after the file (ObjectMapTest.cpp -> objectMapTest), so that files of one batch never collide.
# Fuzz targets and the programs tests start (Programs/ folders) are left out, and so are files
# matching EXCLUDE. Tests that share a fixed resource (a well-known port, the machine's processors
# for a full-screen show) name it in RESOURCE_LOCK: CTest never runs two of them at once.
function (vimor_add_test name)
    cmake_parse_arguments (arg "" "DIRECTORY;EXCLUDE;RESOURCE_LOCK" "DEPENDS;SOURCES" ${ARGN})
    if (arg_DIRECTORY)
        vimor_collect_sources (sources "${PROJECT_SOURCE_DIR}/tests/${arg_DIRECTORY}")
        list (FILTER sources EXCLUDE REGEX "/Fuzz[^/]*\\.cpp$")
        list (FILTER sources EXCLUDE REGEX "/Programs/")
        if (arg_EXCLUDE)
            list (FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
        endif()
    endif()
    list (APPEND sources ${arg_SOURCES})
    foreach (dependency IN LISTS arg_DEPENDS)
        if (dependency MATCHES "^vimor_" AND NOT TARGET ${dependency})
            message (STATUS "${name}: ${dependency} does not exist yet")
            return()
        endif()
    endforeach()
    if (NOT sources)
        return()
    endif()
    add_executable (${name} ${sources})
    target_include_directories (${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries (${name} PRIVATE ${arg_DEPENDS} vimor_testsupport GTest::gtest GTest::gmock)
    target_compile_options (${name} PRIVATE ${VIMOR_WARNINGS})
    target_compile_definitions (${name} PRIVATE
        VIMOR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/${arg_DIRECTORY}")
    set (properties TIMEOUT 300)
    if (arg_RESOURCE_LOCK)
        list (APPEND properties RESOURCE_LOCK "${arg_RESOURCE_LOCK}")
    endif()
    gtest_discover_tests (${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
    if (VIMOR_UNITY)
        vimor_batch_sources (${name} ${VIMOR_TEST_UNITY_BYTES})
    endif()
    vimor_use_test_options (${name})
endfunction()

# A Google Benchmark program under bench/.
function (vimor_add_benchmark name)
    cmake_parse_arguments (arg "" "" "DEPENDS;SOURCES" ${ARGN})
    add_executable (${name} ${arg_SOURCES})
    target_link_libraries (${name} PRIVATE ${arg_DEPENDS} benchmark::benchmark)
    target_compile_options (${name} PRIVATE ${VIMOR_WARNINGS})
    if (VIMOR_SANITIZE AND "glslang::glslang" IN_LIST arg_DEPENDS)
        # Debian builds glslang without RTTI: the vptr check would need its type information.
        target_compile_options (${name} PRIVATE -fno-sanitize=vptr)
    endif()
    vimor_links_juce (juce ${arg_DEPENDS})
    if (juce)
        vimor_use_precompiled_header (${name} lean)
    endif()
endfunction()

# A libFuzzer target; built only with VIMOR_FUZZ and clang.
function (vimor_add_fuzzer name)
    cmake_parse_arguments (arg "" "" "DEPENDS;SOURCES" ${ARGN})
    if (NOT VIMOR_FUZZ)
        return()
    endif()
    add_executable (${name} ${arg_SOURCES})
    target_link_libraries (${name} PRIVATE ${arg_DEPENDS})
    target_compile_options (${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options (${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

# A test that checks every include of src/ against the components' dependencies and the folder order
# in each component's Layers.txt. Call it once every component has been added.
function (vimor_add_layering_test)
    if (NOT VIMOR_TESTS OR NOT TARGET LayeringCheck)
        return()
    endif()
    get_property (lines GLOBAL PROPERTY VIMOR_COMPONENT_LINES)
    list (APPEND lines "external juce_ vimor_juce")
    list (JOIN lines "\n" text)
    set (manifest "${PROJECT_BINARY_DIR}/layering/components.txt")
    file (CONFIGURE OUTPUT "${manifest}" CONTENT "${text}\n" @ONLY)
    add_test (NAME Layering COMMAND LayeringCheck --source "${PROJECT_SOURCE_DIR}/src" --manifest "${manifest}")
endfunction()

# Compiles every .kglsl file under the calling plugin's folder into the table its header declares:
# an array of { path under the folder, path in the tree, text } records ending with null pointers.
#   vimor_embed_plugin_shader_sources (vimor_tool HEADER Plugins/Standard/Tool/ToolShaderSources.h
#                                      TYPE ToolShaderSource ARRAY toolShaderSources COUNT numToolShaderSources)
function (vimor_embed_plugin_shader_sources target)
    cmake_parse_arguments (PARSE_ARGV 1 arg "" "HEADER;TYPE;ARRAY;COUNT" "")
    file (GLOB_RECURSE shaderFiles CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.kglsl")
    list (SORT shaderFiles)
    set (entries "")
    foreach (file IN LISTS shaderFiles)
        file (RELATIVE_PATH relativePath "${CMAKE_CURRENT_SOURCE_DIR}" "${file}")
        file (RELATIVE_PATH treePath "${PROJECT_SOURCE_DIR}" "${file}")
        file (READ "${file}" fileText)
        set_property (DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
        string (APPEND entries "    { \"${relativePath}\", \"${treePath}\", R\"kglsl(${fileText})kglsl\" },\n")
    endforeach()
    string (REGEX REPLACE "\\.h$" ".generated.cpp" output "${PROJECT_BINARY_DIR}/generated/${arg_HEADER}")
    file (CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"// Generated from the plugin's .kglsl files.
#include \"@arg_HEADER@\"

namespace vimor
{
const @arg_TYPE@ @arg_ARRAY@[] = {
@entries@    { nullptr, nullptr, nullptr }
};
const int @arg_COUNT@ = (int) (sizeof (@arg_ARRAY@) / sizeof (@arg_ARRAY@[0])) - 1;
} // namespace vimor
")
    target_sources (${target} PRIVATE "${output}")
endfunction()
