/*
 * Keeps the preferences in a sorted map that the constructor fills from the file and the getters
 * read without touching the disk. SetString checks a pair, stores it and calls Write, which builds
 * the whole text anew from the map. SetInt goes through SetString, so numbers are held as text and
 * parsed on each GetInt. Comments and skipped lines are not held in the map, so the next write
 * drops them.
 */
#include "platform/sdl/PreferencesFile.h"

#include "platform/core/Debug.h"
#include "platform/services/FileOps.h"

#include <charconv>
#include <fstream>

namespace Engine {
namespace {

// Trimming the carriage return lets files with Windows line endings load; a string of blanks alone
// comes back empty.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Keys and values stay on one line each, so a value with a line break cannot forge a key.
bool FitsOnALine(const std::string& s) { return s.find_first_of("\n\r") == std::string::npos; }

} // namespace

PreferencesFile::PreferencesFile(std::filesystem::path path) : path_(std::move(path))
{
    std::ifstream in(path_);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        const auto equals = text.find('=');
        // A line without an equals sign and one with nothing before it both give an empty key, so
        // one check covers the two.
        const std::string key = equals == std::string::npos ? "" : Trim(text.substr(0, equals));
        if (key.empty()) {
            Debug::LogWarning(path_.string() + ":" + std::to_string(number) + ": expected `key = value`, skipped");
            continue;
        }
        // The split is at the first equals sign, so "a = b = c" stores "b = c" under "a". When a
        // key is repeated, the last line wins.
        values_[key] = Trim(text.substr(equals + 1));
    }
}

int PreferencesFile::GetInt(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    int value = 0;
    const char* end = it->second.data() + it->second.size();
    auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
    // The whole text must be a number in int's range: "12" gives 12, but "12px" stops short of the
    // end and gives 0. HasKey tells a missing key from a stored 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

bool PreferencesFile::SetInt(const std::string& key, int value) { return SetString(key, std::to_string(value)); }

std::string PreferencesFile::GetString(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool PreferencesFile::SetString(const std::string& key, const std::string& value)
{
    // Loading trims both parts and splits at the first equals sign, so surrounding blanks or an
    // equals sign in the key would not survive a reload.
    if (Trim(key) != key || key.empty() || key.find('=') != std::string::npos || !FitsOnALine(key) || !FitsOnALine(value) ||
        Trim(value) != value) {
        Debug::LogError("Preference \"" + key + "\" not kept: keys and values are single lines without surrounding blanks");
        return false;
    }
    auto previous = values_.find(key);
    // An unchanged value costs no file write.
    if (previous != values_.end() && previous->second == value) return true;
    // The map changes before the write, so after a failed save the new value still holds in memory
    // while the caller gets false.
    values_[key] = value;
    return Write();
}

bool PreferencesFile::HasKey(const std::string& key) const
{
    auto it = values_.find(key);
    return it != values_.end();
}

bool PreferencesFile::DeleteAll()
{
    values_.clear();
    return Write();
}

bool PreferencesFile::Write()
{
    std::string text = "# Flotsam Fleet preferences; the game rewrites this file when it closes.\n";
    for (const auto& [key, value] : values_) text += key + " = " + value + "\n";
    std::string error;
    // A bare file name has no parent, so there is no directory to create.
    if (path_.has_parent_path() && !FileOps::EnsureDirectory(path_.parent_path(), error)) {
        Debug::LogError("Preferences not saved: " + error);
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!FileOps::WriteAtomically(path_, std::span<const std::uint8_t>(bytes, text.size()), error)) {
        Debug::LogError("Preferences not saved: " + error);
        return false;
    }
    return true;
}

} // namespace Engine
