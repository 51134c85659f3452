/*
 * Shows the log and feeds typed lines to the command console. A sink registered with Debug copies
 * entries into a bounded queue under a mutex, and Draw reads that queue under the same mutex.
 * Enter leads through Submit to DevConsole, whose answer goes back to Debug, while Tab and the
 * arrow keys are handled in InputCallback as ImGui calls it from the input field.
 */
#include "platform/sdl/ConsoleWindow.h"

#include "platform/sdl/CommandCompletion.h"
#include "platform/sdl/UiFonts.h"
#include "platform/services/DevConsole.h"

#include <imgui.h>

#include <cstring>

namespace Engine {

ConsoleWindow::ConsoleWindow(DevConsole& console, const UiFonts& fonts) : console_(console), fonts_(fonts)
{
    // The sink captures this, so its registration must end before the window does, and the object
    // must not move. The lock covers the queue and the scroll flag, both of which Draw also
    // touches.
    sink_ = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        log_.push_back(e);
        if (log_.size() > kLogLimit) log_.pop_front();
        scrollToBottom_ = true;
    });
}

ConsoleWindow::~ConsoleWindow() { Debug::RemoveSink(sink_); }

void ConsoleWindow::SetOpen(bool open)
{
    open_ = open;
    // The request waits in a flag because ImGui can only move the focus while the input line is
    // being built; it stays set until the Log tab is drawn.
    if (open) focusInput_ = true;
}

std::vector<LogEntry> ConsoleWindow::LogSnapshot() const
{
    std::lock_guard lock(mutex_);
    // Copies the entries while the lock is held, so the caller can read them without it.
    return {log_.begin(), log_.end()};
}

void ConsoleWindow::Submit(const std::string& line)
{
    if (line.find_first_not_of(' ') == std::string::npos) return;
    history_.Add(line);
    // The echo is logged before the command runs, so anything the command logs follows the line
    // that caused it.
    Debug::Log("> " + line);
    ConsoleResult result = console_.Execute(line);
    // Refusals are logged by the console itself; success is echoed here so the typist sees it.
    if (result.ok) Debug::Log(result.message);
}

int ConsoleWindow::InputCallback(ImGuiInputTextCallbackData* data)
{
    auto* self = static_cast<ConsoleWindow*>(data->UserData);
    auto replace = [data](const std::string& text) {
        // The edit goes through the callback data because ImGui works on its own copy of the text
        // while the field is active; writing to input_ here would not show.
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, text.c_str());
    };
    if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
        auto line = data->EventKey == ImGuiKey_UpArrow ? self->history_.Older() : self->history_.Newer();
        if (line) replace(*line);
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
        std::vector<std::string> names;
        for (const auto& c : self->console_.Commands()) names.push_back(c.name);
        auto result = CommandCompletion::Complete(std::string(data->Buf, static_cast<std::size_t>(data->BufTextLen)), names);
        // An unchanged line means the shared prefix is already typed. For "se" with "sell" and
        // "set" nothing can be added, so both are listed; a lone full match still changes the line
        // by gaining a space.
        if (result.line != std::string(data->Buf, static_cast<std::size_t>(data->BufTextLen))) {
            replace(result.line);
        } else if (result.candidates.size() > 1) {
            std::string list = "Matches:";
            for (const auto& c : result.candidates) list += " " + c;
            Debug::Log(list);
        }
    }
    return 0;
}

void ConsoleWindow::Draw()
{
    if (!open_) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.02f, io.DisplaySize.y * 0.02f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.96f, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
    ImGui::PushFont(fonts_.console());
    // ImGui clears open_ itself when the close button is pressed. A false result means the window
    // is collapsed or clipped, and End and PopFont are still due then to keep ImGui's stacks
    // balanced.
    if (!ImGui::Begin("Console", &open_)) {
        ImGui::End();
        ImGui::PopFont();
        return;
    }
    if (ImGui::BeginTabBar("console-tabs")) {
        if (ImGui::BeginTabItem("Log")) {
            ImGui::SetNextItemWidth(ImGui::GetFontSize() * 12.0f);
            ImGui::InputTextWithHint("##filter", "filter", filter_, sizeof filter_);
            ImGui::SameLine();
            ImGui::Checkbox("Info", &showInfo_);
            ImGui::SameLine();
            ImGui::Checkbox("Warnings", &showWarnings_);
            ImGui::SameLine();
            ImGui::Checkbox("Errors", &showErrors_);
            ImGui::SameLine();
            if (ImGui::SmallButton("Clear")) {
                std::lock_guard lock(mutex_);
                log_.clear();
            }

            const float inputHeight = ImGui::GetFrameHeightWithSpacing();
            // The negative height makes the log fill the tab except for one row at the bottom,
            // kept for the input line.
            ImGui::BeginChild("log", ImVec2(0, -inputHeight), true, ImGuiWindowFlags_HorizontalScrollbar);
            {
                // This scope must close before the input line is built: Submit logs, and a sink
                // called on the same thread would lock this non-recursive mutex again.
                std::lock_guard lock(mutex_);
                for (const LogEntry& e : log_) {
                    if ((e.level == LogLevel::Info && !showInfo_) || (e.level == LogLevel::Warning && !showWarnings_) ||
                        (e.level == LogLevel::Error && !showErrors_))
                        continue;
                    // The filter is a plain, case-sensitive substring; an empty one lets each
                    // message through.
                    if (filter_[0] && e.message.find(filter_) == std::string::npos) continue;
                    ImVec4 color = e.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f)
                                   : e.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1.0f)
                                                                  : ImVec4(0.9f, 0.9f, 0.9f, 1.0f);
                    ImGui::PushStyleColor(ImGuiCol_Text, color);
                    // Messages are passed unformatted, so a percent sign in the log is not taken
                    // as a format code.
                    ImGui::TextUnformatted(e.message.c_str(), e.message.c_str() + e.message.size());
                    ImGui::PopStyleColor();
                }
                // Called after the last line, this aligns the end of the list with the bottom of
                // the view. The flag is then cleared, so the user can scroll up until another
                // entry arrives.
                if (scrollToBottom_) ImGui::SetScrollHereY(1.0f);
                scrollToBottom_ = false;
            }
            ImGui::EndChild();

            const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory |
                                              ImGuiInputTextFlags_CallbackCompletion;
            ImGui::SetNextItemWidth(-1.0f);
            if (focusInput_) {
                ImGui::SetKeyboardFocusHere();
                focusInput_ = false;
            }
            if (ImGui::InputTextWithHint("##input", "command (Tab completes, Up/Down recalls)", input_, sizeof input_, flags,
                                         &ConsoleWindow::InputCallback, this)) {
                Submit(input_);
                input_[0] = '\0';
                // Enter takes the focus from the field; -1 points back at the widget just built,
                // so typing can go on.
                ImGui::SetKeyboardFocusHere(-1);
            }
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Commands")) {
            if (ImGui::BeginTable("commands", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY)) {
                ImGui::TableSetupColumn("Command");
                ImGui::TableSetupColumn("Description");
                ImGui::TableHeadersRow();
                for (const auto& c : console_.Commands()) {
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(0);
                    ImGui::TextUnformatted((c.name + (c.takesNumber ? " <number>" : c.takesText ? " <text>" : "")).c_str());
                    ImGui::TableSetColumnIndex(1);
                    ImGui::TextWrapped("%s", c.description.c_str());
                }
                ImGui::EndTable();
            }
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    ImGui::End();
    ImGui::PopFont();
}

} // namespace Engine
