// How many processors a solve may count on: those the process may run on
// (its affinity, as taskset or a container's cpuset leaves it) and no more
// than its control group's CPU quota allows, not the machine's count.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morubira {

// At least 1.
int UsableCores();

// The processors a cgroup v2 cpu.max text ("QUOTA PERIOD" or "max PERIOD",
// both in microseconds) allows, rounded up; nothing without a quota.
std::optional<int> CoresFromCpuMax(std::string_view cpuMax);

// The process's cgroup v2 path ("/a/b") from the text of /proc/self/cgroup:
// its "0::PATH" line; nothing without one (cgroup v1 only).
std::optional<std::string> CgroupV2Path(std::string_view procSelfCgroup);

// The tightest quota on the cgroup at path and every cgroup above it, each
// one's cpu.max read through readCpuMax (given the folder below the cgroup
// root, "" for the root itself; nothing where there is no such file).
std::optional<int> CoresFromCgroupQuotas(const std::string& path,
                                         const std::function<std::optional<std::string>(const std::string&)>& readCpuMax);

}  // namespace morubira
