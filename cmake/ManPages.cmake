# Every program's manual page is its --help, made by help2man at build time
# under the name the program is installed as. Each program prints its usage
# under the name it was started under, so help2man runs it through a link of
# the installed name.

find_program(GLUTWIN_HELP2MAN help2man)
if(NOT GLUTWIN_HELP2MAN)
    message(FATAL_ERROR "help2man not found (it makes the programs' manual pages): install the Debian package help2man")
endif()

set(GLUTWIN_MAN_DIR ${PROJECT_BINARY_DIR}/man)

# glutwin_add_man_page(TARGET INSTALLED_NAME SUMMARY) makes and installs
# INSTALLED_NAME.1.gz, whose NAME line says SUMMARY. The programs have no
# --version, so the project's version is given to help2man instead. The page
# is compressed, as Debian wants it, without a time stamp, so that the same
# sources make the same file.
function(glutwin_add_man_page target installed_name summary)
    set(link ${GLUTWIN_MAN_DIR}/programs/${installed_name})
    set(page ${GLUTWIN_MAN_DIR}/man1/${installed_name}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GLUTWIN_MAN_DIR}/programs ${GLUTWIN_MAN_DIR}/man1
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${target}> ${link}
        COMMAND ${GLUTWIN_HELP2MAN} --no-info --no-discard-stderr --section=1
            --version-string=${PROJECT_VERSION} --name=${summary} --output=${page} ${link}
        COMMAND gzip -9nf ${page}
        DEPENDS ${target}
        COMMENT "Making the manual page ${installed_name}.1"
        VERBATIM)
    add_custom_target(${target}_man_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
