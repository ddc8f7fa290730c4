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
  // OPEN_EXISTING means that the holder never creates the file. A refused open doesn't throw but
  // leaves INVALID_HANDLE_VALUE, so callers check valid() before they rely on the hold.
  OpenFile(const std::string& path, DWORD access, DWORD sharing)
      : handle_(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // A copy would close the same handle a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// GoogleTest builds a new fixture for each test, so the folder listings compared below hold only
// what that test made.
class FileSystemWin32 : public testing::Test {
 protected:
  win32_testing::WinTempFolder folder_;
};

TEST_F(FileSystemWin32, ReadsTheWholeContentByteForByte) {
  std::string all;
  // The counter is an int because a char could not reach 256 to end the loop. The string gets the
  // 256 byte values in order, NUL included.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The s suffix keeps the NUL inside the second case, which is 256 + 7 = 263 bytes long; as a
  // plain literal it would stop after the line break. The third case has 200256 bytes.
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
  // Besides a missing file, this tries a folder, a file in a missing folder and the empty name,
  // for which the message ends right after "file ".
  for (const std::string& name :
       {folder_ / "missing", folder_ / "folder", folder_ / "missing\\x.txt", std::string()}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFOpenError>([&] { readWholeFile(name); }, "EFOpenError",
                                         "Cannot open file " + name);
  }
}

TEST_F(FileSystemWin32, ReplacingCreatesOrReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string file = folder_ / "out";
  // The sv suffix passes all 11 bytes. Without it the text would end at the NUL, after 7.
  replaceFile(file, "first\r\n\0\xF3\r\n"sv);
  EXPECT_EQ(readBytes(file), "first\r\n\0\xF3\r\n"s);
  replaceFile(file, "2\r\n");  // shorter: nothing of the old content stays behind
  EXPECT_EQ(readBytes(file), "2\r\n");
  replaceFile(file, "");
  EXPECT_EQ(readBytes(file), "");
  // The listing would also show a temporary or a backup that a save had left behind.
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

TEST_F(FileSystemWin32, ANameIsUsedExactlyAsGiven) {
  // No extension is added, either separator names a folder, and a name without a folder
  // stands in the current folder.
  replaceFile(folder_.path() + "/slash", "s\r\n");
  char previous[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.path().c_str()));
  replaceFile("plain", "x\r\n");
  // The result is kept in a variable so that the current folder is put back before anything is
  // compared. Windows doesn't delete a folder that is a process's current one.
  const std::string read = readWholeFile("plain");
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(read, "x\r\n");
  EXPECT_EQ(readBytes(folder_ / "plain"), "x\r\n");
  EXPECT_EQ(readBytes(folder_ / "slash"), "s\r\n");
  EXPECT_EQ(folder_.entries(), (Names{"plain", "slash"}));
}

// A hidden file is a case of its own: CreateFile with CREATE_ALWAYS is denied on it unless the
// attribute is passed along, and a new file moved into its place would not have the attribute by
// itself.
TEST_F(FileSystemWin32, ReplacingKeepsTheHiddenAttribute) {
  const std::string file = folder_ / "hidden";
  writeBytes(file, "old");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
  replaceFile(file, "new");
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_NE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(FileSystemWin32, WhatCannotBeCreatedFailsBeforeAnythingIsWritten) {
  CreateDirectoryA((folder_ / "folder").c_str(), nullptr);
  writeBytes(folder_ / "file", "kept");
  writeBytes(folder_ / "read-only", "old");
  SetFileAttributesA((folder_ / "read-only").c_str(), FILE_ATTRIBUTE_READONLY);
  // Taken after the set-up, so that a failed save that added or removed an entry shows up as a
  // difference.
  const Names before = folder_.entries();
  for (const std::string& name :
       {folder_ / "missing\\out", folder_ / "folder", folder_ / "folder\\", folder_ / "folder/",
        folder_ / "file\\out", folder_ / "read-only", std::string()}) {
    SCOPED_TRACE(name);
    expectFailure<platform::EFCreateError>([&] { replaceFile(name, "new"); }, "EFCreateError",
                                           "Cannot create file " + name);
  }
  EXPECT_EQ(folder_.entries(), before);
  EXPECT_EQ(folder_.entries("folder"), Names{});
  EXPECT_EQ(readBytes(folder_ / "file"), "kept");
  EXPECT_EQ(readBytes(folder_ / "read-only"), "old");
}

TEST_F(FileSystemWin32, AFileThatAnotherHoldsOpenIsNotSaved) {
  // Saving holds the file with no sharing, so any other holder refuses it.
  const std::string file = folder_ / "held";
  writeBytes(file, "old");
  // Windows checks sharing both ways: even the last holder, which shares everything, blocks a save
  // that itself shares nothing. Each reader closes at the end of its round, so the next one can
  // open the file.
  for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ},
                              DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE(sharing);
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
    // This block closes the reader before the loop below. It shares reading only, so while it was
    // open the GENERIC_WRITE holder could not be opened.
    OpenFile reader(file, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(readWholeFile(file), "text");
  }
  // The first holder shares everything a reader needs, but it can write, which loading doesn't
  // allow beside itself. The second only reads, but shares nothing.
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
  writeBytes(file, "the old content, longer than the new\r\n");
  // A hard link gives one file two names. Moving a new file over one of them would leave the other
  // with the old text, so both are read after the commit. The old text has 38 bytes and the new
  // one 5, so a missing truncation would show too.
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
  EXPECT_EQ(readBytes(other), "new\r\n");
  EXPECT_EQ(folder_.entries(), (Names{"file", "other name"}));
}

// A save removes the temporaries of its own file that saves left behind, and nothing else:
// not a living save's, which it holds open with no sharing, not another file's, not the old
// form with a process id, not a backup.
TEST_F(FileSystemWin32, ASaveRemovesTheLeftoversOfEndedSavesOfItsFileAlone) {
  // The near misses differ from a leftover in one point each: "Ab3xY" has five characters where
  // "Ab3xYz" has six, while "Living" has the right form and stays only because it is held open.
  const Names kept = {".other.pru-save.Ab3xYz",
                      ".out.pru-save.Ab3xY",
                      ".out.123.Ab3xYz",
                      ".out.pru-save.Living",
                      "out",
                      "out.pru-backup.Ab3xYz"};
  for (const std::string& name : kept) writeBytes(folder_ / name, "x");
  // The one file that the save has to remove; it is therefore not among the kept names.
  writeBytes(folder_ / ".out.pru-save.Ab3xYz", "the whole new text");
  const OpenFile living(folder_ / ".out.pru-save.Living", GENERIC_READ | GENERIC_WRITE, 0);
  ASSERT_TRUE(living.valid());
  replaceFile(folder_ / "out", "new");
  // The names above stand in no sorted order, while the listing is compared element by element;
  // ".out.123.Ab3xYz", for one, moves ahead of ".out.pru-save.Ab3xY".
  Names expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder_.entries(), expected);
  EXPECT_EQ(readBytes(folder_ / "out"), "new");
}

