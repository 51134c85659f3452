#pragma once

#include "platform/core/Debug.h"
#include "platform/sdl/CommandHistory.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace Engine {

class DevConsole;
class UiFonts;

// The developer console, a Dear ImGui window over the game: the engine log with a text filter
// and level switches, an input line with history (Up/Down) and Tab completion of command names,
// and the list of commands with their descriptions. Opened and closed with the key below Esc
// or F1. Lines typed go to the DevConsole; its answer is logged, so it shows in the log view.
class ConsoleWindow {
public:
    static constexpr std::size_t kLogLimit = 2000;

    ConsoleWindow(DevConsole& console, const UiFonts& fonts);
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    bool isOpen() const { return open_; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }

    // Builds the window for this ImGui frame (nothing while closed).
    void Draw();
    // Runs a line as if typed (also used by the input line).
    void Submit(const std::string& line);

    std::vector<LogEntry> LogSnapshot() const;

private:
    static int InputCallback(::ImGuiInputTextCallbackData* data);

    DevConsole& console_;
    const UiFonts& fonts_;
    int sink_ = -1;
    mutable std::mutex mutex_;
    std::deque<LogEntry> log_;
    CommandHistory history_;
    char input_[1024] = {};
    char filter_[128] = {};
    bool showInfo_ = true, showWarnings_ = true, showErrors_ = true;
    bool open_ = false;
    bool focusInput_ = false;
    bool scrollToBottom_ = false;
};

} // namespace Engine
