# The licence is installed as share/doc/glutwin/copyright, the name and the
# machine-readable form that Debian gives every package's licence, so that a
# plain install and the Debian package carry the same file. It is made from
# LICENSE at configure time: the licence's text indented by one space, and an
# empty line as " .".

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
# The heading and the copyright line become fields of their own.
if(NOT licence MATCHES "^([^\n]+)\n\nCopyright \\(c\\) ([0-9]+), ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE does not begin with its heading and a line \"Copyright (c) YEAR, HOLDER\"")
endif()
set(licence_copyright "${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
string(STRIP "${CMAKE_MATCH_4}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${licence_copyright}\n"
    "License: BSD-3-clause\n"
    "${licence_text}\n")
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
