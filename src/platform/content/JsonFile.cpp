/*
 * Loads a JSON document under limits on size, encoding, depth and repeated keys. Load reads the
 * file in capped chunks and passes the text to Parse, which checks size and UTF-8 before nlohmann
 * sees a byte. During parsing a StructureGuard receives the parser's events and keeps a stack of
 * open containers, from which it can name the place of a fault. It stops the parser by throwing
 * ParseStop, and Parse turns that and nlohmann's own exceptions into ContentError.
 */
#include "platform/content/JsonFile.h"

#include "platform/content/ContentError.h"
#include "platform/content/JsonPath.h"
#include "platform/content/Utf8Validator.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

std::string MiB(std::uintmax_t bytes)
{
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

std::string TooLarge(std::uintmax_t size)
{
    return "file is " + std::to_string(size) + " bytes, more than the " + MiB(JsonFile::kMaxFileBytes) +
           " a content file may have; split it";
}

// Raised from inside the parser callback to stop parsing at once; turned into a ContentError
// by Parse, which knows the file name.
struct ParseStop {
    std::string Where;
    std::string Reason;
};

// Follows the parser's events to know where it is, so that depth and duplicate-key faults can
// name their place in the document.
class StructureGuard {
public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // The root container arrives with depth 0, so depths 0 to 63 give the 64 allowed
            // levels and the 65th is refused. Its frame is not pushed yet, so the path ends at the
            // container being opened.
            if (depth >= JsonFile::kMaxDepth) {
                throw ParseStop{JsonPath::Display(CurrentPath()),
                                "nesting deeper than " + std::to_string(JsonFile::kMaxDepth) +
                                    " levels; flatten the data"};
            }
            _open.push_back(Frame{event == Json::parse_event_t::object_start, 0, {}, {}});
            break;
        case Json::parse_event_t::key: {
            Frame& top = _open.back();
            const std::string* key = parsed.get_ptr<const std::string*>();
            const std::string name = key != nullptr ? *key : std::string();
            // Set before the duplicate check, so that the reported path ends in the repeated key.
            top.key = name;
            if (!top.keys.insert(name).second) {
                throw ParseStop{JsonPath::Display(CurrentPath()), "duplicate field \"" + name + "\""};
            }
            break;
        }
        case Json::parse_event_t::value:
            ElementDone();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // Popped first, so that ElementDone advances the parent's index and not that of the
            // container just closed.
            _open.pop_back();
            ElementDone();
            break;
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    }

private:
    struct Frame {
        bool object = false;
        std::size_t index = 0;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    // Moves an enclosing array on to its next element. In [5, {"a": 1}] the 5 moves the index to
    // 1, the 1 inside the object changes nothing, and the object's end moves it to 2.
    void ElementDone()
    {
        if (!_open.empty() && !_open.back().object) {
            ++_open.back().index;
        }
    }

    // One segment per open frame, outermost first: inside {"a": [1, {"b": the frames give /a/1/b.
    std::string CurrentPath() const
    {
        std::string path;
        for (const Frame& frame : _open) {
            path = frame.object ? JsonPath::Key(path, frame.key) : JsonPath::Index(path, frame.index);
        }
        return path;
    }

    std::vector<Frame> _open;
};

// nlohmann counts the bytes it has read; the offending byte is the last of them.
std::string LineAndColumn(std::string_view text, std::size_t bytesRead)
{
    // At the end of the text the parser counts one byte more than there is: for "[1," it reports
    // 4, giving offset 3 and column 4, one past the end.
    const std::size_t offset = bytesRead == 0 ? 0 : std::min(bytesRead - 1, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            ++column;  // columns count characters, as editors show them, not bytes
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string ParserReason(const std::string& message)
{
    // Searching from "column " skips any earlier ": " in the prefix. A message with no ": " is
    // returned whole.
    const std::size_t column = message.find("column ");
    const std::size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

Json JsonFile::Parse(std::string_view text, const std::string& fileName)
{
    if (text.size() > kMaxFileBytes) {
        throw ContentError(fileName, "/", TooLarge(text.size()));
    }
    if (const auto fault = Utf8Validator::FindFault(text)) {
        throw ContentError(fileName, "byte " + std::to_string(fault->Offset), "invalid UTF-8: " + fault->Reason);
    }

    try {
        StructureGuard guard;
        // The callback type stores a copy of its target, so the lambda refers to `guard` to keep
        // the state in one object, which must outlive the parse.
        Json::parser_callback_t callback = [&guard](int depth, Json::parse_event_t event, Json& parsed) {
            return guard(depth, event, parsed);
        };
        return Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const ParseStop& stop) {
        throw ContentError(fileName, stop.Where, stop.Reason);
    } catch (const nlohmann::json::parse_error& error) {
        // Must be caught ahead of the general exception below, which is its base and carries no
        // byte position.
        throw ContentError(fileName, LineAndColumn(text, error.byte), ParserReason(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // Reached, for example, by a number too large for a double, such as 1e999.
        throw ContentError(fileName, "/", std::string("unreadable JSON: ") + error.what());
    }
}

Json JsonFile::Load(const std::filesystem::path& path)
{
    const std::string fileName = path.generic_string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw ContentError(fileName, "/", "cannot open the file: " + error.message());
    }
    if (size > kMaxFileBytes) {
        throw ContentError(fileName, "/", TooLarge(size));
    }

    // Binary mode keeps line endings untranslated, so reported byte offsets match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(fileName, "/", "cannot open the file for reading; check that it exists and is readable");
    }
    // The size above may be stale or meaningless (special files), so the read itself is capped too.
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    // The last, short read sets the fail bit but still delivers bytes, hence the gcount test. A
    // file of 100000 bytes comes as 65536, then 34464, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes) {
            throw ContentError(fileName, "/", "file grew past the " + MiB(kMaxFileBytes) + " limit while being read");
        }
    }
    // A normal end of file sets only the eof and fail bits; bad means a real read error, whose
    // partial text must not be parsed.
    if (in.bad()) {
        throw ContentError(fileName, "/", "reading the file failed part-way; check the disk and permissions");
    }
    return Parse(text, fileName);
}

} // namespace Engine
