/*
 * Gives each key a dense number and a spelling. The enumerators count up from 0 without gaps, so
 * Input can use them directly as bit positions, and the name table pairs each real key with its
 * text for code that reads authored content. Adding a key therefore takes two edits: an enumerator
 * before Count and a row in the table.
 */
#pragma once

#include "platform/content/EnumName.h"

#include <cstddef>
#include <span>

namespace Engine {

// Physical keys the game and its tools read. The desktop front-end maps its scancodes onto these;
// anything it cannot map stays None and is dropped.
enum class KeyCode {
    // Value 0, so a zero-initialised KeyCode means no key. Input ignores it when set and reports
    // it as up when read, and it has no row in the name table.
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
    // Left and right modifiers are separate keys, so a check for either Shift has to test both
    // codes.
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // Distinct from Return: code that accepts both Enter keys must ask for each.
    KeypadEnter,
    Print,
    // Must stay last, with no explicit values given above it. The real keys take 1 to 82, which
    // makes this 83.
    Count, // not a key: the size of per-key tables
};

// Includes the unused slot for None, so a key's value is its index with no offset.
inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

// Authored content names keys as the enumerators are spelled ("Return", "Alpha1", "KeypadEnter").
inline constexpr EnumName<KeyCode> kKeyCodeNames[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Alpha0", KeyCode::Alpha0},
    {"Alpha1", KeyCode::Alpha1},
    {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3},
    {"Alpha4", KeyCode::Alpha4},
    {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6},
    {"Alpha7", KeyCode::Alpha7},
    {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"BackQuote", KeyCode::BackQuote},
    {"Minus", KeyCode::Minus},
    {"Equals", KeyCode::Equals},
    {"LeftBracket", KeyCode::LeftBracket},
    {"RightBracket", KeyCode::RightBracket},
    {"Backslash", KeyCode::Backslash},
    {"Semicolon", KeyCode::Semicolon},
    {"Quote", KeyCode::Quote},
    {"Comma", KeyCode::Comma},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"Print", KeyCode::Print},
};
// The argument's value is ignored; its type picks this overload over the one for GamepadButton,
// which lets generic code ask for names by enum type. The span views a constant array with static
// storage, so it stays valid for the whole run.
constexpr std::span<const EnumName<KeyCode>> EnumNames(KeyCode) { return kKeyCodeNames; }

} // namespace Engine
