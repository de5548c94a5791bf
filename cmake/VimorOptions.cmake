# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Compiler settings shared by every target: ccache, debug information, test optimisation, linker,
# sanitizers.

find_program (VIMOR_CCACHE ccache)
if (VIMOR_CCACHE)
    # Precompiled headers are only cacheable with these sloppiness settings and -fpch-preprocess;
    # the build folder is left out of the hash and paths are taken relative to the source root,
    # so that fresh clones and work trees share the cache.
    set (launcher ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        CCACHE_NOHASHDIR=true "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" "${VIMOR_CCACHE}")
    set (CMAKE_C_COMPILER_LAUNCHER   ${launcher})
    set (CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    add_compile_options ($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# Debug information of optimised builds. Line tables by default: backtraces and profiles still name
# the line, while full variable locations cost 40 % of the compile time at -O2 and most of the link
# time. CI builds carry none; -DVIMOR_DEBUG_INFO=full gives everything back.
set (VIMOR_DEBUG_INFO "lines" CACHE STRING "Debug information of optimised builds: none, lines or full")
set_property (CACHE VIMOR_DEBUG_INFO PROPERTY STRINGS none lines full)
if (VIMOR_CI)
    set (VIMOR_DEBUG_INFO_LEVEL -g0)
elseif (VIMOR_DEBUG_INFO STREQUAL "none")
    set (VIMOR_DEBUG_INFO_LEVEL -g0)
elseif (VIMOR_DEBUG_INFO STREQUAL "lines")
    set (VIMOR_DEBUG_INFO_LEVEL -g1)
elseif (VIMOR_DEBUG_INFO STREQUAL "full")
    set (VIMOR_DEBUG_INFO_LEVEL -g)
else()
    message (FATAL_ERROR "VIMOR_DEBUG_INFO is \"${VIMOR_DEBUG_INFO}\"; expected none, lines or full")
endif()
foreach (language C CXX)
    string (REGEX REPLACE "(^| )-g[0-9]*" "" CMAKE_${language}_FLAGS_RELWITHDEBINFO "${CMAKE_${language}_FLAGS_RELWITHDEBINFO}")
    string (APPEND CMAKE_${language}_FLAGS_RELWITHDEBINFO " ${VIMOR_DEBUG_INFO_LEVEL}")
endforeach()

# Test code (test programs, their helpers and programs) is compiled at -O1: the engine it tests keeps
# the build's optimisation, and test code compiles in less than half the time with no measurable
# cost to the suite's run time. Debug builds keep -O0.
set (VIMOR_TEST_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O1>)

# mold links the test programs and benchmarks, each holding the whole engine, several times faster
# than GNU ld.
find_program (VIMOR_MOLD ld.mold)
if (VIMOR_MOLD)
    include (CheckLinkerFlag)
    check_linker_flag (CXX -fuse-ld=mold VIMOR_HAVE_MOLD)
    if (VIMOR_HAVE_MOLD)
        add_link_options (-fuse-ld=mold)
    endif()
endif()

if (VIMOR_FUZZ)
    # Fuzz builds (clang): the libraries carry coverage instrumentation and the sanitizers.
    set (VIMOR_SANITIZE ON)
    add_compile_options (-fsanitize=fuzzer-no-link)
endif()

if (VIMOR_SANITIZE)
    add_compile_options (-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options (-fsanitize=address,undefined)
endif()

if (VIMOR_TSAN)
    # ThreadSanitizer cannot share a process with AddressSanitizer.
    if (VIMOR_SANITIZE)
        message (FATAL_ERROR "VIMOR_TSAN cannot be combined with VIMOR_SANITIZE or VIMOR_FUZZ")
    endif()
    add_compile_options (-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options (-fsanitize=thread)
endif()

# Warning set for our own code; JUCE and generated files get their own.
set (VIMOR_WARNINGS -Wall -Wextra -Winvalid-pch)
