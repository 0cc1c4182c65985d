#pragma once

#include "foundation/platform/folders.h"

#include <filesystem>
#include <utility>

namespace zvr::launcher {

/// Owns a folder that serves one operation, and removes it with all it holds however that operation ends.
class WorkFolder {
public:
    explicit WorkFolder(std::filesystem::path created) : folder(std::move(created)) {}
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder() {
        if (!kept) platform::remove_tree(folder);
    }

    const std::filesystem::path& path() const { return folder; }

    /// For a folder that has become the operation's result.
    void keep() { kept = true; }

private:
    std::filesystem::path folder;
    bool kept = false;
};

} // namespace zvr::launcher
