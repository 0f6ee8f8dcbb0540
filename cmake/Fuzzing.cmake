# GLUTWIN_FUZZ (an option of the top-level CMakeLists.txt) makes a tree of its
# own for the scene viewer's fuzz target (tests/fuzz/), built with clang++ and
# libFuzzer: everything it compiles is instrumented for libFuzzer's coverage
# and built with AddressSanitizer and UndefinedBehaviorSanitizer. Only the
# fuzz target, the program that writes its seeds and the code they link are
# built; no tests, no benchmarks. scripts/fuzz configures and runs it.

if(GLUTWIN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GLUTWIN_FUZZ needs clang++, whose libFuzzer it links (Debian packages clang and "
            "libclang-rt-dev): configure a tree of its own with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(GLUTWIN_SANITIZE OR GLUTWIN_BUILD_TESTS OR GLUTWIN_BUILD_BENCH OR NOT GLUTWIN_BUILD_APPS)
        message(FATAL_ERROR "GLUTWIN_FUZZ makes a tree of its own, with sanitizers of its own and the viewer's "
            "parts: leave GLUTWIN_SANITIZE, GLUTWIN_BUILD_TESTS and GLUTWIN_BUILD_BENCH off and GLUTWIN_BUILD_APPS on")
    endif()
    # Directory-wide, before any target is made: the viewer's parts and the
    # library report their coverage to the fuzzer too. Only the fuzz target
    # links libFuzzer itself (-fsanitize=fuzzer), which brings its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
