/*
 * Keeps a bounded list and a cursor that Add puts back past the newest line, so the next Older
 * starts there.
 */
#include "platform/sdl/CommandHistory.h"

namespace Engine {

void CommandHistory::Add(const std::string& line)
{
    if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
        lines_.push_back(line);
        if (lines_.size() > kLimit) lines_.erase(lines_.begin());
    }
    cursor_ = lines_.size();
}

std::optional<std::string> CommandHistory::Older()
{
    if (lines_.empty() || cursor_ == 0) return std::nullopt;
    if (cursor_ > lines_.size()) cursor_ = lines_.size();
    return lines_[--cursor_];
}

std::optional<std::string> CommandHistory::Newer()
{
    if (cursor_ >= lines_.size()) return std::nullopt;
    ++cursor_;
    // One step past the newest gives an empty line; a further press gives nullopt and changes
    // nothing.
    if (cursor_ == lines_.size()) return std::string();
    return lines_[cursor_];
}

} // namespace Engine
