# The libraries that glutwin links, each with the Debian package that brings it.

find_package(Coin 4 CONFIG QUIET)
if(NOT Coin_FOUND)
    message(FATAL_ERROR "Coin 4 not found: install the Debian package libcoin-dev")
endif()

find_package(GLUT QUIET)
if(NOT GLUT_FOUND)
    message(FATAL_ERROR "GLUT not found: install the Debian package freeglut3-dev")
endif()

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET COMPONENTS OpenGL)
if(NOT OPENGL_FOUND OR NOT OPENGL_GLU_FOUND)
    message(FATAL_ERROR "OpenGL or GLU not found: install the Debian packages libgl-dev and libglu1-mesa-dev")
endif()

# Snapshots are written as PNG too.
find_package(PNG QUIET)
if(NOT PNG_FOUND)
    message(FATAL_ERROR "libpng not found: install the Debian package libpng-dev")
endif()

# The scene viewer scans a compressed scene file's bytes before Coin reads it.
if(GLUTWIN_BUILD_APPS)
    find_package(ZLIB QUIET)
    if(NOT ZLIB_FOUND)
        message(FATAL_ERROR "zlib not found: install the Debian package zlib1g-dev")
    endif()
    # --info reads the file with no exec, no network and no file opened for
    # writing, through seccomp.
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(SECCOMP QUIET IMPORTED_TARGET libseccomp)
    endif()
    if(NOT SECCOMP_FOUND)
        message(FATAL_ERROR "libseccomp not found: install the Debian package libseccomp-dev")
    endif()
    # Its pictures are drawn in OpenGL contexts made through EGL, without a
    # window or an X display.
    find_package(OpenGL QUIET COMPONENTS EGL)
    if(NOT OpenGL_EGL_FOUND)
        message(FATAL_ERROR "EGL not found: install the Debian package libegl-dev")
    endif()
    # Models in other formats (STL, OBJ, PLY, glTF, 3MF, COLLADA, 3DS, OFF)
    # are read through assimp. Its CMake package names targets of libraries
    # it was built with that Debian does not ship for development; its
    # pkg-config file names the library alone.
    pkg_check_modules(ASSIMP QUIET IMPORTED_TARGET assimp>=5.2)
    if(NOT ASSIMP_FOUND)
        message(FATAL_ERROR "assimp not found: install the Debian package libassimp-dev")
    endif()
endif()

# What the tests and the benchmarks need beyond the library, found here once
# so that a part that is on but lacks something stops configuring with one
# message naming every Debian package it misses, and the option that leaves
# the part out.

# glutwin_require_packages(OPTION PART FOUND PACKAGE [FOUND PACKAGE...])
function(glutwin_require_packages option part)
    set(missing)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs found package)
        if(NOT ${found})
            list(APPEND missing ${package})
        endif()
    endwhile()
    if(missing)
        list(REMOVE_DUPLICATES missing)
        list(JOIN missing " " packages)
        message(FATAL_ERROR "The ${part} need Debian packages that are missing: install them "
            "(apt-get install ${packages}), or configure with -D${option}=OFF")
    endif()
endfunction()

if(GLUTWIN_BUILD_TESTS)
    find_package(GTest QUIET)
    find_package(X11 QUIET)
    find_program(GLUTWIN_XVFB Xvfb)
    find_program(GLUTWIN_XDOTOOL xdotool)
    find_program(GLUTWIN_IMAGEMAGICK_IMPORT import)
    find_program(GLUTWIN_PKG_CONFIG pkg-config)
    find_library(GLUTWIN_LIBFAKETIME NAMES libfaketime.so.1 PATH_SUFFIXES faketime)
    glutwin_require_packages(GLUTWIN_BUILD_TESTS tests
        GTest_FOUND libgtest-dev
        X11_FOUND libx11-dev
        X11_Xtst_FOUND libxtst-dev
        X11_Xdamage_FOUND libxdamage-dev
        GLUTWIN_XVFB xvfb
        GLUTWIN_XDOTOOL xdotool
        GLUTWIN_IMAGEMAGICK_IMPORT imagemagick
        GLUTWIN_PKG_CONFIG pkg-config
        GLUTWIN_LIBFAKETIME faketime)
endif()

# The benchmarks measure the programs and are left out without them.
if(GLUTWIN_BUILD_BENCH AND GLUTWIN_BUILD_APPS)
    find_package(benchmark CONFIG QUIET)
    find_package(X11 QUIET)
    find_path(GLUTWIN_CALLGRIND_INCLUDE_DIR valgrind/callgrind.h)
    find_program(GLUTWIN_VALGRIND valgrind)
    find_program(GLUTWIN_XVFB Xvfb)
    glutwin_require_packages(GLUTWIN_BUILD_BENCH benchmarks
        benchmark_FOUND libbenchmark-dev
        X11_FOUND libx11-dev
        GLUTWIN_CALLGRIND_INCLUDE_DIR valgrind
        GLUTWIN_VALGRIND valgrind
        GLUTWIN_XVFB xvfb)
    # The comparison with Coin's Qt viewer library (Debian libsoqt520-dev,
    # which only it needs) is built when that library is there, and then
    # drives both viewers through XTEST.
    find_package(SoQt CONFIG QUIET)
    if(SoQt_FOUND)
        glutwin_require_packages(GLUTWIN_BUILD_BENCH benchmarks
            X11_Xtst_FOUND libxtst-dev)
    endif()
endif()
