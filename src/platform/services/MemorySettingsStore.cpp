/*
 * Keeps settings in one map whose entries hold either an int or a string, so a key has one type at
 * a time and the latest setter decides it.
 */
#include "platform/services/MemorySettingsStore.h"

namespace Engine {

int MemorySettingsStore::GetInt(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // Null when the key holds a string, so a type mismatch reads as 0, just like a missing key.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : 0;
}

bool MemorySettingsStore::SetInt(const std::string& key, int value)
{
    values_[key] = value;
    return true;
}

std::string MemorySettingsStore::GetString(const std::string& key) const
{
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

bool MemorySettingsStore::SetString(const std::string& key, const std::string& value)
{
    values_[key] = value;
    return true;
}

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

bool MemorySettingsStore::DeleteAll()
{
    values_.clear();
    return true;
}

} // namespace Engine
