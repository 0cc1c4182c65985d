# Runs cmake/Settings.cmake with a builder's values, as configuring does.

set(root "-DZVR_UPDATE_ROOT=${CMAKE_CURRENT_LIST_DIR}/../support/fixture_root.json")

# What a build for players needs besides.
string(REPEAT 0 64 digest)
file(WRITE "${game_folder}/zorvane-racing.exe" "")
set(other_settings -DZVR_DATA_SHA256=${digest} -DZVR_PROGRAM_SHA256=${digest} -DZVR_GAME_VERSION=1.0.0
    "-DZVR_GAME_FOLDER=${game_folder}")

# An empty `refusal` means that the values must be accepted.
function(expect refusal)
    execute_process(COMMAND "${CMAKE_COMMAND}" ${other_settings} ${ARGN}
        -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/Settings.cmake"
        RESULT_VARIABLE failed ERROR_VARIABLE message)
    if((refusal AND NOT message MATCHES "${refusal}") OR (NOT refusal AND failed))
        message(SEND_ERROR "With ${ARGN}: expected \"${refusal}\", got \"${message}\".")
    endif()
endfunction()

expect("")
expect("" -DZVR_UPDATE_ADDRESS=https://example.com:8443/updates/ "${root}")
expect("" -DZVR_UPDATE_ADDRESS=http://127.0.0.1:80/ "${root}" -DZVR_TEST_BUILD=ON)
expect("Set both" -DZVR_UPDATE_ADDRESS=https://example.com/)
expect("Set both" "${root}")
expect("must name a file" -DZVR_UPDATE_ADDRESS=https://example.com/ "${root}.missing")
expect("must be an https address" -DZVR_UPDATE_ADDRESS=http://example.com/ "${root}" -DZVR_TEST_BUILD=ON)
foreach(address http://127.0.0.1/ https://example.com/updates https://user@example.com/)
    expect("must be an https address" -DZVR_UPDATE_ADDRESS=${address} "${root}")
endforeach()
