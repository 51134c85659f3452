#pragma once

#include "platform/services/SettingsStore.h"

#include <map>
#include <string>
#include <variant>

namespace Engine {

// A store that lives as long as the object: tests, and runs that must leave no trace.
class MemorySettingsStore : public SettingsStore {
public:
    int GetInt(const std::string& key) const override;
    bool SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteAll() override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

} // namespace Engine
