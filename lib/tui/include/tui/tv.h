#pragma once
// Everything of the framework in one include.
#if __has_include("tui/types.h")
#include "tui/types.h"
#endif
#if __has_include("tui/keys.h")
#include "tui/keys.h"
#endif
#if __has_include("tui/event.h")
#include "tui/event.h"
#endif
#if __has_include("tui/commands.h")
#include "tui/commands.h"
#endif
#if __has_include("tui/driver.h")
#include "tui/driver.h"
#endif
#if __has_include("tui/util.h")
#include "tui/util.h"
#endif
#if __has_include("tui/object.h")
#include "tui/object.h"
#endif
#if __has_include("tui/commandset.h")
#include "tui/commandset.h"
#endif
#if __has_include("tui/palette.h")
#include "tui/palette.h"
#endif
#if __has_include("tui/drawbuf.h")
#include "tui/drawbuf.h"
#endif
#if __has_include("tui/screen.h")
#include "tui/screen.h"
#endif
#if __has_include("tui/view.h")
#include "tui/view.h"
#endif
#if __has_include("tui/group.h")
#include "tui/group.h"
#endif
#if __has_include("tui/frame.h")
#include "tui/frame.h"
#endif
#if __has_include("tui/window.h")
#include "tui/window.h"
#endif
#if __has_include("tui/dialog.h")
#include "tui/dialog.h"
#endif
#if __has_include("tui/background.h")
#include "tui/background.h"
#endif
#if __has_include("tui/desktop.h")
#include "tui/desktop.h"
#endif
#if __has_include("tui/program.h")
#include "tui/program.h"
#endif
#if __has_include("tui/application.h")
#include "tui/application.h"
#endif
#if __has_include("tui/streamable.h")
#include "tui/streamable.h"
#endif
#if __has_include("tui/streams.h")
#include "tui/streams.h"
#endif
#if __has_include("tui/headless.h")
#include "tui/headless.h"
#endif
#if __has_include("tui/terminal.h")
#include "tui/terminal.h"
#endif
#if __has_include("tui/menu.h")
#include "tui/menu.h"
#endif
#if __has_include("tui/menuview.h")
#include "tui/menuview.h"
#endif
#if __has_include("tui/statusline.h")
#include "tui/statusline.h"
#endif
#if __has_include("tui/statictext.h")
#include "tui/statictext.h"
#endif
#if __has_include("tui/button.h")
#include "tui/button.h"
#endif
#if __has_include("tui/msgbox.h")
#include "tui/msgbox.h"
#endif
#if __has_include("tui/clipboard.h")
#include "tui/clipboard.h"
#endif
#if __has_include("tui/collection.h")
#include "tui/collection.h"
#endif
#if __has_include("tui/label.h")
#include "tui/label.h"
#endif
#if __has_include("tui/inputline.h")
#include "tui/inputline.h"
#endif
#if __has_include("tui/history.h")
#include "tui/history.h"
#endif
#if __has_include("tui/cluster.h")
#include "tui/cluster.h"
#endif
#if __has_include("tui/radiobuttons.h")
#include "tui/radiobuttons.h"
#endif
#if __has_include("tui/checkboxes.h")
#include "tui/checkboxes.h"
#endif
#if __has_include("tui/scrollbar.h")
#include "tui/scrollbar.h"
#endif
#if __has_include("tui/scroller.h")
#include "tui/scroller.h"
#endif
#if __has_include("tui/listviewer.h")
#include "tui/listviewer.h"
#endif
#if __has_include("tui/listbox.h")
#include "tui/listbox.h"
#endif
#if __has_include("tui/filedialog.h")
#include "tui/filedialog.h"
#endif
#if __has_include("tui/editor.h")
#include "tui/editor.h"
#endif
#if __has_include("tui/helpfile.h")
#include "tui/helpfile.h"
#endif
#if __has_include("tui/help.h")
#include "tui/help.h"
#endif
