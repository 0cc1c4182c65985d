// Makes packages and the setup program for the build.

#include "foundation/build_info.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/paths.h"
#include "foundation/platform/system.h"
#include "installation/bundle.h"
#include "installation/package.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

using namespace zvr;
using Arguments = std::span<const std::string>;

constexpr const char* usage = R"(Usage: packer package OUTPUT FOLDER game|launcher VERSION [OPTION VALUE]...
       packer bundle OUTPUT PROGRAM PACKAGE...
Options: --revision --min-launcher --profile-schema --lan-rules --lan-protocol
)";
// Differs from EXIT_FAILURE, so a build script can tell a wrong command line from a package that
// could not be made.
constexpr int exit_code_after_usage = 2;

std::filesystem::path path_from(const std::string& argument) {
    return platform::absolute_path(platform::from_utf8(argument));
}

// The whole text must be the number: 12x stops at the x and is refused, as are an empty text and a
// value too large for the type of the field.
template <class Number> void read_number(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end) throw std::runtime_error("not a number: " + text);
}

// An option given twice keeps its last value. Unknown names throw, so a misspelt option cannot go
// unnoticed into a package.
void apply_option(launcher::VersionManifest& manifest, const std::string& option, const std::string& value) {
    if (option == "--revision")
        manifest.revision = value;
    else if (option == "--min-launcher")
        manifest.min_launcher = value;
    else if (option == "--profile-schema")
        read_number(value, manifest.profile_schema);
    else if (option == "--lan-rules")
        read_number(value, manifest.lan_rules);
    else if (option == "--lan-protocol")
        read_number(value, manifest.lan_protocol);
    else
        throw std::runtime_error("unknown option " + option);
}

// The description is the component, the version, and then options in pairs.
void make_package(const std::string& output, const std::string& folder, Arguments description) {
    const auto component = launcher::parse_component(description[0]);
    if (!component) throw std::runtime_error("unknown component " + description[0]);

    launcher::VersionManifest manifest;
    manifest.component = *component;
    manifest.version = description[1];
    manifest.target = app::build_target();
    // Set before the options are read, so that --revision can still replace it. A game gets no
    // revision here, only from that option.
    if (manifest.component == launcher::Component::launcher) manifest.revision = app::build_commit();
    // Reading i + 1 stays in range because run() lets only an odd number of arguments through.
    // With 7 arguments the description has 4 entries, and the one pair is at 2 and 3.
    for (std::size_t i = 2; i < description.size(); i += 2)
        apply_option(manifest, description[i], description[i + 1]);
    launcher::write_package_archive(path_from(folder), manifest, path_from(output));
}

void make_bundle(const std::string& output, const std::string& program, Arguments package_names) {
    std::vector<std::filesystem::path> packages;
    for (const std::string& name : package_names)
        packages.push_back(path_from(name));
    launcher::write_bundle(path_from(program), packages, path_from(output));
}

int run(Arguments arguments) {
    const std::size_t count = arguments.size();
    // Five arguments are the least, and each option adds two. An option without its value makes
    // the number even and leads to the usage text.
    if (count >= 5 && count % 2 == 1 && arguments[0] == "package") {
        make_package(arguments[1], arguments[2], arguments.subspan(3));
    } else if (count >= 4 && arguments[0] == "bundle") {
        // At least one package is required, which makes four arguments.
        make_bundle(arguments[1], arguments[2], arguments.subspan(3));
    } else {
        std::fputs(usage, stderr);
        return exit_code_after_usage;
    }
    return EXIT_SUCCESS;
}

} // namespace

int main() {
    try {
        return run(platform::command_line_arguments());
    } catch (const launcher::LauncherError& error) {
        // Stays ahead of the general handler, which could print only what() and would lose the
        // detail.
        std::fprintf(stderr, "packer: %s (%s)\n", error.what(), error.detail.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "packer: %s\n", error.what());
    }
    return EXIT_FAILURE;
}
