/*
 * Loads, saves and resets the picture settings, and keeps a second file with those that last
 * reached the screen, for reset_picture() to return to.
 */
#include "foundation/platform/file.h"
#include "foundation/platform/folders.h"
#include "model/model.h"

namespace zvr::launcher {

void Model::load_picture_settings() {
    const auto loaded = app::load_display_settings(app::display_settings_path(config.user_data_folder));
    display_settings = loaded.settings;
    if (loaded.problem)
        picture_notice = "Your picture settings were damaged and have been reset. " + *loaded.problem;
}

bool Model::save_display_settings() {
    return attempt([this] {
        // The folder may not exist yet when the settings are saved for the first time.
        platform::create_folders(config.user_data_folder);
        platform::write_file_atomic(app::display_settings_path(config.user_data_folder),
                                    app::display_settings_text(display_settings));
        // Reached only after a successful write, so a failed save keeps the notice.
        picture_notice.clear();
    });
}

std::filesystem::path Model::last_good_display_path() const {
    return config.user_data_folder / "display-last-good.cfg";
}

void Model::keep_last_good_picture() {
    // The game is already on screen here, so a failed write is logged and does not become a
    // message.
    try {
        platform::write_file_atomic(last_good_display_path(), app::display_settings_text(display_settings));
    } catch (const platform::FileError& error) {
        log(error.what());
    }
}

void Model::reset_picture() {
    const app::DisplaySettings last_good = app::load_display_settings(last_good_display_path()).settings;
    // With A in use and B last good, a first reset gives B. A second finds B equal to the last
    // good settings and gives the defaults.
    display_settings = last_good == display_settings ? app::DisplaySettings{} : last_good;
    if (save_display_settings()) set_message(MessageSeverity::success, "Picture settings were reset.");
}

} // namespace zvr::launcher
