# What a builder may set, with -D or in a preset.

set(ZVR_RELEASE_NUMBER "0.3.0" CACHE STRING "The launcher's release number")
set(ZVR_UPDATE_ADDRESS "" CACHE STRING "The update service's https address, ending in a slash")
set(ZVR_UPDATE_ROOT "" CACHE FILEPATH "The signed root document that trust in the update service starts from")
option(ZVR_TEST_BUILD "Accept fixture keys and plain HTTP to 127.0.0.1; never for players" OFF)
option(ZVR_BUILD_TESTS "Build the tests and the benchmarks" OFF)

# The game that the setup program carries. A test build that is given none carries the stand-in.
set(ZVR_GAME_FOLDER "" CACHE PATH "The folder with zorvane-racing.exe and all else that belongs to the game")
set(ZVR_GAME_VERSION "" CACHE STRING "The game's release number, as its --build-info gives it")
set(ZVR_GAME_OPTIONS "" CACHE STRING "A list of the packer's options for the game, such as --profile-schema;2")
if(ZVR_TEST_BUILD AND NOT ZVR_GAME_FOLDER)
    if(NOT ZVR_GAME_VERSION)
        set(ZVR_GAME_VERSION 1.0.0)
    endif()
elseif(NOT EXISTS "${ZVR_GAME_FOLDER}/zorvane-racing.exe")
    message(FATAL_ERROR "ZVR_GAME_FOLDER must name a folder with zorvane-racing.exe, not \"${ZVR_GAME_FOLDER}\".")
endif()

foreach(setting ZVR_RELEASE_NUMBER ZVR_GAME_VERSION)
    if(NOT "${${setting}}" MATCHES "^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)(-[0-9A-Za-z.-]+)?$")
        message(FATAL_ERROR "${setting} must look like 1.2.3 or 1.2.3-rc.1, not \"${${setting}}\".")
    endif()
endforeach()

# With neither value the launcher has no update service.
if(ZVR_UPDATE_ADDRESS OR ZVR_UPDATE_ROOT)
    if(NOT ZVR_UPDATE_ADDRESS OR NOT ZVR_UPDATE_ROOT)
        message(FATAL_ERROR "Set both ZVR_UPDATE_ADDRESS and ZVR_UPDATE_ROOT, or neither.")
    endif()
    set(update_origin "https://[][A-Za-z0-9.:-]+")
    if(ZVR_TEST_BUILD)
        string(APPEND update_origin "|http://127\\.0\\.0\\.1(:[0-9]+)?")
    endif()
    if(NOT ZVR_UPDATE_ADDRESS MATCHES "^(${update_origin})/([A-Za-z0-9._~%+@=-]+/)*$")
        message(FATAL_ERROR
            "ZVR_UPDATE_ADDRESS must be an https address that ends in \"/\", not \"${ZVR_UPDATE_ADDRESS}\".")
    endif()
    if(NOT EXISTS "${ZVR_UPDATE_ROOT}" OR IS_DIRECTORY "${ZVR_UPDATE_ROOT}")
        message(FATAL_ERROR "ZVR_UPDATE_ROOT must name a file, not \"${ZVR_UPDATE_ROOT}\".")
    endif()
endif()

# Which edition of the older game is accepted. A test build that is given neither digest accepts the sample
# disc (tools/sample_disc prints its digests); no other build ever falls back to it.
set(ZVR_DATA_SHA256 "" CACHE STRING "The SHA-256 of the supported quorbin.dat")
set(ZVR_PROGRAM_SHA256 "" CACHE STRING "The SHA-256 of the supported Brimholt.exe")
if(ZVR_TEST_BUILD AND "${ZVR_DATA_SHA256}${ZVR_PROGRAM_SHA256}" STREQUAL "")
    set(ZVR_DATA_SHA256 dfe03906693d0dde85ebf9c3b627e826a6d58f1f9d3cc177c595c167c960e3b5)
    set(ZVR_PROGRAM_SHA256 ea292666b41f948fd5b31c99acf8e24307d1cf0347422e10fff737175c76eed6)
endif()
string(REPEAT "[0-9a-f]" 64 digest_pattern)
foreach(setting ZVR_DATA_SHA256 ZVR_PROGRAM_SHA256)
    if(NOT "${${setting}}" MATCHES "^${digest_pattern}$")
        message(FATAL_ERROR "${setting} must be 64 lowercase hexadecimal characters, not \"${${setting}}\".")
    endif()
endforeach()
