// The file routines on Windows: whole reads and whole-or-nothing replacement, the sharing of
// a file being saved or read, and their failures with the program's messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/exception.h"
#include "platform/file_system.h"
#include "tests/platform/expect_failure.h"
#include "tests/win32/win_temp_folder.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using Names = std::vector<std::string>;
using platform::readWholeFile;
using platform::replaceFile;
using testing_support::expectFailure;
using win32_testing::readBytes;
using win32_testing::writeBytes;

// Holds a file open as another program would, with the given access and sharing.
class OpenFile {
 public:
  // Opens only a file that exists and never creates one. A failure does not throw, so a test has
  // to ask valid() before it relies on the file being held.
  OpenFile(const std::string& path, DWORD access, DWORD sharing)
      : handle_(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

class FileSystemWin32 : public testing::Test {
 protected:
  win32_testing::WinTempFolder folder_;
};

TEST_F(FileSystemWin32, ReadsTheWholeContentByteForByte) {
  std::string all;
  // Appended one at a time as characters, so the null byte is part of the string like the other
  // 255.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The s suffix keeps the null and the tail behind it, where a plain literal would end at the
  // null. The large case has 200000 + 256 = 200256 bytes.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"every byte", all + "\r\n\0tail"s},
               {"large", std::string(200000, 'x') + all}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder_ / "in", c.bytes);
    EXPECT_EQ(readWholeFile(folder_ / "in"), c.bytes);
  }
}

TEST_F(FileSystemWin32, ReadingWhatCannotBeOpenedFails) {
  CreateDirectoryA((folder_ / "folder").c_str(), nullptr);
  // A missing file, a folder, a file in a missing folder and an empty name all give the same
  // exception. Its message ends with the name as given, so for the empty name it ends with the
  // space.
  for (const std::string& name :
       {folder_ / "missing", folder_ / "folder", folder_ / "missing\\x.txt", std::string()}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFOpenError>([&] { readWholeFile(name); }, "EFOpenError",
                                         "Cannot open file " + name);
  }
}

TEST_F(FileSystemWin32, ReplacingCreatesOrReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string file = folder_ / "out";
  // The sv suffix gives all 11 bytes; converted from a plain literal, the text would stop at the
  // null after 7.
  replaceFile(file, "first\r\n\0\xF3\r\n"sv);
  EXPECT_EQ(readBytes(file), "first\r\n\0\xF3\r\n"s);
  replaceFile(file, "2\r\n");  // shorter: nothing of the old content stays behind
  EXPECT_EQ(readBytes(file), "2\r\n");
  replaceFile(file, "");
  EXPECT_EQ(readBytes(file), "");
  // The exact list of entries shows that no temporary file stays behind after three saves.
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

TEST_F(FileSystemWin32, ANameIsUsedExactlyAsGiven) {
  // No extension is added, either separator names a folder, and a name without a folder
  // stands in the current folder.
  replaceFile(folder_.path() + "/slash", "s\r\n");
  char previous[MAX_PATH + 1] = {};
  // The current folder belongs to the whole process, so it is remembered here and put back before
  // the results are checked. Windows also does not remove a folder while it is the current one of
  // a process.
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));
  replaceFile("plain", "x\r\n");
  const std::string read = readWholeFile("plain");
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(read, "x\r\n");
  EXPECT_EQ(readBytes(folder_ / "plain"), "x\r\n");
  EXPECT_EQ(readBytes(folder_ / "slash"), "s\r\n");
  // The inner parentheses keep the macro from taking the comma between the names as the end of its
  // argument.
  EXPECT_EQ(folder_.entries(), (Names{"plain", "slash"}));
}

TEST_F(FileSystemWin32, ReplacingKeepsTheHiddenAttribute) {
  const std::string file = folder_ / "hidden";
  writeBytes(file, "old");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
  replaceFile(file, "new");
  EXPECT_EQ(readBytes(file), "new");
  // The read above has shown that the file exists. That matters because GetFileAttributesA returns
  // a value with all bits set for a missing file, which would pass this check too.
  EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(FileSystemWin32, WhatCannotBeCreatedFailsBeforeAnythingIsWritten) {
  CreateDirectoryA((folder_ / "folder").c_str(), nullptr);
  writeBytes(folder_ / "file", "kept");
  writeBytes(folder_ / "read-only", "old");
  SetFileAttributesA((folder_ / "read-only").c_str(), FILE_ATTRIBUTE_READONLY);
  // Taken after the set-up, so that any file a failed save adds or removes shows in the comparison
  // below.
  const Names before = folder_.entries();
  // Besides missing, empty and read-only names, these cover a folder with and without either
  // separator at its end, and a file used as though it were a folder.
  for (const std::string& name :
       {folder_ / "missing\\out", folder_ / "folder", folder_ / "folder\\", folder_ / "folder/",
        folder_ / "file\\out", folder_ / "read-only", std::string()}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFCreateError>([&] { replaceFile(name, "new"); }, "EFCreateError",
                                           "Cannot create file " + name);
  }
  EXPECT_EQ(folder_.entries(), before);
  // The names that end in a separator point into this folder, so it is checked for leftovers as
  // well.
  EXPECT_EQ(folder_.entries("folder"), Names{});
  EXPECT_EQ(readBytes(folder_ / "file"), "kept");
  EXPECT_EQ(readBytes(folder_ / "read-only"), "old");
}

TEST_F(FileSystemWin32, AFileThatAnotherHoldsOpenIsNotSaved) {
  // Saving holds the file with no sharing, so any other holder refuses it.
  const std::string file = folder_ / "held";
  writeBytes(file, "old");
  // Runs from a holder that shares nothing to one that shares everything. In the last case the
  // holder would allow the save, so the refusal comes from the save's own demand to be alone.
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ},
                              DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(sharing);
    // Closed at the end of each round, so the next round can open the file with another sharing.
    OpenFile reader(file, GENERIC_READ, sharing);
    ASSERT_TRUE(reader.valid());
    expectFailure<platform::EFCreateError>([&] { replaceFile(file, "new"); }, "EFCreateError",
                                           "Cannot create file " + file);
  }
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(folder_.entries(), Names{"held"});
}

