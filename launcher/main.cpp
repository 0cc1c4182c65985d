/*
 * Hands the arguments, standard streams and error display to `run` and returns its exit code.
 */
#include "foundation/platform/system.h"
#include "launcher/run.h"
#include "launcher/window.h"

#include <iostream>

int main() {
    return zvr::launcher::run(zvr::platform::command_line_arguments(),
                              {.out = std::cout, .err = std::cerr, .show_error = zvr::launcher::show_error});
}
