#pragma once
// The framework's own command numbers. Programs keep clear of them; the
// editor's internal commands are numbered where no program command lives.
#include "tui/types.h"

constexpr ushort cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
                 cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11,
                 cmYes = 12, cmNo = 13, cmDefault = 14;
constexpr ushort cmCut = 20, cmCopy = 21, cmPaste = 22, cmUndo = 23, cmClear = 24, cmTile = 25,
                 cmCascade = 26;
constexpr ushort cmNew = 30, cmOpen = 31, cmSave = 32, cmSaveAs = 33, cmSaveAll = 34,
                 cmChDir = 35, cmDosShell = 36, cmCloseAll = 37;
constexpr ushort cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
                 cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
                 cmListItemSelected = 56, cmScreenChanged = 57, cmTimerExpired = 58;
constexpr ushort cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;
constexpr ushort cmFind = 82, cmReplace = 83, cmSearchAgain = 84;
constexpr ushort cmFileFocused = 102, cmFileDoubleClicked = 103;
constexpr ushort cmFileOpen = 1001, cmFileReplace = 1002, cmFileClear = 1003, cmFileInit = 1004;
// A text the terminal delivered as a paste: infoPtr points to the text (a
// const std::string, line ends as '\n'), which stays valid until the next
// event is read. It goes to the focused view, like a key.
constexpr ushort cmPasteText = 1010;

constexpr ushort hcNoContext = 0;
