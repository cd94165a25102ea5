/*
 * Works out a processor count as the smaller of two limits: what the affinity mask admits and, on
 * Linux, the tightest CPU quota from the process's cgroup up to the root. Parsing is kept apart
 * from file reading, and the quota walk takes its reader as a function, so it runs on any source
 * of text. A quota that can't be read or parsed sets no limit.
 */
#include "solver/common/usable_cores.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace morubira {

namespace {

// A whole positive number, the whole of text.
std::optional<long long> PositiveNumber(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow as an error and stops at the first foreign character, so "max"
    // fails at once and "12x" fails the test on end.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int AffinityCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return CPU_COUNT(&set);
#endif
    // May be 0 when the count is unknown, which UsableCores lifts to 1. On Linux this is reached
    // only when the affinity call fails.
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

std::optional<int> CoresFromCpuMax(std::string_view cpuMax)
{
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == '\r'))
        cpuMax.remove_suffix(1);
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::optional<long long> quota = PositiveNumber(cpuMax.substr(0, space));
    const std::optional<long long> period = PositiveNumber(cpuMax.substr(space + 1));
    if (!quota || !period)
        return std::nullopt;
    // A share of a processor still runs a thread: at least one.
    const long long cores = (*quota + *period - 1) / *period;
    // "150000 100000" gives (150000 + 99999) / 100000 = 2. The cap keeps a huge quota within int.
    return static_cast<int>(std::min<long long>(cores, 1 << 20));
}

std::optional<std::string> CgroupV2Path(std::string_view procSelfCgroup)
{
    while (!procSelfCgroup.empty()) {
        const std::size_t end = procSelfCgroup.find('\n');
        std::string_view line = procSelfCgroup.substr(0, end);
        // The last line may lack its newline. Without a case of its own, npos + 1 would wrap to 0
        // and the same text would be read for ever.
        procSelfCgroup = end == std::string_view::npos ? std::string_view() : procSelfCgroup.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with("0::/"))
            return std::string(line.substr(3));
    }
    return std::nullopt;
}

std::optional<int> CoresFromCgroupQuotas(const std::string& path,
                                         const std::function<std::optional<std::string>(const std::string&)>& readCpuMax)
{
    std::optional<int> least;
    std::string folder = path;
    for (;;) {
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        if (const std::optional<std::string> text = readCpuMax(folder))
            if (const std::optional<int> cores = CoresFromCpuMax(*text))
                least = least ? std::min(*least, *cores) : *cores;
        if (folder.empty())
            return least;
        // Cuts the last name and leaves its slash for the next round to strip: "/a/b" is read
        // first, then "/a", then "". A path without any slash is erased whole, as npos + 1 is 0,
        // so the walk still ends at the root.
        folder.erase(folder.rfind('/') + 1);
    }
}

int UsableCores()
{
    int cores = AffinityCores();
#if defined(__linux__)
    if (const std::optional<std::string> cgroup = ReadSmallFile("/proc/self/cgroup"))
        if (const std::optional<std::string> path = CgroupV2Path(*cgroup)) {
            const auto readCpuMax = [](const std::string& folder) {
                return ReadSmallFile("/sys/fs/cgroup" + folder + "/cpu.max");
            };
            if (const std::optional<int> quota = CoresFromCgroupQuotas(*path, readCpuMax))
                cores = std::min(cores, *quota);
        }
#endif
    return std::max(cores, 1);
}

}  // namespace morubira
