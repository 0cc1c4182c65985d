# What a builder may set, with -D or in a preset.

set(ZVR_RELEASE_NUMBER "0.3.0" CACHE STRING "The launcher's release number")
set(ZVR_UPDATE_ADDRESS "" CACHE STRING "The update service's base address, such as https://example.com/updates/")
set(ZVR_UPDATE_ROOT "" CACHE FILEPATH "The signed root document that trust in the update service starts from")
option(ZVR_TEST_BUILD "Accept fixture keys and plain HTTP to 127.0.0.1; never for players" OFF)
option(ZVR_BUILD_TESTS "Build the tests and the benchmarks" OFF)

if(NOT ZVR_RELEASE_NUMBER MATCHES "^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)(-[0-9A-Za-z.-]+)?$")
    message(FATAL_ERROR "ZVR_RELEASE_NUMBER must look like 1.2.3 or 1.2.3-rc.1, not \"${ZVR_RELEASE_NUMBER}\".")
endif()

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
