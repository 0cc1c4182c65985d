# Packs the programs. dist/ gets what players are given; in a test build updates/ gets newer versions to offer
# them. The target `dist` builds no more than dist/ needs.

set(dist "${PROJECT_BINARY_DIR}/dist")
file(MAKE_DIRECTORY "${dist}")

# zvr_package(<archive> <component> <version> <target> [FILES ...] [OPTIONS <for the packer>...])
# Packs the program of `target` under the name that its component calls for. A launcher also gets the entry
# program, the icon and the licences.
function(zvr_package archive component version target)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "FILES;OPTIONS")
    get_filename_component(name "${archive}" NAME_WLE)
    get_filename_component(destination "${archive}" DIRECTORY)
    set(folder "${PROJECT_BINARY_DIR}/packing/${name}")
    set(program zorvane-racing.exe)
    set(files ${arg_FILES})
    if(component STREQUAL "launcher")
        set(program zorvane-racing-launcher.exe)
        list(APPEND files "$<TARGET_FILE:entry>" "${PROJECT_SOURCE_DIR}/resources/zorvane-racing.png")
        set(copy_licenses COMMAND "${CMAKE_COMMAND}" -E copy_directory "${ZVR_LICENSE_DIR}" "${folder}/licenses")
    endif()
    if(files)
        set(copy_files COMMAND "${CMAKE_COMMAND}" -E copy ${files} "${folder}")
    endif()

    add_custom_command(OUTPUT "${archive}"
        COMMAND "${CMAKE_COMMAND}" -E rm -rf "${folder}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}" "${destination}"
        COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:${target}>" "${folder}/${program}"
        ${copy_files}
        ${copy_licenses}
        COMMAND packer package "${archive}" "${folder}" ${component} ${version} ${arg_OPTIONS}
        DEPENDS packer ${target} ${files}
        COMMENT "Packing ${component} ${version}" VERBATIM)
endfunction()

set(launcher_package "${dist}/launcher-${ZVR_RELEASE_NUMBER}-windows-x86_64.zip")
zvr_package("${launcher_package}" launcher ${ZVR_RELEASE_NUMBER} launcher)

set(game_package "${dist}/game-${ZVR_GAME_VERSION}-windows-x86_64.zip")
if(ZVR_GAME_FOLDER)
    # The folder is not ours, and anything in it may have changed: an input that never exists packs it anew.
    add_custom_command(OUTPUT always COMMAND "${CMAKE_COMMAND}" -E true COMMENT "")
    set_source_files_properties(always PROPERTIES SYMBOLIC ON)
    add_custom_command(OUTPUT "${game_package}"
        COMMAND packer package "${game_package}" "${ZVR_GAME_FOLDER}" game ${ZVR_GAME_VERSION} ${ZVR_GAME_OPTIONS}
        DEPENDS packer always
        COMMENT "Packing game ${ZVR_GAME_VERSION}" VERBATIM)
else()
    zvr_package("${game_package}" game ${ZVR_GAME_VERSION} stand_in_game OPTIONS ${ZVR_GAME_OPTIONS})
endif()

set(dist_files "${dist}/ZorvaneRacingSetup.exe" "${dist}/ZorvaneRacing.exe" "${dist}/zorvane-racing-launcher.exe")
add_custom_command(OUTPUT ${dist_files}
    COMMAND check_settings
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:entry>" "$<TARGET_FILE:launcher>" "${dist}"
    COMMAND packer bundle "${dist}/ZorvaneRacingSetup.exe" "$<TARGET_FILE:entry>" "${game_package}" "${launcher_package}"
    DEPENDS check_settings packer entry launcher "${game_package}" "${launcher_package}"
    COMMENT "Making the setup program" VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_files})

if(NOT ZVR_TEST_BUILD)
    return()
endif()

function(zvr_next_minor_version out version)
    string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _ "${version}")
    math(EXPR minor "${CMAKE_MATCH_2} + 1")
    set(${out} "${CMAKE_MATCH_1}.${minor}.0" PARENT_SCOPE)
endfunction()

zvr_next_minor_version(newer_game "${ZVR_GAME_VERSION}")
zvr_next_minor_version(newer_launcher "${ZVR_RELEASE_NUMBER}")
zvr_next_minor_version(crashing_launcher "${newer_launcher}")

zvr_program(newer_launcher GUI NAME newer-launcher SOURCES launcher/main.cpp LINKS zvr_launcher)
zvr_program_identity(newer_launcher "Zorvane Racing launcher" ${newer_launcher})
zvr_release_number(newer_launcher ${newer_launcher})

set(crash_on_start "${PROJECT_BINARY_DIR}/packing/stand-in.json")
file(CONFIGURE OUTPUT "${crash_on_start}" CONTENT [[{"picture": false, "exit_code": 3}]])

set(updates "${PROJECT_BINARY_DIR}/updates")
zvr_package("${updates}/game.zip" game ${newer_game} stand_in_game OPTIONS ${ZVR_GAME_OPTIONS})
zvr_package("${updates}/launcher.zip" launcher ${newer_launcher} newer_launcher)
zvr_package("${updates}/crashing-launcher.zip" launcher ${crashing_launcher} stand_in_game FILES "${crash_on_start}")
add_custom_target(update_packages ALL
    DEPENDS "${updates}/game.zip" "${updates}/launcher.zip" "${updates}/crashing-launcher.zip")
