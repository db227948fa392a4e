/*
 * Gives each test its own folder under the system's temporary directory, and writes or reads whole
 * files there without changing a byte.
 */
#pragma once
// Scratch folders and byte-exact file access for the INI tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace lumora::test {

// A fresh folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would otherwise nest folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = std::filesystem::temp_directory_path() / ("lumora_" + std::to_string(getpid()) + "_" + name);
        // A killed run may have left a folder under the same process id and test name.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path File(const std::string& name) const { return m_dir / name; }

    std::filesystem::path m_dir;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so a read that follows sees all the
    // bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lumora::test