TEST_F(FileSystemWin32, ALinkSwappedDuringASaveNeverTurnsItOntoTheLinksNewTarget) {
  // The save resolves the link once, through the handle that holds its target: a link made to
  // name another file meanwhile changes nothing of what is replaced, and the held file itself
  // cannot be renamed away.
  const std::string real = folder_ / "real";
  const std::string victim = folder_ / "victim";
  const std::string link = folder_ / "link";
  writeBytes(real, "old");
  writeBytes(victim, "secret");
  // Wine answers that it made the link, and makes none.
  const bool made = CreateSymbolicLinkA(link.c_str(), real.c_str(), 0) &&
                    GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES &&
                    (GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!made) GTEST_SKIP() << "the system makes no symbolic link (reparse point) here";
  // Both flags start at the value that fails the test, so a step callback that is never called
  // can't pass for a success.
  bool swapped = false;
  bool renamed = true;
  // The callback runs in the middle of the save and acts at one step only; once the swap has
  // succeeded, it does nothing more. DeleteFileA on a symbolic link removes the link, not its
  // target.
  platform::FileReplacement save(link, {[&](platform::SaveStep step) {
                                   if (step != platform::SaveStep::TemporaryReady || swapped)
                                     return;
                                   swapped = DeleteFileA(link.c_str()) &&
                                             CreateSymbolicLinkA(link.c_str(), victim.c_str(), 0);
                                   renamed = MoveFileA(real.c_str(), (folder_ / "moved").c_str());
                                 }});
  save.write("new");
  save.commit();
  EXPECT_TRUE(swapped);
  EXPECT_FALSE(renamed) << "the held file was renamed";
  EXPECT_EQ(readBytes(real), "new");
  EXPECT_EQ(readBytes(victim), "secret");
}

