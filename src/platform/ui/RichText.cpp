/*
 * Splits label markup into styled runs in three passes: Tokenize cuts the text into plain
 * stretches and known tags, Pair marks the tags that nest properly, and Parse walks the tokens
 * with a colour stack and depth counters. Unmatched tags keep their raw characters and are
 * appended just like text. Tokens hold views into the input, so it has to outlive them.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace Engine {
namespace {

enum class TagType { Bold, Italic, Color };

struct Token {
    enum class Kind { Text, Open, Close } kind = Kind::Text;
    TagType tag = TagType::Bold;
    Color color;
    std::string_view raw;
    bool matched = false;
};

std::optional<Color> ColorValue(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The '#' is required here, so a colour name is refused before FromHex sees it.
    if (value.empty() || value.front() != '#') return std::nullopt;
    return Color::FromHex(value);
}

// Reads the tag between '<' and '>' (exclusive), or nothing when it is not markup we know.
std::optional<Token> ReadTag(std::string_view inner, std::string_view raw)
{
    Token t;
    t.raw = raw;
    if (inner == "b" || inner == "i") {
        t.kind = Token::Kind::Open;
        t.tag = inner == "b" ? TagType::Bold : TagType::Italic;
        return t;
    }
    if (inner == "/b" || inner == "/i" || inner == "/color") {
        t.kind = Token::Kind::Close;
        t.tag = inner == "/b" ? TagType::Bold : inner == "/i" ? TagType::Italic : TagType::Color;
        return t;
    }
    constexpr std::string_view prefix = "color=";
    if (inner.substr(0, prefix.size()) == prefix) {
        if (auto c = ColorValue(inner.substr(prefix.size()))) {
            t.kind = Token::Kind::Open;
            t.tag = TagType::Color;
            t.color = *c;
            return t;
        }
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) tokens.push_back({Token::Kind::Text, TagType::Bold, {}, text.substr(textStart, end - textStart), false});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // A '<' followed by another one before the next '>' cannot start a tag; it stays text and
        // the scan goes on to the later one.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        // An unknown tag flushes nothing and leaves textStart alone, so it stays part of the
        // surrounding text.
        if (auto tag = ReadTag(text.substr(i + 1, close - i - 1), text.substr(i, close - i + 1))) {
            flushText(i);
            tokens.push_back(*tag);
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(text.size());
    return tokens;
}

// Marks the tags that open and close in proper nesting; the rest stay literal.
void Pair(std::vector<Token>& tokens)
{
    // Indices of the tags still open; only the innermost can be closed. For b, i, /b, /i in that
    // order, /b finds i on top and stays literal, /i then pairs with i, and b is left literal.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Kind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

} // namespace

bool operator==(const TextRun& a, const TextRun& b)
{
    return a.text == b.text && a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor)
{
    std::vector<Token> tokens = Tokenize(text);
    Pair(tokens);

    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, because Pair matches a closing tag only with
    // an earlier opening one.
    std::vector<Color> colors{baseColor};
    // Counters rather than flags, so text after an inner closing tag stays bold while an outer tag
    // is open.
    int bold = 0;
    int italic = 0;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun style{std::string(), colors.back(), bold > 0, italic > 0};
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().italic == style.italic) {
            runs.back().text += piece;
            return;
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) {
            append(t.raw);
            continue;
        }
        int& depth = t.tag == TagType::Bold ? bold : italic;
        if (t.kind == Token::Kind::Open) {
            if (t.tag == TagType::Color) {
                // Only the label's alpha is multiplied in, not that of an enclosing tag: 0.8 in a
                // label at 0.5 gives 0.4 at any nesting depth.
                colors.push_back({t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a});
            } else {
                ++depth;
            }
        } else if (t.tag == TagType::Color) {
            colors.pop_back();
        } else {
            --depth;
        }
    }
    return runs;
}

std::string RichText::PlainText(std::string_view text)
{
    std::string out;
    // The colour passed in does not matter, as the styles are dropped.
    for (const TextRun& run : Parse(text, Color::white())) out += run.text;
    return out;
}

} // namespace Engine
