#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// An append-only file of JSON lines that a crash can never leave with half a record: each
// line goes out in one write(2) on an O_APPEND descriptor, a short write is cut back off,
// and a file that ends mid-line (power loss) gets a newline before the next record so the
// damage stays on one line.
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