TEST_F(FileSystemWin32, InPlaceTheOldTextIsKeptBesideTheFileUntilTheNewOneIsSafe) {
  const std::string file = folder_ / "file";
  writeBytes(file, "the old text");
  // The second name makes this a save in place, the case in which a backup is kept.
  ASSERT_TRUE(CreateHardLinkA((folder_ / "other name").c_str(), file.c_str(), nullptr));
  std::string backup;
  platform::FileReplacement save(file, {[&](platform::SaveStep step) {
                                   if (step != platform::SaveStep::BackupKept) return;
                                   for (const std::string& entry : folder_.entries()) {
                                     // rfind with position 0 can match only at the start, so this
                                     // is a prefix test. The backup has to be looked for during
                                     // the save, since the last listing expects it to be gone.
                                     if (entry.rfind("file.pru-backup.", 0) == 0) backup = entry;
                                   }
                                 }});
  save.write("new");
  save.commit();
  ASSERT_FALSE(backup.empty());
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(folder_.entries(), (Names{"file", "other name"}));
}

TEST_F(FileSystemWin32, ADeviceIsWrittenInPlace) {
  // NUL discards what is written and reads as empty, so the text can't be read back.
  replaceFile("NUL", "end\r\n");
  EXPECT_EQ(readWholeFile("NUL"), "");
  EXPECT_EQ(folder_.entries(), Names{});
}

// A named pipe whose server end a thread serves: once a client is connected it writes what it
// is given and closes its end.
class PipeServer {
 public:
  // pipe_ is declared before thread_ and so is initialised first; the thread uses it at once. The
  // pipe has a single instance and asks for buffers of 16 bytes.
  PipeServer(const std::string& name, DWORD direction, std::string toWrite)
      : pipe_(CreateNamedPipeA(name.c_str(), direction, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 16, 16, 0,
                               nullptr)),
        thread_([this, toWrite = std::move(toWrite)] {
          // Blocks until a client opens the pipe. If one came before this call, it returns at once
          // with an error that needs no handling, as the two ends are already connected.
          ConnectNamedPipe(pipe_, nullptr);
          DWORD written = 0;
          if (!toWrite.empty()) {
            WriteFile(pipe_, toWrite.data(), static_cast<DWORD>(toWrite.size()), &written, nullptr);
            // Waits until the client has read everything, so that the end is closed only after the
            // last byte was taken.
            FlushFileBuffers(pipe_);
          }
          CloseHandle(pipe_);
        }) {}
  // The thread holds this object's address, so the object must stay where it is.
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;
  // The join waits for the thread, which waits for a client: a test that makes a valid server must
  // also open its name, or it hangs here.
  ~PipeServer() { thread_.join(); }
  // Tells whether the pipe was created, not whether it is still open: the thread closes the handle
  // without resetting it.
  bool valid() const { return pipe_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE pipe_;
  std::thread thread_;
};

TEST_F(FileSystemWin32, APipeIsReadUntilItsWriterCloses) {
  // The process id keeps test programs that run at the same time from using the same pipe.
  const std::string name = "\\\\.\\pipe\\pru-read-" + std::to_string(GetCurrentProcessId());
  PipeServer server(name, PIPE_ACCESS_OUTBOUND, "object Memo1: TMemo\r\nend\r\n");
  ASSERT_TRUE(server.valid());
  // The 26 bytes are more than the 16-byte buffer asked for, and the writer's closing has to count
  // as the end of the text, not as a failure.
  EXPECT_EQ(readWholeFile(name), "object Memo1: TMemo\r\nend\r\n");
}

TEST_F(FileSystemWin32, APipeThatClosesWhileBeingWrittenFails) {
  const std::string name = "\\\\.\\pipe\\pru-write-" + std::to_string(GetCurrentProcessId());
  PipeServer server(name, PIPE_ACCESS_INBOUND, "");
  ASSERT_TRUE(server.valid());
  // With nothing to write, the server closes as soon as the client connects. The 1048576 bytes are
  // far beyond the pipe's buffer, so the write can't finish before the close is noticed.
  expectFailure<platform::EWriteError>([&] { replaceFile(name, std::string(1 << 20, 'x')); },
                                       "EWriteError", "Stream write error");
}

TEST_F(FileSystemWin32, AReplacementHoldsTheFileAsItWasUntilItIsCommitted) {
  const std::string file = folder_ / "out";
  writeBytes(file, "old");
  {
    // Goes out of scope without a commit, which must drop the new text, release the file and
    // remove any temporary.
    platform::FileReplacement abandoned(file);
    abandoned.write("first version\r\n");
    abandoned.write("2\r\n");  // shorter: nothing of the first version stays behind
    EXPECT_EQ(abandoned.read(), "2\r\n");
    // Held with no sharing meanwhile.
    EXPECT_FALSE(OpenFile(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE).valid());
  }
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(folder_.entries(), Names{"out"});

  // This can open the file only because the abandoned replacement has let go of it.
  platform::FileReplacement replacement(file);
  replacement.write("new");
  replacement.commit();
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(folder_.entries(), Names{"out"});
}

}  // namespace
