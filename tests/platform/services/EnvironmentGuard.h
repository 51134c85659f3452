/*
 * Saves chosen environment variables on construction and puts them back on destruction, so a test
 * can change them freely in between. The environment is shared by the whole process, so nothing
 * here protects other threads that read it meanwhile.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing {

// Restores the named environment variables to what they were when it was made.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::vector<std::string> names)
    {
        for (std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            // The value is copied because the pointer from getenv may become invalid at a later
            // setenv. nullopt records a variable that was not set, which differs from one set to
            // an empty value.
            saved_.push_back({std::move(name), value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // A copy would restore the variables a second time, possibly over changes made after the first
    // restore.
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // nullptr unsets.
    static void Set(const char* name, const char* value)
    {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace Engine::Testing
