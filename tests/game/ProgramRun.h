#pragma once
// Reading files whole and running the real program under a shell, for tests that treat the game as a user does.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hq::test {

/// The whole file, or "" when it cannot be read.
inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// `s` as one single-quoted shell word.
inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Ran {
  int exitCode = -1;  ///< -1 when the program did not exit by itself
  std::string out, err;
};

/// Runs `program args` through `sh -c` after `prefix` (shell text: limits, variables), with stdin closed and
/// stdout and stderr caught in `scratch`.
inline Ran runProgram(const std::string& prefix, const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch) {
  std::string cmd = prefix + " " + shellQuote(program);
  for (const auto& a : args) cmd += " " + shellQuote(a);
  const std::filesystem::path out = scratch / "out.txt", err = scratch / "err.txt";
  cmd += " >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string()) + " </dev/null";
  const int status = std::system(("sh -c " + shellQuote(cmd)).c_str());
  Ran r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

}  // namespace hq::test
