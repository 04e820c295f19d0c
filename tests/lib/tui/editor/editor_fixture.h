#pragma once
// Editor tests: an application with only a desktop on a headless screen, a
// temporary folder for files, and an editor dialog hook that records what
// the editor asks and answers from a list.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <testsupport/desktop_application.h>
#include <testsupport/files.h>
#include <testsupport/scratch_directory.h>

#include "tui/tv.h"

namespace vintor::test {

using App = vintor::test::DesktopApplication;

// What the hook was asked, and what it answers next (cmCancel when the list is empty).
struct Hook {
    static inline std::vector<int> asked;
    static inline std::deque<ushort> answers;
    static inline std::string saveAsName;   // written into the buffer on edSaveAs
    static inline TFindDialogRec find{};
    static inline TReplaceDialogRec replace{};
    static ushort dialog(int code, ...);
};


class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An edit window at desktop (0,0) of 60x20 on the file, through validView;
    // null when it was refused. Its editor's text starts at screen (1,2).
    TEditWindow* open(const std::filesystem::path& file);
    // An untitled window holding text, its cursor at the start.
    TEditWindow* openText(const std::string& text);
    TFileEditor* ed() { return window->editor; }
    void keys(std::initializer_list<ushort> codes, ushort shift = 0);

    vintor::test::ScratchDirectory scratch{"editor"};
    const std::filesystem::path& dir = scratch.path();   // for the test's files
    THeadless screen{80, 25};
    App* app = nullptr;
    TEditWindow* window = nullptr;

private:
    TEditorDialog savedDialog = nullptr;
    ushort savedFlags = 0;
};

}  // namespace vintor::test
