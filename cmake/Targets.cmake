# The kinds of target that our own code comes in.

add_library(zvr_options INTERFACE)
target_include_directories(zvr_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_definitions(zvr_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
# Designated initialisers may leave members at their defaults.
target_compile_options(zvr_options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wconversion;-Werror;-Wno-missing-field-initializers>")
target_link_options(zvr_options INTERFACE -static -Wl,--gc-sections -Wl,--no-insert-timestamp)

# zvr_library(<name> SOURCES ... LINKS ...) makes zvr_<name>.
function(zvr_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    add_library(zvr_${name} STATIC ${arg_SOURCES})
    target_link_libraries(zvr_${name} PUBLIC zvr_options ${arg_LINKS})
endfunction()

add_library(zvr_manifest OBJECT "${PROJECT_SOURCE_DIR}/resources/manifest.rc")
target_include_directories(zvr_manifest PRIVATE "${PROJECT_SOURCE_DIR}/resources")
set_source_files_properties("${PROJECT_SOURCE_DIR}/resources/manifest.rc" PROPERTIES
    OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/program.manifest")

# zvr_program(<target> [GUI] [NAME <file name without .exe>] SOURCES ... LINKS ...)
function(zvr_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "GUI" "NAME" "SOURCES;LINKS")
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE zvr_options zvr_manifest ${arg_LINKS})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ${arg_GUI})
    if(arg_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_NAME})
    endif()
endfunction()

# Gives `target` its own copy of the one file that holds the release number. In a program it takes the
# place of the foundation's, which the linker then has no reason to fetch.
function(zvr_release_number target version)
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/${target}_release_number.cpp")
    configure_file("${PROJECT_SOURCE_DIR}/foundation/release_number.cpp.in" "${copy}" @ONLY)
    target_sources(${target} PRIVATE "${copy}")
endfunction()

# zvr_tests(<label> SOURCES ... LINKS ... NEEDS <targets to build first> DEFINES ...) makes <label>_tests.
function(zvr_tests label)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS;NEEDS;DEFINES")
    zvr_program(${label}_tests SOURCES ${arg_SOURCES} LINKS ${arg_LINKS} zvr_test_support third_party::gtest)
    target_compile_definitions(${label}_tests PRIVATE ${arg_DEFINES})
    # Tests wait for files and processes, and compile in half the time this way.
    target_compile_options(${label}_tests PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0;-Wa,-mbig-obj>")
    # In C++23 type_info::operator== is inline, yet GCC 12's static library for Windows defines it too.
    target_link_options(${label}_tests PRIVATE -Wl,--allow-multiple-definition)
    set_target_properties(${label}_tests PROPERTIES
        CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/lib/run_test")
    if(arg_NEEDS)
        add_dependencies(${label}_tests ${arg_NEEDS})
    endif()
    gtest_discover_tests(${label}_tests TEST_PREFIX "${label}." NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()
