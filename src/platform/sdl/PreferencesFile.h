#pragma once

#include "platform/services/SettingsStore.h"

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

// The window's and the input's preferences as a text file a player can read and edit
// (`key = value` lines, `#` comments), kept apart from the game's own store of progress.
// A line that is not `key = value` is skipped with a warning naming the file and line; every
// write rewrites the whole file atomically, so a crash never leaves half of it.
class PreferencesFile : public SettingsStore {
public:
    static constexpr const char* kFileName = "preferences.ini";

    // Reads `path` when it exists; a missing file is an empty store that appears on first write.
    explicit PreferencesFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    int GetInt(const std::string& key) const override;
    bool SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteAll() override;

private:
    bool Write();

    std::filesystem::path path_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace Engine
