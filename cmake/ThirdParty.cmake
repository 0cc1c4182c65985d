# Fetches and builds the libraries while configuring, and offers them as third_party::<name>.
# Downloads and results are kept in a cache that the presets share; the environment's ZVR_CACHE_DIR moves it.

set(ZVR_CACHE_DIR "${PROJECT_SOURCE_DIR}/build/cache")
if(DEFINED ENV{ZVR_CACHE_DIR})
    set(ZVR_CACHE_DIR "$ENV{ZVR_CACHE_DIR}")
endif()

function(zvr_build_third_party out)
    set(recipe "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/third_party")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${recipe}/CMakeLists.txt")
    file(LOCK "${ZVR_CACHE_DIR}" DIRECTORY GUARD FUNCTION)
    include("${recipe}/Fetch.cmake")
    include("${recipe}/Pins.cmake")
    # The fuzzers build it once more, for the host.
    set(ZVR_MINIZ_SOURCE "${miniz_source}/miniz.c" PARENT_SCOPE)
    foreach(name IN LISTS zvr_fetched)
        list(APPEND sources "-D${name}_source=${${name}_source}")
    endforeach()

    file(READ "${recipe}/CMakeLists.txt" recipe_text)
    string(SHA256 key "${recipe_text} ${sources} ${CMAKE_CXX_COMPILER_VERSION}")
    string(SUBSTRING "${key}" 0 12 key)
    set(stage "${ZVR_CACHE_DIR}/libraries-${key}")
    set(${out} "${stage}" PARENT_SCOPE)
    if(EXISTS "${stage}/complete")
        return()
    endif()

    message(STATUS "Building the libraries; this takes a few minutes, once")
    file(REMOVE_RECURSE "${stage}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${recipe}" -B "${stage}/build" -G Ninja --toolchain "${CMAKE_TOOLCHAIN_FILE}"
            "-Dstage=${stage}" ${sources}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${stage}/build"
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${log}\nThe libraries did not build.")
    endif()
    file(REMOVE_RECURSE "${stage}/build")
    file(TOUCH "${stage}/complete")
endfunction()

zvr_build_third_party(ZVR_THIRD_PARTY_DIR)
set(ZVR_FONT_DIR "${ZVR_THIRD_PARTY_DIR}/fonts")
set(ZVR_LICENSE_DIR "${ZVR_THIRD_PARTY_DIR}/licenses")

function(zvr_import name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARCHIVES;LINKS;DEFINES")
    list(TRANSFORM arg_ARCHIVES REPLACE ".+" "${ZVR_THIRD_PARTY_DIR}/lib/lib\\0.a")
    add_library(third_party::${name} INTERFACE IMPORTED)
    target_include_directories(third_party::${name} INTERFACE "${ZVR_THIRD_PARTY_DIR}/include")
    target_link_libraries(third_party::${name} INTERFACE ${arg_ARCHIVES} ${arg_LINKS})
    target_compile_definitions(third_party::${name} INTERFACE ${arg_DEFINES})
endfunction()

zvr_import(json)
zvr_import(stb)
zvr_import(miniz ARCHIVES miniz DEFINES MINIZ_NO_ZLIB_COMPATIBLE_NAMES)
zvr_import(sodium ARCHIVES sodium LINKS advapi32 DEFINES SODIUM_STATIC)
zvr_import(curl ARCHIVES curl LINKS ws2_32 crypt32 secur32 bcrypt iphlpapi DEFINES CURL_STATICLIB)
zvr_import(sdl ARCHIVES SDL3 LINKS winmm imm32 ole32 oleaut32 version uuid setupapi dinput8)
zvr_import(imgui ARCHIVES imgui LINKS third_party::sdl)
zvr_import(gtest ARCHIVES gmock_main gmock gtest)
