// Runs a program and waits for it: posix_spawnp, or _spawnvp on Windows.
#include "tools/proptext/run_program.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#ifndef _WIN32
extern char** environ;
#endif

namespace proptext {
namespace {

#ifdef _WIN32
// An argument as the C runtime's command-line parsing takes it back apart: quoted, with the
// backslashes before a quote (and before the closing quote) doubled.
std::string quoted(const std::string& argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  out += '"';
  return out;
}
#endif

}  // namespace

std::optional<int> runProgram(const std::vector<std::string>& arguments) {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef _WIN32
  std::vector<std::string> kept;
  for (const std::string& a : arguments) kept.push_back(quoted(a));
  std::vector<const char*> argv;
  for (const std::string& a : kept) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const intptr_t status = _spawnvp(_P_WAIT, arguments[0].c_str(), argv.data());
  if (status == -1) return std::nullopt;
  return static_cast<int>(status);
#else
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return std::nullopt;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) == -1) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
#endif
}

}  // namespace proptext
