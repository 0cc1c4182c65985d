# Runs the builder's settings alone, with each way of giving the two digests.

# What else a build for players must be given.
set(game "${CMAKE_CURRENT_BINARY_DIR}/game")
file(WRITE "${game}/zorvane-racing.exe" "")
set(other_settings "-DZVR_GAME_FOLDER=${game}" -DZVR_GAME_VERSION=1.0.0)

# expect(<the setting that is refused, or "none"> <-D option>...)
function(expect expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" ${other_settings} ${ARGN} -P "${settings}" ERROR_VARIABLE refused)
    string(REGEX REPLACE ".*(ZVR_[A-Z]+_SHA256) must be.*" "\\1" refused "${refused}")
    if(refused STREQUAL "")
        set(refused none)
    endif()
    if(NOT refused STREQUAL expected)
        message(SEND_ERROR "With \"${ARGN}\": expected ${expected} to be refused, got: ${refused}")
    endif()
endfunction()

string(REPEAT 0123456789abcdef 4 digest)
string(TOUPPER ${digest} in_capitals)
expect(none -DZVR_DATA_SHA256=${digest} -DZVR_PROGRAM_SHA256=${digest})
expect(none -DZVR_TEST_BUILD=ON)
expect(ZVR_DATA_SHA256)
expect(ZVR_PROGRAM_SHA256 -DZVR_DATA_SHA256=${digest})
expect(ZVR_PROGRAM_SHA256 -DZVR_DATA_SHA256=${digest} -DZVR_TEST_BUILD=ON)
expect(ZVR_PROGRAM_SHA256 -DZVR_DATA_SHA256=${digest} -DZVR_PROGRAM_SHA256=${digest}0)
expect(ZVR_DATA_SHA256 -DZVR_DATA_SHA256=${in_capitals} -DZVR_PROGRAM_SHA256=${digest})
