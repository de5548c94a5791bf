# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# JUCE 7 from Debian's juce-modules-source, compiled once into one static library.
# Headless options: no web browser, no curl; codecs, zlib, PNG and JPEG come from the system.

set (VIMOR_JUCE_MODULES_DIR "/usr/share/juce/modules" CACHE PATH "Folder holding the JUCE modules")
if (NOT EXISTS "${VIMOR_JUCE_MODULES_DIR}/juce_core/juce_core.h")
    message (FATAL_ERROR "JUCE modules not found in ${VIMOR_JUCE_MODULES_DIR}: run scripts/setup")
endif()

set (VIMOR_JUCE_MODULE_LIST
    juce_core juce_cryptography juce_events juce_data_structures juce_graphics juce_gui_basics
    juce_audio_basics juce_audio_formats juce_audio_devices juce_osc)

set (VIMOR_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_DARK_SPLASH_SCREEN=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_USE_OGGVORBIS=1
    JUCE_USE_FLAC=1
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_ALSA=1
    JUCE_JACK=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_PROJUCER_VERSION=0x70005)

set (VIMOR_JUCE_SOURCES)
foreach (module IN LISTS VIMOR_JUCE_MODULE_LIST)
    list (APPEND VIMOR_JUCE_SOURCES "${VIMOR_JUCE_MODULES_DIR}/${module}/${module}.cpp")
endforeach()

add_library (vimor_juce STATIC ${VIMOR_JUCE_SOURCES})
target_include_directories (vimor_juce SYSTEM PUBLIC
    "${VIMOR_JUCE_MODULES_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/src/Juce")
target_compile_definitions (vimor_juce PUBLIC ${VIMOR_JUCE_DEFINITIONS} $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1> $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
# No debug information in JUCE's own code. Its user-interface module is the longest single compile of
# the build and runs nothing per frame here (the engine opens its own windows): -O1 halves it.
target_compile_options (vimor_juce PRIVATE -w -g0)
set_source_files_properties ("${VIMOR_JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp"
    PROPERTIES COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O1>)
set_target_properties (vimor_juce PROPERTIES UNITY_BUILD OFF)
target_link_libraries (vimor_juce PUBLIC
    PkgConfig::VORBIS PkgConfig::FLAC PkgConfig::FREETYPE PkgConfig::ALSA
    PkgConfig::ZLIB PkgConfig::PNG PkgConfig::JPEG
    OpenGL::GL X11::X11 X11::Xext X11::Xrandr X11::Xinerama X11::Xcursor
    Threads::Threads ${CMAKE_DL_LIBS} rt)
if (VIMOR_SANITIZE)
    # JUCE's own sources pass null with size 0 to memcpy; our code stays under UBSan.
    target_compile_options (vimor_juce PRIVATE -fno-sanitize=undefined)
endif()
