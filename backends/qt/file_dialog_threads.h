// Room for the threads of a file dialog: Qt lists the dialog's folder in a thread of its own
// and paints with the threads of its pool, and a thread that cannot start leaves Qt waiting
// for it for good.
#pragma once

namespace backends::qt {

// Fails with EOutOfMemory when the process could not now start every thread that a file
// dialog may start (their stacks, and room for the dialog itself beside them), as under a
// limit of its address space, and with "Too many open files" when it could not open the
// descriptors that they and the dialog open, as under a lowered `ulimit -n`; returns when it
// could.
void requireRoomForFileDialog();

}  // namespace backends::qt
