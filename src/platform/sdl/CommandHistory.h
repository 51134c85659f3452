#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The console's typed lines, for Up/Down recall as in a shell: Up walks back from the newest,
// Down walks forward and past the newest returns to an empty line. Repeating the last line does
// not store it twice; the oldest lines go once kLimit is reached.
class CommandHistory {
public:
    static constexpr std::size_t kLimit = 100;

    void Add(const std::string& line);
    // The line to show after pressing Up / Down, or nullopt when there is nothing to move to.
    std::optional<std::string> Older();
    std::optional<std::string> Newer();
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    // Index into lines_ while browsing; lines_.size() means "not browsing".
    std::size_t cursor_ = 0;
};

} // namespace Engine
