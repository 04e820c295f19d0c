/*
 * Makes a fresh folder under the system temp directory with mkdtemp and links the run folder's
 * locale.eng into it. Only when a program path is given does it also link addr2line.exe and
 * vintor64.exe. The destructor deletes the folder with its links.
 */
#include "crash_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

CrashDir::CrashDir(const std::string& program) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vintor-crash-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a mutable string and path_
    // is taken from it afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    const std::filesystem::path dir(path_);
    std::filesystem::create_symlink(std::string(VINTOR_RUN_DIR) + "/locale.eng", dir / "locale.eng");
    if (!program.empty()) {
        std::filesystem::create_symlink("/usr/bin/addr2line", dir / "addr2line.exe");
        std::filesystem::create_symlink(program, dir / "vintor64.exe");
    }
}

CrashDir::~CrashDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}
