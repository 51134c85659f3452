#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Bad authored content, raised at the load boundary. It always names the file and the place
// inside it, so whoever edits content/ can go straight to the fault:
//   "content/ships/player.json: /children/0/components/1/Speed: expected a number, got string \"fast\""
// The place is a JSON pointer into the document ("/" for the whole document) or, for text that
// does not parse at all, "line L, column C" / "byte N".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string where, std::string reason);

    const std::string& File() const { return _file; }
    const std::string& Where() const { return _where; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _file;
    std::string _where;
    std::string _reason;
};

} // namespace Engine
