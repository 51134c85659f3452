#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine::Testing {

// Replaces the first `from` in a copied content file by `to`; a file that no longer holds `from`
// fails the test, so an edit never silently tests the untouched file.
inline void ReplaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

} // namespace Engine::Testing
