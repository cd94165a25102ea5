// morubira-cli render: hands its arguments to morubira-render, installed in
// the same folder, so that only that program loads Qt and every other
// subcommand starts without it. The folder comes from /proc/self/exe, never
// from PATH; the arguments go over as they are, without a shell.
#include "cli/cli_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace morubira {

int CliRender(const TCliArgs& args)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "morubira-cli render: 自分の置き場所がわからないため、morubira-render を探せません: %s\n",
                     ec.message().c_str());
        return 2;
    }
    const std::string renderer = (self.parent_path() / "morubira-render").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(renderer.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(renderer.c_str(), argv.data());
    // Only a failed exec comes back.
    if (errno == ENOENT)
        std::fprintf(stderr, "morubira-cli render: この構成では使えません（%s がありません。Qt を使う構成でビルドしてください）\n",
                     renderer.c_str());
    else
        std::fprintf(stderr, "morubira-cli render: %s を起動できません: %s\n", renderer.c_str(), std::strerror(errno));
    return 2;
}

}  // namespace morubira
