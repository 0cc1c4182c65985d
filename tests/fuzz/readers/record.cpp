/*
 * Reads arbitrary bytes as a record. A refusal ends the run, while an accepted record must hold
 * valid versions and targets and give the same text when saved again.
 */
#include "installation/record.h"

#include "foundation/json.h"
#include "foundation/version.h"
#include "installation/file_names.h"
#include "tests/fuzz/harness.h"

#include <stdexcept>

void zvr::fuzz::try_input(ByteView input) {
    using namespace launcher;
    InstallationRecord record;
    try {
        record = record_from_json(text_of(input));
    } catch (const std::runtime_error&) {
        return;
    } catch (const nlohmann::json::exception&) {
        return;
    }
    for (const InstalledVersion& entry : record.versions)
        require(parse_version(entry.version) && is_safe_target(entry.target));

    // A record that was read can always be saved again.
    const std::string written = record_to_json(record);
    // This second reading is outside the try block, so a refusal of the record's own text is not
    // passed over.
    require(record_to_json(record_from_json(written)) == written);
}
