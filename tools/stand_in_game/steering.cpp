#include "tools/stand_in_game/steering.h"

#include "foundation/json.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/text.h"

#include <cstdlib>
#include <fstream>

namespace zvr::stand_in {

// This form has no defaults, so reading a start that lacks a member throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Start, component, version, arguments, working_folder)

// The JSON library knows no std::optional, so `failure` and `exit_code` are written and read by hand.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Steering, headless, starting, picture, ready_detail,
                                                build_info, build_info_exit_code, build_info_hangs,
                                                control_folder)

std::string steering_text(const Steering& steering) {
    nlohmann::json document = steering;
    // An empty optional leaves its key out, and parse_steering takes a missing key for an empty
    // optional.
    if (steering.failure) document["failure"] = *steering.failure;
    if (steering.exit_code) document["exit_code"] = *steering.exit_code;
    return document.dump();
}

Steering parse_steering(std::string_view text) {
    const nlohmann::json document = launcher::parse_json(text);
    auto steering = document.get<Steering>();
    if (document.contains("failure")) steering.failure = document["failure"].get<std::string>();
    if (document.contains("exit_code")) steering.exit_code = document["exit_code"].get<int>();
    return steering;
}

void record_start(const std::filesystem::path& control_folder, const Start& start) {
    std::ofstream(control_folder / starts_file_name, std::ios::app | std::ios::binary)
        << nlohmann::json(start).dump() + "\n";
}

std::vector<Start> recorded_starts(const std::filesystem::path& control_folder) {
    const std::string text = platform::read_file(control_folder / starts_file_name, MiB).value_or("");
    // A missing file gives an empty text and so no starts; the pop below needs split to return at
    // least one piece.
    auto lines = split(text, '\n');
    // What follows the last line feed is empty, or still being written.
    lines.pop_back();

    std::vector<Start> starts;
    starts.reserve(lines.size());
    for (const std::string_view line : lines)
        starts.push_back(launcher::parse_json(line).get<Start>());
    return starts;
}

void request_quit(const std::filesystem::path& control_folder, int exit_code) {
    platform::write_file_atomic(control_folder / quit_file_name, std::to_string(exit_code));
}

std::optional<int> take_quit_request(const std::filesystem::path& control_folder) {
    const auto request = control_folder / quit_file_name;
    const auto text = platform::read_file(request, KiB);
    // A request that cannot be removed counts as not there, since it would otherwise be taken
    // again on the next call.
    if (!text || !platform::remove_quietly(request)) return std::nullopt;
    // Text that does not begin with a number gives 0.
    return std::atoi(text->c_str());
}

} // namespace zvr::stand_in
