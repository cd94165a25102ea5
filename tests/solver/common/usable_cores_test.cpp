// The processors a solve plans its threads for: the cgroup files' texts as
// the kernel writes them, the walk up the cgroup tree, and the count
// following the affinity of the thread that asks.
#include "solver/common/usable_cores.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

using namespace morubira;

TEST(UsableCoresTest, CpuMaxTextGivesTheQuotaRoundedUp)
{
    struct TCase {
        const char* Text;
        std::optional<int> Cores;
    };
    const TCase cases[] = {
        {"max 100000\n", std::nullopt},
        {"max 100000", std::nullopt},
        {"150000 100000\n", 2},
        {"200000 100000\n", 2},
        {"200001 100000\n", 3},
        {"50000 100000\n", 1},
        {"1000 1000000\n", 1},
        {"1600000 100000\r\n", 16},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"150000\n", std::nullopt},
        {"0 100000\n", std::nullopt},
        {"-5 100000\n", std::nullopt},
        {"150000 0\n", std::nullopt},
        {"150000  100000\n", std::nullopt},
        {"15x000 100000\n", std::nullopt},
        {"150000 100000 7\n", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CoresFromCpuMax(c.Text), c.Cores) << '"' << c.Text << '"';
}

TEST(UsableCoresTest, CgroupFileGivesTheVersionTwoPath)
{
    struct TCase {
        const char* Text;
        std::optional<std::string> Path;
    };
    const TCase cases[] = {
        {"0::/user.slice/user-1000.slice/session-2.scope\n", "/user.slice/user-1000.slice/session-2.scope"},
        {"0::/\n", "/"},
        {"0::/docker/abc\r\n", "/docker/abc"},
        // Hybrid: the v1 controllers first, the unified line last.
        {"12:cpu,cpuacct:/docker/abc\n4:memory:/docker/abc\n0::/docker/abc\n", "/docker/abc"},
        // v1 only: no quota read from here.
        {"12:cpu,cpuacct:/docker/abc\n4:memory:/docker/abc\n", std::nullopt},
        {"1:name=systemd:/\n", std::nullopt},
        {"", std::nullopt},
        // A v1 hierarchy numbered 10 is not the unified one.
        {"10::/x\n", std::nullopt},
        {"0::/last", "/last"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CgroupV2Path(c.Text), c.Path) << '"' << c.Text << '"';
}

TEST(UsableCoresTest, TheTightestQuotaOnTheWayUpCounts)
{
    struct TCase {
        const char* Path;
        std::map<std::string, std::string> Files; // folder below the cgroup root: cpu.max
        std::optional<int> Cores;
    };
    const TCase cases[] = {
        {"/a/b", {}, std::nullopt},
        {"/a/b", {{"/a/b", "max 100000\n"}, {"/a", "max 100000\n"}}, std::nullopt},
        {"/a/b", {{"/a/b", "150000 100000\n"}}, 2},
        // A parent's quota bounds the child's.
        {"/a/b", {{"/a/b", "max 100000\n"}, {"/a", "300000 100000\n"}}, 3},
        {"/a/b", {{"/a/b", "800000 100000\n"}, {"/a", "300000 100000\n"}}, 3},
        {"/a/b", {{"/a/b", "100000 100000\n"}, {"/a", "300000 100000\n"}}, 1},
        // A container's own namespace root shows as "/".
        {"/", {{"", "250000 100000\n"}}, 3},
        {"/a/b/", {{"/a", "400000 100000\n"}}, 4},
        {"/a/b", {{"/a/b", "garbage"}, {"", "500000 100000\n"}}, 5},
        // Not a folder the path passes through.
        {"/a/b", {{"/a/c", "100000 100000\n"}, {"/b", "100000 100000\n"}}, std::nullopt},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> asked;
        const auto read = [&](const std::string& folder) -> std::optional<std::string> {
            asked.push_back(folder);
            const auto found = c.Files.find(folder);
            return found == c.Files.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(CoresFromCgroupQuotas(c.Path, read), c.Cores) << c.Path;
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), "") << c.Path << ": the walk ends at the cgroup root";
    }
}

#if defined(__linux__)
// As under taskset: a thread allowed fewer processors counts only those.
TEST(UsableCoresTest, CountFollowsTheAffinity)
{
    const int everything = UsableCores();
    ASSERT_GE(everything, 1);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    ASSERT_GE(static_cast<int>(cpus.size()), everything);
    for (const std::size_t keep : {std::size_t{1}, std::size_t{2}}) {
        if (cpus.size() < keep)
            continue;
        int counted = 0;
        bool restricted = false;
        std::thread probe([&] {
            cpu_set_t fewer;
            CPU_ZERO(&fewer);
            for (std::size_t k = 0; k < keep; ++k)
                CPU_SET(cpus[k], &fewer);
            // This thread only: the test's other threads keep theirs.
            restricted = sched_setaffinity(0, sizeof(fewer), &fewer) == 0;
            counted = UsableCores();
        });
        probe.join();
        if (!restricted)
            GTEST_SKIP() << "this system does not let a thread restrict its own processors";
        // A quota below the affinity still bounds it.
        EXPECT_EQ(counted, std::min(static_cast<int>(keep), everything)) << keep << " processors allowed";
    }
    EXPECT_EQ(UsableCores(), everything);
}
#endif
