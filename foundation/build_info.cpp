/*
 * Joins version and commit once, in a static string that outlives every returned view.
 */
#include "foundation/build_info.h"

#include <string>

namespace zvr::app {

std::string_view build_id() {
    static const std::string id = std::string(build_version()).append("+").append(build_commit());
    return id;
}

} // namespace zvr::app
