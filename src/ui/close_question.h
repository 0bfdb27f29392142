#pragma once

#include <functional>

// Asks about an unsaved entry before the main window closes. True when the
// window may close: nothing was modified, the user answered No, or answered
// Yes and `save` saved the entry. A save that did not happen keeps the window
// open with the entry.
bool confirmClose(bool modified, const std::function<bool()>& save);
