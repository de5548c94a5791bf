# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Precompiled headers, each compiled once and reused by every target of its flavour (REUSE_FROM):
#   lean  JUCE's core, events and data-structure modules and the standard library, for libraries
#         without a user interface;
#   full  every JUCE module the engine uses and the standard library, for libraries with a user
#         interface;
#   test  the full header with GoogleTest and GoogleMock, compiled with the test options, for the
#         test programs and their helpers.
# Targets that do not link JUCE (the shader language, the build-time tools) get none. Programs take
# the lean one as well: the full header costs more to compile than one program's sources. A flavour
# is compiled only once a target uses it.
#
# A reused precompiled header needs the same code-generation options as the target that made it,
# so executables are compiled position-independent like the libraries (-fPIC, linked as PIE all
# the same); -Winvalid-pch in the warning set reports any target that could not use its header.

set (VIMOR_PCH_STANDARD_HEADERS
    <algorithm> <atomic> <cstdint> <functional> <map> <memory> <mutex> <set> <sstream> <string>
    <unordered_map> <unordered_set> <utility> <vector>)
set (VIMOR_PCH_LEAN_HEADERS
    <juce_core/juce_core.h> <juce_events/juce_events.h> <juce_data_structures/juce_data_structures.h>
    ${VIMOR_PCH_STANDARD_HEADERS})
set (VIMOR_PCH_FULL_HEADERS
    "${PROJECT_SOURCE_DIR}/src/Juce/VimorJuce.h" ${VIMOR_PCH_STANDARD_HEADERS})
set (VIMOR_PCH_TEST_HEADERS ${VIMOR_PCH_FULL_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
set (VIMOR_PCH_FLAVOURS lean full)
if (VIMOR_TESTS)
    list (APPEND VIMOR_PCH_FLAVOURS test)
endif()

# Only GCC reuses one header across targets with different definitions (a test's data folder, say);
# other compilers get one precompiled header per target, as CMake makes them.
if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set (VIMOR_PCH_REUSE ON)
else()
    set (VIMOR_PCH_REUSE OFF)
endif()

foreach (flavour IN LISTS VIMOR_PCH_FLAVOURS)
    if (NOT VIMOR_PCH_REUSE)
        break()
    endif()
    string (TOUPPER "${flavour}" upper)
    set (source "${PROJECT_BINARY_DIR}/pch/vimor_pch_${flavour}.cpp")
    file (CONFIGURE OUTPUT "${source}" CONTENT "// Compiles the ${flavour} precompiled header.\n")
    add_library (vimor_pch_${flavour} OBJECT EXCLUDE_FROM_ALL "${source}")
    target_link_libraries (vimor_pch_${flavour} PRIVATE vimor_juce)
    target_compile_options (vimor_pch_${flavour} PRIVATE ${VIMOR_WARNINGS})
    if (flavour STREQUAL "test")
        target_link_libraries (vimor_pch_${flavour} PRIVATE GTest::gtest GTest::gmock)
        target_compile_options (vimor_pch_${flavour} PRIVATE ${VIMOR_TEST_OPTIONS})
    endif()
    target_precompile_headers (vimor_pch_${flavour} PRIVATE ${VIMOR_PCH_${upper}_HEADERS})
    set_target_properties (vimor_pch_${flavour} PROPERTIES UNITY_BUILD OFF)
endforeach()

# Gives target the precompiled header of the flavour (lean, full or test).
function (vimor_use_precompiled_header target flavour)
    string (TOUPPER "${flavour}" upper)
    if (NOT VIMOR_PCH_REUSE)
        target_precompile_headers (${target} PRIVATE ${VIMOR_PCH_${upper}_HEADERS})
        return()
    endif()
    get_target_property (type ${target} TYPE)
    if (type STREQUAL "EXECUTABLE")
        set_target_properties (${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options (${target} PRIVATE -fPIC)
    endif()
    target_precompile_headers (${target} REUSE_FROM vimor_pch_${flavour})
endfunction()
