# Run at every build: writes the source revision into `output`, and leaves the file alone while it is right.
# A new commit thus compiles this one small file and nothing else.

# Asking only where the project's own top is a checkout keeps out the revision of an enclosing one.
if(EXISTS "${source}/.git")
    execute_process(COMMAND git -C "${source}" rev-parse --verify --quiet HEAD OUTPUT_VARIABLE head ERROR_QUIET)
endif()
set(revision 000000000000)
if(head)
    string(SUBSTRING "${head}" 0 12 revision)
endif()
configure_file("${source}/foundation/revision.cpp.in" "${output}" @ONLY)
