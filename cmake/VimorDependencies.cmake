# SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
# System dependencies, all from Debian's packages (scripts/setup installs them).

find_package (Threads REQUIRED)
find_package (PkgConfig REQUIRED)
find_package (OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)
find_package (GLEW REQUIRED)
find_package (Eigen3 REQUIRED NO_MODULE)
find_package (glm REQUIRED)
find_package (kissfft CONFIG REQUIRED COMPONENTS SHARED)
find_package (Ceres REQUIRED)
find_package (Bullet REQUIRED)
find_package (tinyobjloader REQUIRED)
find_package (X11 REQUIRED)
find_package (OpenSSL REQUIRED COMPONENTS Crypto)

pkg_check_modules (VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisenc vorbisfile ogg)
pkg_check_modules (FLAC REQUIRED IMPORTED_TARGET flac)
pkg_check_modules (FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules (ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules (ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules (PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules (JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules (GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules (TIFF REQUIRED IMPORTED_TARGET libtiff-4)

find_path (FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library (FREEIMAGE_LIBRARY freeimage REQUIRED)
add_library (vimor::freeimage INTERFACE IMPORTED)
target_include_directories (vimor::freeimage INTERFACE ${FREEIMAGE_INCLUDE_DIR})
target_link_libraries (vimor::freeimage INTERFACE ${FREEIMAGE_LIBRARY})

add_library (vimor::bullet INTERFACE IMPORTED)
target_include_directories (vimor::bullet INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries (vimor::bullet INTERFACE BulletCollision LinearMath)

include (VimorTestDependencies)
