/*
 * Downloads an archive in up to five attempts and gives it its final name only once size and
 * SHA-256 match. For each try download() makes a new Attempt, which learns from ResumeFiles how
 * much is already stored, requests the rest and appends what arrives to the partial file. The
 * partial and side files outlast a broken attempt, so the next one, or a later call, goes on from
 * them.
 */
#include "updates/download.h"

#include "foundation/json.h"
#include "foundation/launcher_error.h"
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/paths.h"
#include "installation/file_names.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace zvr::launcher {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int max_attempts = 5;
constexpr auto first_retry_wait = 500ms;
// The wait is slept in steps of this length, so a cancel need not sit out the seconds between two
// attempts.
constexpr auto cancel_poll_interval = 20ms;
constexpr std::uint64_t max_side_file_size = 4 * KiB;

/// The two files that carry a download from one attempt, or one run, to the next.
struct ResumeFiles {
    explicit ResumeFiles(const fs::path& destination)
        : partial(fs::path(destination) += ".part"), side(fs::path(destination) += ".part.json") {}

    /// The tag of the response that filled the partial file; empty unless it was for this very archive.
    std::string stored_tag(const std::string& sha256) const {
        // A side file that is unreadable, or was written for another archive, gives an empty tag,
        // which makes prepare_request start from nothing.
        try {
            const auto binding = parse_json(platform::read_file(side, max_side_file_size).value_or(""));
            return field<std::string>(binding, "sha256") == sha256 ? field<std::string>(binding, "etag") : "";
        } catch (const std::exception&) {
            return "";
        }
    }

    /// Without a tag there is no way to ask for the rest of the same bytes, so no side file is kept.
    void store_tag(const std::string& tag, const std::string& sha256) const {
        if (tag.empty() || !fits_into_json(tag))
            platform::remove_quietly(side);
        else
            platform::write_file_atomic(side, nlohmann::json{{"etag", tag}, {"sha256", sha256}}.dump());
    }

    std::uint64_t partial_size() const {
        // A link counts as empty, so prepare_request starts over instead of appending to whatever
        // it points at.
        return platform::is_link(partial) ? 0 : platform::size_of_file(partial).value_or(0);
    }

    void remove() const {
        platform::remove_quietly(partial);
        platform::remove_quietly(side);
    }

    fs::path partial;
    fs::path side;

private:
    /// HTTP allows bytes in a tag that are not UTF-8.
    static bool fits_into_json(const std::string& tag) {
        try {
            // dump throws type_error for text that is not UTF-8; otherwise it returns at least the
            // two quotes.
            return !nlohmann::json(tag).dump().empty();
        } catch (const nlohmann::json::type_error&) {
            return false;
        }
    }
};

/// One request for the bytes that the partial file lacks.
class Attempt {
public:
    Attempt(const Download& wanted, const ResumeFiles& resume_files, ProgressSink& progress)
        : download(wanted), files(resume_files), sink(progress) {}

    /// Throws only what another attempt would not mend.
    void run(HttpClient& client) {
        const HttpRequest request = prepare_request();
        int status = 0;
        try {
            const auto on_response = [this](const HttpResponse& response) { return open_output(response); };
            const auto on_data = [this](std::span<const std::byte> piece) { return append(piece); };
            status = client.request(request, on_response, on_data).status;
            outcome = "answered " + std::to_string(status);
        } catch (const LauncherError& error) {
            // A lost connection is only noted: status stays 0, and the bytes that arrived wait in
            // the partial file for the next attempt.
            if (error.kind != ErrorKind::offline) throw;
            outcome = error.detail;
        }
        // These answers end the download at once. Another error status, such as 503, just leaves
        // the attempt incomplete, and download() tries again.
        if (status == http_status::forbidden || status == http_status::not_found ||
            status == http_status::gone)
            throw_unreachable(download.url + " " + outcome);
        close_output();
    }

    // Compares the length only; download() checks the hash afterwards.
    bool is_complete() const { return written == download.size; }

    /// Why it is not complete.
    std::string error_text() const { return restarted ? outcome + " (restarted)" : outcome; }

private:
    HttpRequest prepare_request() {
        std::string tag = files.stored_tag(download.sha256);
        written = tag.empty() ? 0 : files.partial_size();
        // A stored part as long as the archive leaves no range to ask for. With a size of 1000,
        // 400 stored bytes resume from 400, while 1000 or more are removed and fetched anew.
        if (written == 0 || written >= download.size) {
            files.remove();
            written = 0;
            tag.clear();
        }
        return {.url = download.url, .resume_from = written, .if_range = tag, .max_size = download.size};
    }

