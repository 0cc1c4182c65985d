# What a builder may set, with -D or in a preset.

set(ZVR_RELEASE_NUMBER "0.3.0" CACHE STRING "The launcher's release number")
option(ZVR_BUILD_TESTS "Build the tests and the benchmarks" OFF)

if(NOT ZVR_RELEASE_NUMBER MATCHES "^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)(-[0-9A-Za-z.-]+)?$")
    message(FATAL_ERROR "ZVR_RELEASE_NUMBER must look like 1.2.3 or 1.2.3-rc.1, not \"${ZVR_RELEASE_NUMBER}\".")
endif()
