#pragma once
// Whole commands as child processes for the benchmarks that compare a quillon-cli command
// with a standard tool: the CPU time (user + system, taken from wait4) of each run is what
// is compared, as that is what a shared machine disturbs least. Output goes to a pipe that
// this process drains, never to /dev/null, which some tools recognise and stop early for.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

// Runs Args with LC_ALL=C, drains its standard output and returns its CPU seconds; -1 when
// it could not run or ended with an exit code other than 0 or 1 (1: nothing found). When
// PeakKiB is given, it receives the child's largest resident set in KiB; Linux counts the
// image the child was started from in it, so it is never below this process's resident
// set at the time (a child of ours that must be measured below that reports its own). When
// Output is given, it receives what the child wrote to its standard output.
inline double ChildCpuSeconds(const std::vector<std::string>& Args, long* PeakKiB = nullptr,
                              std::string* Output = nullptr) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> environment = {"LC_ALL=C"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LC_", 3) != 0 && std::strncmp(*e, "LANG", 4) != 0) environment.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (const auto& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned == 0) {
    std::vector<char> sink(size_t(1) << 20);
    for (ssize_t got = 0; (got = read(pipeFds[0], sink.data(), sink.size())) > 0;)
      if (Output) Output->append(sink.data(), static_cast<size_t>(got));
  }
  close(pipeFds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  if (PeakKiB) *PeakKiB = usage.ru_maxrss;
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs Args once per iteration with its CPU time as the iteration's time; Bytes per run.
inline void RunCommand(benchmark::State& state, int64_t Bytes, const std::vector<std::string>& Args) {
  for (auto _ : state) {
    const double seconds = ChildCpuSeconds(Args);
    if (seconds < 0) {
      state.SkipWithError((Args[0] + " could not run").c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * Bytes);
}
