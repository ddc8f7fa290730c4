// check and format over many files: each file on its own, on several threads, with what each
// prints given out in the order the files were named.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace proptext {

// What one file's job prints, and whether it found a fault or a change.
struct FileResult {
  std::string out;
  std::string err;
  bool failed = false;
  bool refused = false;  // a file that the job will not write, lest it drop part of it
};

// Runs job on each file, on up to `jobs` threads (0: one per core), and prints each result in
// the files' order as soon as it and all before it are done. Returns the exit status: 0 when
// no job failed, 2 when one refused a file, 1 otherwise, and 1 when the output cannot be
// written.
int runFileJobs(const std::vector<std::string>& files, unsigned jobs,
                const std::function<FileResult(const std::string& file)>& job);

}  // namespace proptext
