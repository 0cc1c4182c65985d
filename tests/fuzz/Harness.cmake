# This build's compiler makes Windows programs, so the host's clang is called by hand.

set(host_clang clang++-19 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
# The library's own assertions see an index that leaves a span but stays inside its allocation.
set(host_options -O2 -g1 -ffunction-sections -D_GLIBCXX_ASSERTIONS
    -I "${PROJECT_SOURCE_DIR}" -isystem "${ZVR_THIRD_PARTY_DIR}/include")

set(made_seeds "${CMAKE_CURRENT_BINARY_DIR}/seeds")
file(GLOB sample_generator "${PROJECT_SOURCE_DIR}/tools/sample_disc/*.py")
add_custom_command(OUTPUT "${made_seeds}/complete"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${made_seeds}"
    COMMAND "${CMAKE_COMMAND}" -E env "PYTHONPATH=${PROJECT_SOURCE_DIR}/tools/sample_disc"
        python3 -B "${CMAKE_CURRENT_SOURCE_DIR}/make_seeds.py" "${made_seeds}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${made_seeds}/complete"
    DEPENDS make_seeds.py ${sample_generator}
    COMMENT "Making the fuzzers' seeds" VERBATIM)
add_custom_target(fuzzers ALL DEPENDS "${made_seeds}/complete")

# Compiles `source`, C or C++, absolute or from the project's top, once however many readers need it.
function(zvr_host_object out source)
    string(MAKE_C_IDENTIFIER "${source}" name)
    set(object "${CMAKE_CURRENT_BINARY_DIR}/${name}.o")
    set(${out} "${object}" PARENT_SCOPE)
    get_source_file_property(has_rule "${object}" GENERATED)
    if(has_rule)
        return()
    endif()

    set(language -std=c++23)
    if(source MATCHES "\\.c$")
        set(language -x c)
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE file)
    add_custom_command(OUTPUT "${object}"
        COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${host_clang} ${host_options} ${language}
            -MD -MF "${object}.d" -c "${file}" -o "${object}"
        DEPENDS "${file}" DEPFILE "${object}.d"
        COMMENT "Building ${source} for fuzzing" VERBATIM)
endfunction()

# zvr_fuzz(<reader> <inputs to try> <source>...) makes the test fuzz.<reader>.
function(zvr_fuzz reader runs)
    foreach(source tests/fuzz/harness.cpp tests/fuzz/readers/${reader}.cpp ${ARGN})
        zvr_host_object(object "${source}")
        list(APPEND objects "${object}")
    endforeach()

    # What a reader never reaches drops out, and with it every call into the Windows platform layer.
    set(program "${CMAKE_CURRENT_BINARY_DIR}/${reader}")
    add_custom_command(OUTPUT "${program}"
        COMMAND ${host_clang} -fuse-ld=lld -Wl,--gc-sections ${objects} -o "${program}"
        DEPENDS ${objects}
        COMMENT "Linking the fuzzer ${reader}" VERBATIM)
    target_sources(fuzzers PRIVATE "${program}")

    add_test(NAME fuzz.${reader} COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/run" "${program}" ${runs}
        "${CMAKE_CURRENT_SOURCE_DIR}/seeds/${reader}" "${made_seeds}/${reader}")
    set_tests_properties(fuzz.${reader} PROPERTIES LABELS fuzz)
endfunction()
