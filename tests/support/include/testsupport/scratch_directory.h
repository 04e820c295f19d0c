#pragma once
// Directories for tests: a scratch directory of the test's own, gone with
// everything in it at the end, and a current directory that is given back
// at the end.
#include <filesystem>
#include <set>
#include <string>

namespace vintor::test {

// A new, empty directory below the system's folder for temporary files,
// named "<prefix>-" and six random characters. When the object goes, the
// directory goes with everything in it, also below directories a test has
// taken the owner's permissions from. Throws std::system_error when no
// directory can be made.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix = "vintor");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return root; }
    // A name inside the directory.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return root / name; }
    // The names of the entries directly inside.
    std::set<std::string> entries() const;

private:
    std::filesystem::path root;
};

// Makes a directory the process's current one; the one before it is current
// again when the object goes.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& directory);
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous;
};

} // namespace vintor::test
