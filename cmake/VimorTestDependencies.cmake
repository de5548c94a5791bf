# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Packages only the tests and the benchmarks use: scripts/setup installs them, scripts/setup --player
# does not. Each is found here, once, and named by its Debian package when it is missing.
#
# VIMOR_TEST_PACKAGES says what a missing one does:
#   required  the configure fails, naming the package (the default; scripts/test);
#   optional  the tests or the benchmarks are left out of this configure only, with a status line
#             (scripts/play, which builds the player alone): the cached VIMOR_TESTS and VIMOR_BENCH
#             stay as they are, so that a later scripts/test finds its build as it left it.
set (VIMOR_TEST_PACKAGES "required" CACHE STRING "What a missing test or benchmark package does: required or optional")
set_property (CACHE VIMOR_TEST_PACKAGES PROPERTY STRINGS required optional)
if (NOT VIMOR_TEST_PACKAGES MATCHES "^(required|optional)$")
    message (FATAL_ERROR "VIMOR_TEST_PACKAGES is \"${VIMOR_TEST_PACKAGES}\"; expected required or optional")
endif()

# Records that the package is missing for the group (TESTS or BENCH).
macro (vimor_test_package_missing group package what)
    list (APPEND vimor_missing_${group} "${package} (${what})")
endmacro()

# Records the package as missing when the target that it provides was not found.
macro (vimor_test_package_target group target package what)
    if (NOT TARGET ${target})
        vimor_test_package_missing (${group} ${package} "${what}")
    endif()
endmacro()

set (vimor_missing_TESTS)
set (vimor_missing_BENCH)
# Searched again at every configure: a package removed since the last one is reported, not linked.
foreach (variable QHULL_R_INCLUDE_DIR QHULL_R_LIBRARY VIMOR_GLSLANG_VALIDATOR VIMOR_RAPIDJSON_INCLUDE_DIR)
    unset (${variable} CACHE)
endforeach()

if (VIMOR_TESTS)
    find_package (GTest QUIET)
    vimor_test_package_target (TESTS GTest::gtest libgtest-dev "GoogleTest")
    vimor_test_package_target (TESTS GTest::gmock libgmock-dev "GoogleMock")
    vimor_test_package_target (TESTS X11::Xtst libxtst-dev "XTest, which presses keys on the test X server")
endif()

if (VIMOR_TESTS OR VIMOR_BENCH)
    # The mapper's triangulation is checked against Debian's reentrant qhull.
    find_path (QHULL_R_INCLUDE_DIR libqhull_r/libqhull_r.h)
    find_library (QHULL_R_LIBRARY qhull_r)
    if (NOT QHULL_R_INCLUDE_DIR OR NOT QHULL_R_LIBRARY)
        vimor_test_package_missing (TESTS libqhull-dev "reentrant qhull")
        vimor_test_package_missing (BENCH libqhull-dev "reentrant qhull")
    elseif (NOT TARGET vimor::qhull)
        add_library (vimor::qhull INTERFACE IMPORTED)
        target_include_directories (vimor::qhull INTERFACE "${QHULL_R_INCLUDE_DIR}")
        target_link_libraries (vimor::qhull INTERFACE "${QHULL_R_LIBRARY}")
    endif()
endif()

if (VIMOR_BENCH)
    find_package (benchmark QUIET)
    vimor_test_package_target (BENCH benchmark::benchmark libbenchmark-dev "Google Benchmark")
    # glslang's CMake files name its tools: without glslang-tools they fail to load at all.
    find_program (VIMOR_GLSLANG_VALIDATOR glslangValidator)
    if (VIMOR_GLSLANG_VALIDATOR)
        find_package (glslang CONFIG QUIET)
    endif()
    if (NOT VIMOR_GLSLANG_VALIDATOR)
        vimor_test_package_missing (BENCH glslang-tools "glslang's tools, which its CMake files need")
    elseif (NOT TARGET glslang::glslang)
        vimor_test_package_missing (BENCH glslang-dev "glslang")
    endif()
    pkg_check_modules (LIBLO QUIET IMPORTED_TARGET liblo)
    vimor_test_package_target (BENCH PkgConfig::LIBLO liblo-dev "liblo, the OSC reference")
    find_path (VIMOR_RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    if (NOT VIMOR_RAPIDJSON_INCLUDE_DIR)
        vimor_test_package_missing (BENCH rapidjson-dev "RapidJSON, the State reference")
    endif()
endif()

foreach (group TESTS BENCH)
    if (NOT VIMOR_${group} OR NOT vimor_missing_${group})
        continue()
    endif()
    list (REMOVE_DUPLICATES vimor_missing_${group})
    list (JOIN vimor_missing_${group} ", " missing)
    string (TOLOWER "${group}" name)
    if (name STREQUAL "bench")
        set (name "benchmarks")
    endif()
    if (VIMOR_TEST_PACKAGES STREQUAL "optional")
        message (STATUS "The ${name} are left out: missing ${missing}")
        set (VIMOR_${group} OFF)
    else()
        message (FATAL_ERROR "The ${name} need packages that are not installed: ${missing}; run scripts/setup")
    endif()
endforeach()
