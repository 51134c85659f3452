#pragma once

#include <string>

namespace Engine {

// The persistent key-value store behind everything the game remembers between launches.
// Every write is durable when it returns; there is no save step.
//
// A key holds either an integer or a string. Reading it as the other kind gives the absent
// value (0 or ""), and writing one kind replaces the other, so a key never holds both.
// Writes return false (after logging why) when the backend could not keep the value; the
// game ignores that, the result is there for tools and tests.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key) const = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool DeleteAll() = 0;
};

} // namespace Engine
