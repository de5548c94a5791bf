# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# Compiler settings shared by every target: ccache, CI debug level, sanitizers.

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

if (VIMOR_CI)
    # Debug information costs link time and disk on CI and nobody reads it there.
    string (REGEX REPLACE "(^| )-g[0-9]*" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
    string (REGEX REPLACE "(^| )-g[0-9]*" "" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
    add_compile_options (-g0)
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