    bool open_output(const HttpResponse& response) {
        // Refusing the body here keeps an error page out of the partial file.
        if (response.status != http_status::ok && response.status != http_status::partial_content)
            return false;
        // The server sends everything from the first byte, so the count returns to 0, which also
        // makes the open below truncate the old part.
        if (response.status == http_status::ok && written != 0) {
            written = 0;
            restarted = true;
        }
        output.open(files.partial, std::ios::binary | (written != 0 ? std::ios::app : std::ios::trunc));
        // Stored before any data arrives, so that a transfer cut off midway can be resumed. The
        // open comes first because it empties an outdated part before the new tag is tied to it.
        files.store_tag(response.etag, download.sha256);
        return output.good();
    }

    bool append(std::span<const std::byte> piece) {
        // written stays within download.size, so the subtraction cannot wrap. With 900 of 1000
        // bytes written, a piece of 101 is refused whole.
        if (piece.size() > download.size - written) return false;
        output.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
        if (output.fail()) return false;
        written += piece.size();
        sink.advance(written);
        return true;
    }

    void close_output() {
        if (output.is_open()) output.close();
        // open_output and append only return false when the file fails, but the stream remembers
        // it and the error is raised here. A stream that was never opened has not failed.
        if (output.fail())
            throw LauncherError(ErrorKind::no_space, "There is not enough free space for the download.",
                                platform::to_utf8(files.partial));
    }

    // The attempt keeps references, so all three objects must outlive it.
    const Download& download;
    const ResumeFiles& files;
    ProgressSink& sink;
    std::ofstream output;
    /// The size of the partial file.
    std::uint64_t written = 0;
    /// The server answered a resume with the whole archive.
    bool restarted = false;
    std::string outcome;
};

bool holds_archive(const fs::path& file, const Download& download) {
    // Comparing sizes first spares hashing a file that cannot match.
    return platform::size_of_file(file) == download.size && platform::hash_file(file) == download.sha256;
}

void move_into_place(const ResumeFiles& files, const fs::path& destination) {
    // Flushed before the rename, so that a power cut does not leave the final name on bytes that
    // never reached the disk.
    platform::flush_file(files.partial);
    platform::replace_file(files.partial, destination);
    platform::remove_quietly(files.side);
}

/// Twice as long after each failure.
void wait_before_retry(int failed_attempts, const ProgressSink& sink) {
    // Failures 1 to 4 wait 500 ms, 1 s, 2 s and 4 s; the fifth throws instead.
    const auto deadline = std::chrono::steady_clock::now() + first_retry_wait * (1 << (failed_attempts - 1));
    while (std::chrono::steady_clock::now() < deadline) {
        sink.check_cancelled();
        std::this_thread::sleep_for(cancel_poll_interval);
    }
}

} // namespace

std::string resolve_release_url(std::string_view base_address, std::string_view url) {
    if (url.contains("://")) return std::string(url);
    if (!is_safe_file_name(url)) throw_invalid_address("unsafe reference " + std::string(url));
    // Replaces what follows the last slash: a base ending in "dir/feed.json" and "x.zip" give
    // "dir/x.zip". Without a slash, npos + 1 wraps to 0 and only the url remains.
    return std::string(base_address.substr(0, base_address.rfind('/') + 1)).append(url);
}

void download(HttpClient& client, const Download& download, ProgressSink& sink) {
    platform::create_folders(download.destination.parent_path());
    // An archive that is already complete needs no request.
    if (holds_archive(download.destination, download)) return;
    if (platform::is_file(download.destination)) platform::remove_quietly(download.destination);

    const ResumeFiles files(download.destination);
    bool mismatched_before = false;
    for (int number = 1;; ++number) {
        Attempt attempt(download, files, sink);
        attempt.run(client);
        std::string error = attempt.error_text();
        if (attempt.is_complete()) {
            if (holds_archive(files.partial, download)) return move_into_place(files, download.destination);
            // Once may be an accident, such as a partial file that a power cut has spoiled.
            files.remove();
            // The flag survives attempts that fail in between, so a second mismatch ends the
            // download even with attempts left.
            if (mismatched_before) throw_download_discarded(download.url);
            mismatched_before = true;
            error = "the download does not match its signed hash";
        }
        if (number == max_attempts) throw_unreachable(download.url + ": " + error);
        wait_before_retry(number, sink);
    }
}

void throw_invalid_address(const std::string& detail) {
    throw LauncherError(ErrorKind::damaged, "The update information is not valid.", detail);
}

void throw_download_discarded(const std::string& detail) {
    throw LauncherError(ErrorKind::damaged,
                        "The download does not match the signed release, so it was discarded.", detail);
}

} // namespace zvr::launcher
