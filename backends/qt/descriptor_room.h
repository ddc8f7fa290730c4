// Room for the file descriptors that a dialog opens, looked for before the dialog is made: a
// thread that Qt starts cannot go on without one (GLib ends the program), and on an X server
// a window without one for its image waits for the server for good.
#pragma once

namespace backends::qt {

// What a new window, any dialog or message box, may open while it shows: its image on the X
// server, the cache of the icon theme, a plug-in being loaded.
inline constexpr int kDescriptorsOfAWindow = 3;

// Fails with Exception "Too many open files" (or "Too many open files in system") when the
// process could not now open that many more descriptors, as under a lowered `ulimit -n`;
// returns when it could.
void requireFreeDescriptors(int count);

}  // namespace backends::qt