TEST_F(FileSystemWin32, LoadingLetsOthersReadButNotWrite) {
  const std::string file = folder_ / "shared";
  writeBytes(file, "text");
  {
    // The holder lets others read and does not write, and the load succeeds beside it.
    OpenFile reader(file, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(readWholeFile(file), "text");
  }
  // The first holder writes but would let others read and write, so it is the load that refuses to
  // share with a writer. The second only reads but shares nothing, so it is the holder that keeps
  // the load out.
  for (const auto& [access, sharing] :
       {std::pair<DWORD, DWORD>{GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
        std::pair<DWORD, DWORD>{GENERIC_READ, 0}}) {
    SCOPED_TRACE(access);
    OpenFile other(file, access, sharing);
    ASSERT_TRUE(other.valid());
    expectFailure<platform::EFOpenError>([&] { readWholeFile(file); }, "EFOpenError",
                                         "Cannot open file " + file);
  }
}

TEST_F(FileSystemWin32, AFileOfSeveralNamesIsWrittenInPlaceAndKeepsThemAll) {
  const std::string file = folder_ / "file";
  const std::string other = folder_ / "other name";
  // Longer than the new text, so that any of the old content left behind the new end would show.
  writeBytes(file, "the old content, longer than the new\r\n");
  // Both names now stand for one file. Putting a new file in the place of one name would leave the
  // other with the old text, which is why the content has to be written into the existing file.
  ASSERT_TRUE(CreateHardLinkA(other.c_str(), file.c_str(), nullptr));
  {
    // Written, read back and written again: the file is touched only at commit.
    platform::FileReplacement replacement(file);
    replacement.write("first version\r\n");
    EXPECT_EQ(replacement.read(), "first version\r\n");
    replacement.write("new\r\n");
    replacement.commit();
  }
  EXPECT_EQ(readBytes(file), "new\r\n");
  // Reading through the name that was not saved shows that the link still holds.
  EXPECT_EQ(readBytes(other), "new\r\n");
  EXPECT_EQ(folder_.entries(), (Names{"file", "other name"}));
}

// The id of a process that has ended; the handle keeps the id from being given to another.
class EndedProcess {
 public:
  EndedProcess() {
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // Runs this test program again with a filter that matches no test, so it lists nothing and
    // ends by itself. The quotes keep a path with spaces in one piece.
    std::string command = "\"" + std::string(self) + "\" --gtest_list_tests --gtest_filter=-*";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &started)) {
      // The thread's handle is not needed; the process's handle is kept until the destructor.
      CloseHandle(started.hThread);
      process_ = started.hProcess;
      // The process must have ended before its id is used as that of an ended one; the wait gives
      // up after a minute.
      WaitForSingleObject(process_, 60000);
    }
  }
  EndedProcess(const EndedProcess&) = delete;
  EndedProcess& operator=(const EndedProcess&) = delete;
  ~EndedProcess() {
    if (process_ != nullptr) CloseHandle(process_);
  }
  bool valid() const { return process_ != nullptr; }
  DWORD id() const { return GetProcessId(process_); }

 private:
  HANDLE process_ = nullptr;
};

