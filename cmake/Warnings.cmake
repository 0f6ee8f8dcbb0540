# The warnings that every target of the project is built with, each target
# linking glutwin_warnings. The installed package leaves it out: whoever
# builds against glutwin chooses their own warnings.

add_library(glutwin_warnings INTERFACE)
target_compile_options(glutwin_warnings INTERFACE -Wall -Wextra)

# glutwin_check_warnings(DIRECTORY) stops configuring when a target made in
# the directory or below it does not link glutwin_warnings, so that a new
# target cannot leave the warnings out unnoticed.
function(glutwin_check_warnings directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            get_target_property(libraries ${target} LINK_LIBRARIES)
            if(NOT libraries MATCHES "glutwin_warnings")
                message(FATAL_ERROR "The target ${target} (in ${directory}) does not link glutwin_warnings, "
                    "the project's warning flags: add target_link_libraries(${target} PRIVATE glutwin_warnings)")
            endif()
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        glutwin_check_warnings(${subdirectory})
    endforeach()
endfunction()
