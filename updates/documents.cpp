/*
 * Reads time members and writes the JSON text of update documents; the error for a bad time
 * becomes an unverified error when thrown inside read_document.
 */
#include "updates/documents.h"

#include "foundation/utc_time.h"

#include <stdexcept>

namespace zvr::launcher {

std::int64_t read_time_field(const nlohmann::json& object, const char* key) {
    const auto time = parse_utc_time(field<std::string>(object, key));
    if (!time) throw std::runtime_error(std::string("field \"") + key + "\" is not a time");
    return *time;
}

std::string document_text(const nlohmann::json& document) {
    return document.dump(1);
}

} // namespace zvr::launcher
