# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# One-line helpers for components, their tests and benchmarks.
#
#   vimor_add_library (vimor_framework DIRECTORY Libraries/Framework DEPENDS vimor_juce)
#   vimor_add_test (FrameworkTests DIRECTORY Libraries/Framework DEPENDS vimor_framework)
#   vimor_add_benchmark (StateTextBenchmark SOURCES StateTextBenchmark.cpp DEPENDS vimor_framework)
#
# Sources are found by globbing the component's folder, so adding a file needs no CMake edit.

function (vimor_collect_sources out dir)
    file (GLOB_RECURSE found CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.c" "${dir}/*.h")
    set (${out} ${found} PARENT_SCOPE)
endfunction()

# A component library under src/<DIRECTORY>; the src folder is its include root.
function (vimor_add_library name)
    cmake_parse_arguments (arg "NO_UNITY" "DIRECTORY" "DEPENDS;PRIVATE_DEPENDS;SOURCES;EXCLUDE" ${ARGN})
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
    target_include_directories (${name} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries (${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    target_compile_options (${name} PRIVATE ${VIMOR_WARNINGS})
    if (VIMOR_UNITY AND NOT arg_NO_UNITY)
        set_target_properties (${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()

# A GoogleTest executable of the tests under tests/<DIRECTORY>, registered with CTest.
function (vimor_add_test name)
    cmake_parse_arguments (arg "" "DIRECTORY" "DEPENDS;SOURCES" ${ARGN})
    if (arg_DIRECTORY)
        vimor_collect_sources (sources "${PROJECT_SOURCE_DIR}/tests/${arg_DIRECTORY}")
        list (FILTER sources EXCLUDE REGEX "/Fuzz[^/]*\\.cpp$")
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
    gtest_discover_tests (${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# A Google Benchmark program under bench/.
function (vimor_add_benchmark name)
    cmake_parse_arguments (arg "" "" "DEPENDS;SOURCES" ${ARGN})
    add_executable (${name} ${arg_SOURCES})
    target_link_libraries (${name} PRIVATE ${arg_DEPENDS} benchmark::benchmark)
    target_compile_options (${name} PRIVATE ${VIMOR_WARNINGS})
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
