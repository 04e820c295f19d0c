/*
 * Makes a uniquely named temporary directory with mkdtemp and, when the object goes, opens up its
 * permissions and removes it; CurrentDirectory restores the earlier working directory on
 * destruction.
 */
#include "testsupport/scratch_directory.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace vintor::test {

namespace fs = std::filesystem;

namespace {

// Gives the owner every permission on the directory and on the directories
// below it, so that nothing stops the removal; errors are left to it.
void openUp(const fs::path& directory) {
    std::error_code ignored, failed;
    // Permissions are added before listing, since a directory with none cannot be read; symbolic
    // links are not followed, so nothing outside the tree is changed.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::directory_iterator it(directory, failed), end; !failed && it != end; it.increment(failed))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            openUp(it->path());
}

} // namespace

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the directory's real
    // name.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    root = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    openUp(root);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::set<std::string> ScratchDirectory::entries() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        names.insert(entry.path().filename().string());
    return names;
}

CurrentDirectory::CurrentDirectory(const fs::path& directory) : previous(fs::current_path()) {
    fs::current_path(directory);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}

} // namespace vintor::test