// A save removes the temporaries of its own file that saves left behind when their process
// ended, and nothing else.
TEST_F(FileSystemWin32, ASaveRemovesTheLeftoversOfEndedSavesOfItsFileAlone) {
  // Has to live until the save is done: once its handle is closed, Windows may give the id to a
  // running process.
  const EndedProcess process;
  ASSERT_TRUE(process.valid());
  const std::string ended = std::to_string(process.id());
  const std::string running = std::to_string(GetCurrentProcessId());
  // Each name misses in one point. With 1234 as the ended process, .out.1234.Ab3xYz is removed,
  // while .other.1234.Ab3xYz belongs to another file, .out.1234.Ab3xY has an ending one character
  // short, and the third name carries the id of this running process.
  const Names kept = {".other." + ended + ".Ab3xYz", ".out." + ended + ".Ab3xY",
                      ".out." + running + ".Ab3xYz", "out"};
  for (const std::string& name : kept) writeBytes(folder_ / name, "x");
  writeBytes(folder_ / (".out." + ended + ".Ab3xYz"), "the whole new text");
  replaceFile(folder_ / "out", "new");
  Names expected = kept;
  // The order of the two names that start with .out. depends on the process ids, so it is settled
  // at run time.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder_.entries(), expected);
  EXPECT_EQ(readBytes(folder_ / "out"), "new");
}

TEST_F(FileSystemWin32, ADeviceIsWrittenInPlace) {
  replaceFile("NUL", "end\r\n");
  // The NUL device accepts what is written and drops it, and a read from it ends at once.
  EXPECT_EQ(readWholeFile("NUL"), "");
  EXPECT_EQ(folder_.entries(), Names{});
}

// A named pipe whose server end a thread serves: once a client is connected it writes what it
// is given and closes its end.
class PipeServer {
 public:
  // Allows one instance of the pipe, with buffers of 16 bytes. The thread starts in the
  // constructor and from then on owns the handle: it closes it, and the destructor does not.
  PipeServer(const std::string& name, DWORD direction, std::string toWrite)
      : pipe_(CreateNamedPipeA(name.c_str(), direction, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 16, 16, 0,
                               nullptr)),
        thread_([this, toWrite = std::move(toWrite)] {
          // Waits for a client; when one has connected already, it returns at once.
          ConnectNamedPipe(pipe_, nullptr);
          DWORD written = 0;
          if (!toWrite.empty()) {
            WriteFile(pipe_, toWrite.data(), static_cast<DWORD>(toWrite.size()), &written, nullptr);
            // Waits until the client has read everything, because closing the server end discards
            // what is still unread.
            FlushFileBuffers(pipe_);
          }
          CloseHandle(pipe_);
        }) {}
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;
  // The thread ends only after a client has connected, so a test that creates a server must also
  // open the pipe, or this waits without end.
  ~PipeServer() { thread_.join(); }
  bool valid() const { return pipe_ != INVALID_HANDLE_VALUE; }

 private:
  // Must stay declared before thread_: members are initialised in this order, and the thread uses
  // the handle as soon as it starts.
  HANDLE pipe_;
  std::thread thread_;
};

TEST_F(FileSystemWin32, APipeIsReadUntilItsWriterCloses) {
  // The process id keeps test programs that run at the same time from using the same pipe.
  const std::string name = "\\\\.\\pipe\\pru-read-" + std::to_string(GetCurrentProcessId());
  PipeServer server(name, PIPE_ACCESS_OUTBOUND, "object Memo1: TMemo\r\nend\r\n");
  ASSERT_TRUE(server.valid());
  // The text is 26 bytes long, more than the pipe's buffer size, and a pipe has no file size to
  // ask for, so the reader has to go on until the writer closes.
  EXPECT_EQ(readWholeFile(name), "object Memo1: TMemo\r\nend\r\n");
}

TEST_F(FileSystemWin32, APipeThatClosesWhileBeingWrittenFails) {
  const std::string name = "\\\\.\\pipe\\pru-write-" + std::to_string(GetCurrentProcessId());
  // With nothing to write, the server closes its end as soon as the client has connected.
  PipeServer server(name, PIPE_ACCESS_INBOUND, "");
  ASSERT_TRUE(server.valid());
  // 1 << 20 is 1048576 bytes, far more than the pipe's buffer holds, so the write is still
  // unfinished when the server closes.
  expectFailure<platform::EWriteError>([&] { replaceFile(name, std::string(1 << 20, 'x')); },
                                       "EWriteError", "Stream write error");
}

TEST_F(FileSystemWin32, AReplacementHoldsTheFileAsItWasUntilItIsCommitted) {
  const std::string file = folder_ / "out";
  writeBytes(file, "old");
  {
    // Goes out of scope without a commit, which must leave the file and the folder as they were.
    platform::FileReplacement abandoned(file);
    abandoned.write("first version\r\n");
    abandoned.write("2\r\n");  // shorter: nothing of the first version stays behind
    EXPECT_EQ(abandoned.read(), "2\r\n");
    // Held with no sharing meanwhile.
    EXPECT_FALSE(OpenFile(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE).valid());
  }
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(folder_.entries(), Names{"out"});

  // The same name can be taken again at once, which shows that the abandoned replacement let go of
  // the file.
  platform::FileReplacement replacement(file);
  replacement.write("new");
  replacement.commit();
  // Checked while the replacement still exists, so it is commit() and not the destructor that puts
  // the content in place and clears the temporary away.
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

}  // namespace
