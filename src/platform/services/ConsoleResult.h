#pragma once

#include <string>

namespace Engine {

// What typing a console line gave: ok, or one line saying what was wrong with it.
struct ConsoleResult {
    bool ok = false;
    std::string message;

    static ConsoleResult Ok(std::string message = "ok") { return {true, std::move(message)}; }
    static ConsoleResult Error(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

} // namespace Engine
