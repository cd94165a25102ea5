// A fresh folder under the system's temporary folder, removed with its files.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace morubira {

// Owns one folder for its lifetime. Read and Write are static and take full paths, so they also
// work on files outside it.
class TTempFolder {
public:
    TTempFolder()
    {
        // Two random numbers make it unlikely that tests running side by side share a folder.
        std::random_device rd;
        Path = std::filesystem::temp_directory_path() / ("morubira-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(Path);
    }
    ~TTempFolder()
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
    std::string Folder() const { return Path.string(); }

    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& file, const std::string& bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // at once.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::size_t FileCount() const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Path))
            ++n;
        return n;
    }

    std::filesystem::path Path;
};

}  // namespace morubira
