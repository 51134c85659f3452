#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// An append-only file of JSON lines in which a record is a line ended by '\n'. Each line goes
// out in one write(2) on an O_APPEND descriptor and a short write is cut back off. One write
// is still not atomic against a crash: a kill can land between two pages of it, or power can
// fail. What that leaves is an unterminated tail, never a damaged line in the middle; readers
// ignore it, and the next Append cuts it off before writing. Only one process may append
// (the data-directory lock sees to that), since the cut assumes nobody is mid-write.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Appends each line (which must end in '\n'), creating the folder and file as needed;
    // `sync` makes them durable before returning. Returns how many lines were written in
    // full; on a failure the rest are left out and the reason is logged.
    std::size_t Append(const std::vector<std::string>& lines, bool sync);

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace Engine
