// check and format over many files: each file on its own, on several threads, with what each
// prints given out in the order the files were named.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pru/proptext/reader.h>

namespace proptext {

// What one file's job prints, and whether it found a fault or a change.
struct FileResult {
  std::string out;
  std::string err;
  bool failed = false;
  bool refused = false;       // a file that the job will not write, lest it drop part of it
  bool noDescriptor = false;  // the file could not be opened for want of a file descriptor
};

// What a worker keeps from one file to the next: a reader whose token index and arenas serve
// every file it takes.
struct Worker {
  pru::proptext::TextReader reader;
};

using FileJob = std::function<FileResult(const std::string& file, Worker& worker)>;

// Runs job on each file, on up to `jobs` threads (0: one per core), and prints each result in
// the files' order as soon as it and all before it are done. A job that finds no file
// descriptor free is run again once another worker has let a file go; when no other worker
// holds one, its fault stands. Returns the exit status: 0 when no job failed, 2 when one
// refused a file, 1 otherwise, and 1 when the output cannot be written.
int runFileJobs(const std::vector<std::string>& files, unsigned jobs, const FileJob& job);

}  // namespace proptext
