#pragma once

namespace gw {

// A write past the process's file size limit (`ulimit -f`) ends the program
// with a signal by default, before any message can be shown. Every program
// of ours ignores that signal at start, so such a write fails like any other
// with the system's reason ("File too large") and the file is left as it
// was.
void letOversizedWritesFail();

} // namespace gw
