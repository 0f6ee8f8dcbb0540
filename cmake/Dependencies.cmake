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
