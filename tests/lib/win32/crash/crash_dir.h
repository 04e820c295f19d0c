#pragma once
// A private working folder for the crash tests: the catalog of the run
// folder, and optionally the system's addr2line as ./addr2line.exe and a
// program as ./vintor64.exe, all as symbolic links. Removed at the end.
#include <string>

class CrashDir {
public:
    explicit CrashDir(const std::string& program = "");
    ~CrashDir();
    CrashDir(const CrashDir&) = delete;
    CrashDir& operator=(const CrashDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
