# The test programs' CMake helpers. They run each test program through the
# display scripts that tests/CMakeLists.txt names (GLUTWIN_TEST_DISPLAY_SCRIPTS
# and GLUTWIN_TEST_DISPLAY_STATE) and need the fixture glutwin_display that it
# sets up; the end-to-end form links the support library glutwin_e2e_support.

# glutwin_add_test(NAME SOURCES... [LIBRARIES libs...]) builds one GoogleTest
# program and registers each of its tests with CTest.
function(glutwin_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE glutwin::glutwin GTest::gtest GTest::gtest_main ${ARG_LIBRARIES})
    target_link_libraries(${name} PRIVATE glutwin_warnings)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "bash;${GLUTWIN_TEST_DISPLAY_SCRIPTS}/with_display.sh;${GLUTWIN_TEST_DISPLAY_STATE}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
        PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED glutwin_display ${ARG_PROPERTIES})
endfunction()

# glutwin_add_e2e_test(NAME SOURCES... PROGRAMS targets... [LIBRARIES...] [PROPERTIES...])
# is glutwin_add_test with the support library, and for each program a build
# dependency and the definition <TARGET>_PROGRAM="path" (e.g. CLOCK_PROGRAM).
# A test whose programs are not all defined is left out, with a note.
function(glutwin_add_e2e_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PROGRAMS;LIBRARIES;PROPERTIES" ${ARGN})
    foreach(program IN LISTS ARG_PROGRAMS)
        if(NOT TARGET ${program})
            message(STATUS "${name} left out: the program ${program} is not built")
            return()
        endif()
    endforeach()
    glutwin_add_test(${name} SOURCES ${ARG_SOURCES}
        LIBRARIES glutwin_e2e_support ${ARG_LIBRARIES}
        PROPERTIES ${ARG_PROPERTIES})
    target_compile_definitions(${name} PRIVATE GLUTWIN_DATA_DIR="${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/glutwin")
    foreach(program IN LISTS ARG_PROGRAMS)
        string(TOUPPER ${program} macro)
        target_compile_definitions(${name} PRIVATE ${macro}_PROGRAM="$<TARGET_FILE:${program}>")
        add_dependencies(${name} ${program})
    endforeach()
endfunction()
