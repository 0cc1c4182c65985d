# Fetches source archives into ZVR_CACHE_DIR. A builder can steer it through the environment:
#   ZVR_SOURCE_<NAME>    a folder of unpacked sources to take in place of a pin (ZVR_SOURCE_SDL, ...)
#   ZVR_DEBIAN_MIRROR    a Debian mirror other than the one this machine's apt uses
#   npm_config_registry  npm's own setting

set(zvr_download_attempts 3)

function(zvr_fail_download name reason)
    string(TOUPPER "${name}" upper)
    message(FATAL_ERROR "Could not download ${name}. Check the network and build again, or name a mirror in "
        "ZVR_DEBIAN_MIRROR or npm_config_registry, or a folder with its sources in ZVR_SOURCE_${upper}.\n${reason}")
endfunction()

# Runs the command in ARGN inside `folder` until it succeeds.
function(zvr_download_step name folder)
    foreach(attempt RANGE 1 ${zvr_download_attempts})
        if(attempt GREATER 1)
            message(STATUS "That failed; trying again")
            execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep ${attempt})
        endif()
        execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}"
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(result EQUAL 0)
            return()
        endif()
    endforeach()
    zvr_fail_download(${name} "${output}")
endfunction()

function(zvr_debian_mirror name out)
    set(mirrors "$ENV{ZVR_DEBIAN_MIRROR}")
    if(NOT mirrors)
        execute_process(
            COMMAND apt-get indextargets --format "$(REPO_URI)" "Codename: bookworm" "Identifier: Packages"
            OUTPUT_VARIABLE mirrors)
    endif()
    string(REGEX MATCH "[^\n]+" mirror "${mirrors}")
    if(NOT mirror)
        zvr_fail_download(${name} "apt knows no Debian mirror; \"apt-get update\" may mend that.")
    endif()
    set(${out} "${mirror}" PARENT_SCOPE)
endfunction()

# An apt configuration with lists of its own, so that the machine's apt never sees another suite.
function(zvr_private_apt name suite out)
    set(apt "${ZVR_CACHE_DIR}/apt/${suite}")
    zvr_debian_mirror(${name} mirror)
    file(MAKE_DIRECTORY "${apt}/parts" "${apt}/lists/partial" "${apt}/cache")
    file(WRITE "${apt}/sources.list"
        "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror} ${suite} main\n")
    file(WRITE "${apt}/apt.conf"
        "Dir::Etc::SourceList \"${apt}/sources.list\";\n"
        "Dir::Etc::SourceParts \"${apt}/parts\";\n"
        "Dir::State::Lists \"${apt}/lists\";\n"
        "Dir::Cache \"${apt}/cache\";\n"
        "#clear APT::Update::Post-Invoke;\n"
        "#clear APT::Update::Post-Invoke-Success;\n")
    zvr_download_step(${name} "${apt}" apt-get -c "${apt}/apt.conf" update --error-on=any)
    set(${out} "${apt}/apt.conf" PARENT_SCOPE)
endfunction()

# Moves the one archive that matches `pattern` out of the folder `incoming`.
function(zvr_keep_download name incoming pattern destination)
    file(GLOB found "${incoming}/${pattern}")
    list(FILTER found EXCLUDE REGEX "\\.asc$")
    if(NOT found)
        zvr_fail_download(${name} "The download held no source archive.")
    endif()
    file(RENAME "${found}" "${destination}")
endfunction()

function(zvr_download_debian name package version suite incoming pinned substitute)
    zvr_private_apt(${name} ${suite} conf)
    execute_process(COMMAND apt-cache -c "${conf}" showsrc --only-source ${package} OUTPUT_VARIABLE offers)
    string(FIND "${offers}" "\nVersion: ${version}\n" position)
    set(wanted "${package}=${version}")
    set(destination "${pinned}")
    if(position EQUAL -1)
        set(wanted "${package}")
        set(destination "${substitute}")
    endif()
    zvr_download_step(${name} "${incoming}"
        apt-get -c "${conf}" source --download-only --tar-only --only-source ${wanted})
    zvr_keep_download(${name} "${incoming}" "*.orig.tar.*" "${destination}")
endfunction()

function(zvr_unpack archive folder)
    file(REMOVE_RECURSE "${folder}.new")
    file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${folder}.new")
    file(GLOB top LIST_DIRECTORIES true "${folder}.new/*")
    file(RENAME "${top}" "${folder}")
    file(REMOVE_RECURSE "${folder}.new")
endfunction()

# zvr_fetch(<name> {DEBIAN <source package> SUITE <suite> | NPM <package>} VERSION <version> SHA256 <digest>)
# Sets <name>_source to the unpacked sources and adds <name> to zvr_fetched.
function(zvr_fetch name)
    cmake_parse_arguments(PARSE_ARGV 1 pin "" "DEBIAN;NPM;VERSION;SUITE;SHA256" "")
    set(zvr_fetched ${zvr_fetched} ${name} PARENT_SCOPE)
    string(TOUPPER "${name}" upper)
    if(DEFINED ENV{ZVR_SOURCE_${upper}})
        message(STATUS "Taking ${name} from $ENV{ZVR_SOURCE_${upper}}")
        set(${name}_source "$ENV{ZVR_SOURCE_${upper}}" PARENT_SCOPE)
        return()
    endif()

    set(archive "${ZVR_CACHE_DIR}/downloads/${name}-${pin_VERSION}.archive")
    set(substitute "${ZVR_CACHE_DIR}/downloads/${name}-${pin_VERSION}.substitute")
    if(NOT EXISTS "${archive}" AND NOT EXISTS "${substitute}")
        message(STATUS "Downloading ${name} ${pin_VERSION}")
        set(incoming "${ZVR_CACHE_DIR}/downloads/incoming")
        file(REMOVE_RECURSE "${incoming}")
        file(MAKE_DIRECTORY "${incoming}")
        if(pin_NPM)
            zvr_download_step(${name} "${incoming}" npm pack --ignore-scripts "${pin_NPM}@${pin_VERSION}")
            zvr_keep_download(${name} "${incoming}" "*.tgz" "${archive}")
        else()
            zvr_download_debian(${name} ${pin_DEBIAN} ${pin_VERSION} ${pin_SUITE}
                "${incoming}" "${archive}" "${substitute}")
        endif()
    endif()

    if(EXISTS "${archive}")
        file(SHA256 "${archive}" digest)
        if(NOT digest STREQUAL pin_SHA256)
            message(FATAL_ERROR "Wrong SHA-256: ${archive}\n"
                "It is ${digest} and should be ${pin_SHA256}. Delete the file to download it again.")
        endif()
    else()
        set(archive "${substitute}")
        file(SHA256 "${archive}" digest)
        message(WARNING "NOT THE PINNED VERSION: Debian ${pin_SUITE} no longer offers ${pin_DEBIAN} "
            "${pin_VERSION}. Building the suite's current one, whose signature apt has checked "
            "(SHA-256 ${digest}). Update cmake/third_party/Pins.cmake.")
    endif()

    string(SUBSTRING "${digest}" 0 12 short_digest)
    set(folder "${ZVR_CACHE_DIR}/sources/${name}-${short_digest}")
    if(NOT EXISTS "${folder}")
        zvr_unpack("${archive}" "${folder}")
    endif()
    set(${name}_source "${folder}" PARENT_SCOPE)
endfunction()
