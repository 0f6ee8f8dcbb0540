# GLUTWIN_SANITIZE builds everything (library, programs, tests) with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, and makes
# CTest run the tests with options under which any report fails the test.

option(GLUTWIN_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

set(GLUTWIN_SANITIZER_FLAGS -fsanitize=address,undefined)

if(GLUTWIN_SANITIZE)
    # Directory-wide, before any target is made, so that nothing is left out.
    add_compile_options(${GLUTWIN_SANITIZER_FLAGS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(${GLUTWIN_SANITIZER_FLAGS})

    set(GLUTWIN_SANITIZER_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/sanitizer)
    configure_file(${PROJECT_SOURCE_DIR}/tests/sanitizer/SanitizerEnvironment.cmake.in
        ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake @ONLY)
endif()

# The sanitized library carries its leak check before teardown
# (LeakCheckBeforeTeardown.cpp, beside this file) as part of its own code.
# That code defines __wrap_glutInit and __wrap_glutCreateWindow and calls
# the __real_ functions, names that only the linker options --wrap=glutInit
# and --wrap=glutCreateWindow resolve, and it must be given where
# the library's call of glutInit is linked: in the program that links the
# static library, in the shared library itself. So the option is part of the
# library's link interface, and the installed package hands it to every
# program that links the sanitized library, with the sanitizer runtimes that
# the library needs (in the build tree the directory-wide options bring
# those); and it is the shared library's own link option.
function(glutwin_sanitizer_link_interface target)
    if(GLUTWIN_SANITIZE)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/LeakCheckBeforeTeardown.cpp)
        target_link_options(${target} PUBLIC -Wl,--wrap=glutInit -Wl,--wrap=glutCreateWindow
            $<INSTALL_INTERFACE:${GLUTWIN_SANITIZER_FLAGS}>)
    endif()
endfunction()

# CTest reads this file before it runs any test of the build, and what it puts
# into its own environment every test inherits, and so do the programs and
# death-test children that the tests start.
function(glutwin_sanitizer_test_environment)
    if(GLUTWIN_SANITIZE)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
            TEST_INCLUDE_FILES ${PROJECT_BINARY_DIR}/SanitizerEnvironment.cmake)
    endif()
endfunction()
